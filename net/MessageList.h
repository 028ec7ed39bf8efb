#pragma once
// The friends' messages as the messages popup lists and handles them: the four stored lists of
// requests and gifts read as one list of items, and the handling of one item, which takes its
// record out of its stored list and lowers the unread count. A handled item whose gift could not
// be delivered is put back where it stood.
#include <cstddef>
#include <string>
#include <vector>

#include "net/MessagesDM.h"

class GameApp;

namespace net {

// The kinds of message, as the rows show them.
enum MessageKindCode { kRequestLife = 0, kReceiveLife = 1, kRequestHelp = 2, kReceiveHelp = 3 };

// The items in the popup's order: received helps, received lives, help requests, life requests,
// each group from the newest to the oldest.
std::vector<MessagesDM> messageItems(const GameApp& app);

// A message taken out of its stored list, with its place there.
struct TakenMessage {
    int kind = kRequestLife;
    std::string record;
    std::size_t index = 0;
};

// Takes the oldest stored message of `kind` from `fuid` out of its list, stores the list and
// lowers the unread count (not below 0). False, with nothing changed, when there is none.
bool takeMessage(GameApp& app, int kind, const std::string& fuid, TakenMessage& taken);
// Puts `taken` back where it stood, stores the list and counts it unread again.
void restoreMessage(GameApp& app, const TakenMessage& taken);

}  // namespace net
