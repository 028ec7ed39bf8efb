#pragma once
// The layout record of the popup base: where a popup's content area sits and how far its header
// drops, the same (times s) for every screen type.
#include "ui/LayoutRecords.h"

struct PBASE_DEF {
    float areaOffsetX = 0;
    float areaOffsetY = 0;
    float headerDropA = 0;
    float headerDropB = 0;
};

struct ScreenPopupBase {
    static PBASE_DEF GET_DEFINATION();
};
