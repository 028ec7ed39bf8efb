#pragma once
// The layout record of the connection popup: the motion values, the inset panel, then its
// children in the order the popup makes them (the OK button with its caption, the title, the
// message, the three connection pictures, the reward picture and the light behind it).
#include "ui/LayoutRecords.h"

struct PCONNECTION_DEF {
    float scale = 0;
    platform::Vec2 centreOffset, bounce1, bounce2, bounce3;
    platform::Vec2 areaPosition;  // the inset panel's lower-left corner
    DEF_BUTTON okButton;
    DEF_BMP_LABEL okCaption;
    DEF_BMP_LABEL titleLabel;
    DEF_BMP_LABEL messageLabel;
    platform::Vec2 picturePosition;  // centre of the connection pictures
    float pictureScale = 0;
    platform::Vec2 rewardPosition;  // centre of the reward picture and of the light
    float rewardScale = 0;
    float lightScale = 0;
};

struct ScreenPopupConnection {
    static PCONNECTION_DEF GET_DEFINATION();
};

using PopupConnectionLayout = LayoutCopy<PCONNECTION_DEF, &ScreenPopupConnection::GET_DEFINATION>;
