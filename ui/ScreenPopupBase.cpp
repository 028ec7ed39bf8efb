/*
 * Multiplies fixed distances by the current screen's scale to place popup content.
 */
#include "ui/ScreenPopupBase.h"

PBASE_DEF ScreenPopupBase::GET_DEFINATION() {
    LayoutScreen screen = currentLayoutScreen();
    PBASE_DEF def;
    // Without screen values, every field keeps its zero default.
    if (!screen.hasValues()) return def;
    float s = screen.scale;
    def.areaOffsetX = 0 * s;
    def.areaOffsetY = -20 * s;
    def.headerDropA = 75 * s;
    def.headerDropB = 14 * s;
    return def;
}
