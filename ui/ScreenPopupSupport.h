#pragma once
// The layout record of the support form: the motion values, then its children in the order the
// popup makes them (the close button, the send button with its caption, the title, the
// information line, the two captions and the two text fields).
#include "ui/LayoutRecords.h"

// A text field: its centre, its box and the height of its system font.
struct DEF_EDIT_FIELD {
    platform::Vec2 position;
    platform::Size size;
    float fontSize = 0;
};

struct PSUPPORT_DEF {
    float scale = 0;
    platform::Vec2 centreOffset, bounce1, bounce2, bounce3;
    DEF_BUTTON closeButton;
    DEF_BUTTON sendButton;
    DEF_BMP_LABEL sendCaption;
    DEF_BMP_LABEL titleLabel;
    DEF_BMP_LABEL infoLabel;
    DEF_BMP_LABEL emailCaption;
    DEF_BMP_LABEL messageCaption;
    DEF_EDIT_FIELD emailField;
    DEF_EDIT_FIELD messageField;
};

struct ScreenPopupSupport {
    static PSUPPORT_DEF GET_DEFINATION();
};

using PopupSupportLayout = LayoutCopy<PSUPPORT_DEF, &ScreenPopupSupport::GET_DEFINATION>;
