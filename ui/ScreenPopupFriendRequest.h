#pragma once
// The layout records of the two twin popups that ask friends for a life or for help: the motion
// values, the close button, the information picture, the title, the list of friends and what
// shows when it is empty, the send button, then what each row carries (in row units: its
// background button, the avatar in its frame, the name and the tick box).
#include "ui/LayoutRecords.h"

struct PREQUEST_DEF {
    float scale = 0;
    platform::Vec2 centreOffset, bounce1, bounce2, bounce3;
    DEF_BUTTON closeButton;
    platform::Vec2 infoPosition;
    float infoScale = 0;
    DEF_BMP_LABEL titleLabel;
    platform::Vec2 tablePosition;  // the list's lower-left corner
    platform::Size tableSize;
    platform::Size cellSize;
    platform::Vec2 emptyAreaCorner;  // the inset panel behind the empty-list notice
    DEF_BMP_LABEL emptyLabel;
    platform::Vec2 emptyPicturePosition;
    float emptyPictureScale = 0;
    DEF_BUTTON sendButton;
    DEF_BMP_LABEL sendCaption;
    DEF_BUTTON rowButton;           // the whole row
    platform::Vec2 avatarPosition;  // centre of the avatar and its frame
    platform::Vec2 namePosition;    // centre of the name, in the system font
    platform::Size nameBox;
    float nameFontSize = 0;
    platform::Vec2 tickPosition;
};

using PLIFEREQUEST_DEF = PREQUEST_DEF;
using PHELPREQUEST_DEF = PREQUEST_DEF;

struct ScreenPopupLifeRequest {
    static PLIFEREQUEST_DEF GET_DEFINATION();
};

struct ScreenPopupHelpRequest {
    static PHELPREQUEST_DEF GET_DEFINATION();
};

using PopupLifeRequestLayout = LayoutCopy<PLIFEREQUEST_DEF, &ScreenPopupLifeRequest::GET_DEFINATION>;
using PopupHelpRequestLayout = LayoutCopy<PHELPREQUEST_DEF, &ScreenPopupHelpRequest::GET_DEFINATION>;
