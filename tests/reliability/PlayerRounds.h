#pragma once
// The stored player of one round of the power-loss saver: every round changes the player record,
// the score tables, each social list and the sound switches, and each value carries the round's
// number, so a store found after a kill tells which round each group of keys comes from.
#include <string>
#include <vector>

class GameApp;

namespace kelvara::test::rounds {

// The values of one save group: what one save operation of the game writes.
struct Group {
    std::string name;
    int round = -1;  // the round the values belong to; -1 when they belong to none
    std::string text;  // the values, printed
};

// The player record with its score tables, then each social list, in the order the saver
// writes them; the sound switches last.
struct Stored {
    std::vector<Group> groups;
    bool isSound = false, isEffect = false;
};

// Gold of round n: kGoldBase + n.
inline constexpr int kGoldBase = 1000;

// Puts the values of `round` into the application's memory (the score tables take the round's
// result on top of those already there).
void applyRound(GameApp& app, int round);
// Saves every group through the game's save operations; with `together` all of them (and the
// switches) in one store batch. False when the store refused the batch.
bool saveRound(GameApp& app, bool together);
// What the application has loaded, grouped.
Stored storedOf(const GameApp& app);
// What a store holds right after `round` was saved whole, with rounds 1 to `round` saved before it.
Stored expectedOf(int round, const std::string& fuid);

}  // namespace kelvara::test::rounds
