/*
 * Derives avatar box and size word from the current layout screen's type, read anew on each call.
 */
#include "ui/ScreenGlobal.h"

#include "ui/LayoutRecords.h"

platform::Size ScreenGlobal::GLOBAL_SIZE_PICTURE() {
    LayoutScreen screen = currentLayoutScreen();
    if (!screen.hasValues()) return {0, 0};
    return screen.type <= 3 ? platform::Size(36, 36) : platform::Size(70, 70);
}

std::string ScreenGlobal::GLOBAL_TYPE_PICTURE() {
    LayoutScreen screen = currentLayoutScreen();
    if (screen.type >= 0 && screen.type <= 3) return "square";
    if (screen.type >= 4 && screen.type <= 13) return "normal";
    // Types above 13 land here, and so do negative ones.
    return "large";
}
