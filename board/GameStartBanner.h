#pragma once
// What the game scene asks of its start banner (PopupGameStart: the popup that shows the level's
// goals before play), in the popup's own terms. The banner tells the scene when it has gone; the
// scene holds it without owning it.
#include <vector>

namespace platform {
class Node;
}

class GameStartBanner {
public:
    virtual ~GameStartBanner() = default;
    // The goals (kinds 101-104 for targets, colours for collecting), their counts, the level type,
    // the score to reach and the budget.
    virtual void setFirstValue(const std::vector<int>& kinds, const std::vector<int>& goals, int levelType,
                               int targetPoints, int counterValue) = 0;
    // Opens the popup from `from` (null: from the scene), behind the dimmer when `lock`.
    virtual void showPopup(platform::Node* from, bool lock) = 0;
};
