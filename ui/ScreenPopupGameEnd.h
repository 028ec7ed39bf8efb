#pragma once
// The layout record of the end banner: the motion values, the place of its two inset panels (both
// at one place), the result picture and the two titles over it.
#include "ui/LayoutRecords.h"

struct PGAMEEND_DEF {
    float scale = 0;
    platform::Vec2 centreOffset, bounce1, bounce2, bounce3;
    platform::Vec2 areaPosition;     // lower-left corner of either inset panel
    platform::Vec2 picturePosition;  // centre of "popup_target_t1.png" and "popup_target_t2.png"
    DEF_BMP_LABEL completedLabel;    // "Level Completed"
    DEF_BMP_LABEL failedLabel;       // "Level Failed"
};

struct ScreenPopupGameEnd {
    static PGAMEEND_DEF GET_DEFINATION();
};

using PopupGameEndLayout = LayoutCopy<PGAMEEND_DEF, &ScreenPopupGameEnd::GET_DEFINATION>;
