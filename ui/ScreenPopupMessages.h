#pragma once
// The layout record of the messages popup: the motion values, the close button, the title, the
// list and what shows when it is empty, then what each row carries (in row units: its
// background, the avatar in its frame, the friend's name, the message text with its icon, and
// the answer button with its caption).
#include "ui/LayoutRecords.h"

struct PMESSAGES_DEF {
    float scale = 0;
    platform::Vec2 centreOffset, bounce1, bounce2, bounce3;
    DEF_BUTTON closeButton;
    DEF_BMP_LABEL titleLabel;
    platform::Vec2 tablePosition;  // the list's lower-left corner
    platform::Size tableSize;
    platform::Size cellSize;
    platform::Vec2 emptyAreaCorner;  // the inset panel behind the empty-list notice
    DEF_BMP_LABEL emptyLabel;
    platform::Vec2 emptyPicturePosition;
    platform::Vec2 rowBackgroundPosition;
    platform::Vec2 avatarPosition;  // centre of the avatar and its frame
    platform::Vec2 namePosition;    // centre of the name, in the system font
    platform::Size nameBox;
    float nameFontSize = 0;
    DEF_BMP_LABEL textLabel;
    platform::Vec2 iconPosition;
    DEF_BUTTON rowButton;
    DEF_BMP_LABEL rowCaption;
};

struct ScreenPopupMessages {
    static PMESSAGES_DEF GET_DEFINATION();
};

using PopupMessagesLayout = LayoutCopy<PMESSAGES_DEF, &ScreenPopupMessages::GET_DEFINATION>;
