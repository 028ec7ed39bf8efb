#pragma once
// The layout record of the exit popup: the motion values, the inset panel, then its children in
// the order the popup makes them (the close button, the title, the question, the Yes and No
// buttons with their captions, the broken heart and its "-1").
#include "ui/LayoutRecords.h"

struct PEXITGAME_DEF {
    float scale = 0;
    platform::Vec2 centreOffset, bounce1, bounce2, bounce3;
    platform::Vec2 areaPosition;  // the inset panel's lower-left corner
    DEF_BUTTON closeButton;
    DEF_BMP_LABEL titleLabel;
    DEF_BMP_LABEL messageLabel;
    DEF_BUTTON yesButton;
    DEF_BMP_LABEL yesCaption;
    DEF_BUTTON noButton;
    DEF_BMP_LABEL noCaption;
    platform::Vec2 heartPosition;  // centre of "popup_broke_heart.png"
    DEF_BMP_LABEL lifeLabel;       // the "-1" beside the heart
};

struct ScreenPopupExitGame {
    static PEXITGAME_DEF GET_DEFINATION();
};

using PopupExitGameLayout = LayoutCopy<PEXITGAME_DEF, &ScreenPopupExitGame::GET_DEFINATION>;
