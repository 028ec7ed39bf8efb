#pragma once
// The layout record of the level popup: the motion values, the inset panels, then its children in
// the order the popup makes them (close and play buttons, stars, the help-lock picture, the title,
// the help and unlock buttons, the explanation), then the power-up slots and the goal row.
#include <array>

#include "ui/LayoutRecords.h"

struct PLEVELPLAY_DEF {
    float scale = 0;
    platform::Vec2 centreOffset, bounce1, bounce2, bounce3;
    platform::Vec2 areaPosition;  // lower-left corner of the two inset panels (tags 3 and 7)
    DEF_BUTTON closeButton;
    DEF_BUTTON playButton;
    DEF_BMP_LABEL playCaption;
    std::array<platform::Vec2, 3> starPositions{};  // centres of the stars and their backgrounds
    float starScale = 0;
    platform::Vec2 helpLockPosition;
    DEF_BMP_LABEL titleLabel;
    DEF_BUTTON helpButton;
    DEF_BMP_LABEL helpCaption;
    platform::Vec2 helpIconPosition;  // on the help button's pictures
    DEF_BUTTON unlockButton;
    DEF_BMP_LABEL unlockCaption;
    platform::Vec2 unlockGoldPosition;  // on the unlock button's pictures
    DEF_BMP_LABEL unlockPriceLabel;
    DEF_BMP_LABEL explanationLabel;
    // Power-up slots: the first slot's lower-left corner, the step to the next, the box.
    platform::Vec2 firstSlot;
    float slotStep = 0;
    platform::Size slotSize;
    DEF_BMP_LABEL slotCaption;       // the owned count, on the badge
    platform::Vec2 slotBadgePosition;  // on the slot's picture
    // Goal row: entries centred on `rowCentre`, `rowStep` apart; the counter first.
    platform::Vec2 rowCentre;
    float rowStep = 0;
    float goalScale = 0;
    DEF_BMP_LABEL counterLabel;  // in the popup's units, moved along with the counter
    // A score level: the counter and the target score plate at fixed places.
    platform::Vec2 pointCounterPosition;
    platform::Vec2 targetPointPosition;
    DEF_BMP_LABEL targetPointLabel;
};

struct ScreenPopupLevelPlay {
    static PLEVELPLAY_DEF GET_DEFINATION();
};

using PopupLevelPlayLayout = LayoutCopy<PLEVELPLAY_DEF, &ScreenPopupLevelPlay::GET_DEFINATION>;
