#pragma once
// The layout record of the information popup: the motion values, the inset panel, then its
// children in the order the popup makes them (the OK, Yes and No buttons with their captions,
// the picture, the message and the title).
#include "ui/LayoutRecords.h"

struct PINFO_DEF {
    float scale = 0;
    platform::Vec2 centreOffset, bounce1, bounce2, bounce3;
    platform::Vec2 areaPosition;  // the inset panel's lower-left corner
    DEF_BUTTON okButton;
    DEF_BMP_LABEL okCaption;
    DEF_BUTTON yesButton;
    DEF_BMP_LABEL yesCaption;
    DEF_BUTTON noButton;
    DEF_BMP_LABEL noCaption;
    platform::Vec2 picturePosition;  // centre of "info.png"
    DEF_BMP_LABEL messageLabel;
    DEF_BMP_LABEL titleLabel;
};

struct ScreenPopupInfo {
    static PINFO_DEF GET_DEFINATION();
};

using PopupInfoLayout = LayoutCopy<PINFO_DEF, &ScreenPopupInfo::GET_DEFINATION>;
