#pragma once
// What the records of the popups on the large background share: the popup's scale and resting
// offset by screen type, the bounce of the slide, and the making of label styles and button
// places in the large classes' units (times the factor s).
#include "ui/HorizontalPopup.h"
#include "ui/LayoutRecords.h"

// The motion of a popup on the large background for `screen`: it fills most of the shorter side
// of each screen class and rests a little low, balancing the header that stands out at its top.
PopupMotion largePopupMotion(const LayoutScreen& screen);

// The motion of a banner on the small background that rises from below: smaller in the small
// classes, and in landscape leaning right, towards the board.
PopupMotion bannerMotion(const LayoutScreen& screen);

// A centred label style: `font` without folder and extension, the label's scale and centre in
// the popup's units before the factor s, and its box in the same units (the box the text wraps
// in and is centred in).
DEF_BMP_LABEL popupLabel(const char* font, float scale, platform::Vec2 centre, platform::Size box, float s);

// A button of `size` centred at `centre`, in the popup's units before the factor s.
DEF_BUTTON popupButton(platform::Vec2 centre, platform::Size size, float s);

// The caption style of a button of `size` (before s): centred on the raised face of its picture.
DEF_BMP_LABEL buttonCaption(const char* font, platform::Size size, float s);
