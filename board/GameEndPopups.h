#pragma once
// What the game scene asks of the popups that end an attempt, in the popups' own terms: the end
// banner (PopupGameEnd), the result dialog (PopupGameFinish) and the friends' score panel
// (PopupSubScore). The banner calls the scene's closeGameEndPopup when it has gone. The scene
// holds them without owning them.
namespace platform {
class Node;
}

class GameEndBanner {
public:
    virtual ~GameEndBanner() = default;
    // The "Level Completed" look.
    virtual void setLevelComp() = 0;
    // The "Level Failed" look.
    virtual void setLevelFail() = 0;
    // Opens the banner from `from` (null: from the scene), behind the dimmer when `lock`.
    virtual void showPopup(platform::Node* from, bool lock) = 0;
};

class GameFinishPopup {
public:
    virtual ~GameFinishPopup() = default;
    // The success look, counting up to `score` and bringing in `stars`.
    virtual void setLevelComplate(int score, int stars) = 0;
    // The failure look; `moves` is the scene's count of extensions, `counterType` 1 for a time level.
    virtual void setLevelFail(int level, int moves, int counterType) = 0;
    // The continue look, shown once bought moves or seconds reached a counter that had run out.
    virtual void setLevelResume() = 0;
    virtual void showPopup(platform::Node* from, bool lock) = 0;
};

class FriendsScorePanel {
public:
    virtual ~FriendsScorePanel() = default;
    // Empties the friends' scores shown beside the popups.
    virtual void clearScores() = 0;
};
