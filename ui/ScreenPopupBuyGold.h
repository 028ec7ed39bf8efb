#pragma once
// The layout record of the gold popup: the motion values, the close button, the title and the
// list, then what each row of the list carries (in row units: its background, the gold picture,
// the reward, the second text and the button with its caption and picture).
#include "ui/LayoutRecords.h"

struct PBUYGOLD_DEF {
    float scale = 0;
    platform::Vec2 centreOffset, bounce1, bounce2, bounce3;
    DEF_BUTTON closeButton;
    DEF_BMP_LABEL titleLabel;
    platform::Vec2 tablePosition;  // the list's lower-left corner
    platform::Size tableSize;
    platform::Size cellSize;
    platform::Vec2 rowBackgroundPosition;
    platform::Vec2 rowPicturePosition;
    float rowPictureScale = 0;
    DEF_BMP_LABEL rewardLabel;
    DEF_BMP_LABEL noteLabel;
    DEF_BUTTON rowButton;
    DEF_BMP_LABEL rowCaption;
    platform::Vec2 buttonPicturePosition;  // on the button's faces
};

struct ScreenPopupBuyGold {
    static PBUYGOLD_DEF GET_DEFINATION();
};

using PopupBuyGoldLayout = LayoutCopy<PBUYGOLD_DEF, &ScreenPopupBuyGold::GET_DEFINATION>;
