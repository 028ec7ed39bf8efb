#pragma once
// The banner the game scene shows when the board is ready: it rises from below, states the goal
// of the level in words and in pictures (each goal with its count, or the score to reach), and
// leaves over the top 1.5 s later by itself; once it has gone it tells the game scene, which lets
// play begin.
//
// Children by tag: 3 the inset panel, 10 the goal sentence, 11 the title; 100 and up the goal row
// (a goal's picture at 100 + 2i, its count at 101 + 2i).
#include <vector>

#include "board/GameStartBanner.h"
#include "ui/ScreenPopupGameStart.h"
#include "ui/VerticalPopup.h"

class PopupGameStart : public VerticalPopup, public GameStartBanner {
public:
    enum Tag { kTagArea = 3, kTagSentence = 10, kTagTitle = 11, kTagRow = 100, kTagRowEnd = 123 };
    static constexpr int kAreaKind = 0;

    static platform::RefPtr<PopupGameStart> create();

    using VerticalPopup::showPopup;
    // The game scene's call: opens the banner from `from` (null: from the scene).
    void showPopup(platform::Node* from, bool remember) override;
    void closePopupEnd(bool closeLock) override;
    // Rebuilds the sentence and the goal row; the budget is not shown.
    void setFirstValue(const std::vector<int>& kinds, const std::vector<int>& goals, int levelType, int targetPoints,
                       int counterValue) override;

protected:
    void reloadLayout() override { PopupGameStartLayout::reload(); }
    PopupMotion motion() const override { return motionOf(PopupGameStartLayout::get()); }
    void buildFrame() override;
    void buildContent() override;
    void playOpenSound() override;
    void playCloseSound() override;
};
