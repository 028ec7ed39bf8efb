#pragma once
// The level popup of the map: the level's number, the best stars reached on it, its goals and its
// move or time budget, and five power-up slots. Play takes a life and starts the level; without a
// life left it closes and the map offers a life instead. A slot opens the offer of its power-up.
//
// Children by tag: 3 and 7 the inset panels, 10 close, 11 play, 12 the title, 13 help, 14 unlock,
// 15 the help-lock picture, 18 the unlock explanation, 50 to 52 the stars, 55 to 57 their
// backgrounds, 100 and up the goal row, 400 to 404 the power-up slots.
#include <vector>

#include "ui/HorizontalPopup.h"
#include "ui/ScreenPopupLevelPlay.h"
#include "ui/TOVButton.h"

class PopupLevelPlay : public HorizontalPopup {
public:
    enum Tag {
        kTagArea = 3,
        kTagAreaHidden = 7,
        kTagClose = 10,
        kTagPlay = 11,
        kTagTitle = 12,
        kTagHelp = 13,
        kTagUnlock = 14,
        kTagHelpLock = 15,
        kTagExplanation = 18,
        kTagStar = 50,
        kTagStarBack = 55,
        kTagGoalRow = 100,
        kTagSlot = 400,
    };
    static constexpr int kHeader = 1;
    static constexpr int kAreaKind = 0;
    static constexpr int kSlots = 5;
    static constexpr int kContentZ = 30;
    // Goal kinds from this one up are the four target counts; below it balloon codes.
    static constexpr int kFirstTargetKind = 101;

    static platform::RefPtr<PopupLevelPlay> create();

    void refreshPopup() override;
    void showSubPopup() override;
    void closeSubPopup() override;
    // Takes a life and starts the level; without one, closes and asks the map for a life.
    virtual void pressPlay(platform::Node* sender);
    virtual void setPopup(const std::vector<int>& kinds, const std::vector<int>& goals,
                          const std::vector<int>& powerUps, int levelType, int targetPoints, int counterValue,
                          int levelNumber, int counterType);
    virtual void pressCross(platform::Node* sender);
    virtual void pressHelp(platform::Node* sender);
    virtual void pressPowerup(platform::Node* sender);

    // The counter as the popup shows it: moves, or "mm:ss" of the seconds.
    static std::string counterText(int counterType, int value);

    std::vector<int> targetKinds;
    std::vector<int> targetGoals;
    std::vector<int> powerUpSlots;
    int levelType = 0;
    int targetPoints = 0;
    int counterValue = 0;
    int levelNumber = 0;
    int counterType = 0;

protected:
    void reloadLayout() override { PopupLevelPlayLayout::reload(); }
    PopupMotion motion() const override { return motionOf(PopupLevelPlayLayout::get()); }
    void buildFrame() override;
    void buildContent() override;
    void playOpenSound() override;
    void playCloseSound() override;

private:
    void buildSlots();
    void buildGoalRow();
    void showStars();
};
