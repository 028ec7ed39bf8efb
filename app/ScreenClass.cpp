/*
 * Numbers the screen types as size class times two, plus one for portrait, and looks their fixed
 * values up in a table.
 */
#include "app/ScreenClass.h"

namespace {

struct ClassRow {
    float width, height, scale;
};
constexpr ClassRow kClasses[6] = {
    {320, 240, 0.5f}, {240, 320, 0.5f}, {480, 320, 0.5f}, {320, 480, 0.5f}, {1280, 720, 1.0f}, {720, 1280, 1.0f},
};

}  // namespace

ScreenClass screenClassOfType(int type) {
    // An unknown type becomes 0, the 320 x 240 landscape class.
    if (type < 0 || type > 5) type = 0;
    const ClassRow& row = kClasses[type];
    return {type, platform::Size(row.width, row.height), row.scale, type % 2 == 0};
}

ScreenClass chooseScreenClass(platform::Size window) {
    bool landscape = window.width >= window.height;
    float side = landscape ? window.height : window.width;
    // A 1080 x 1920 window is portrait with a shorter side of 1080, so class 2 and type 5.
    int sizeClass = side <= 240 ? 0 : side <= 480 ? 1 : 2;
    return screenClassOfType(sizeClass * 2 + (landscape ? 0 : 1));
}

// Integer division drops the orientation: type 5 turned to landscape gives 4.
int screenTypeForOrientation(int type, bool landscape) { return (type / 2) * 2 + (landscape ? 0 : 1); }

std::vector<std::string> resourceFoldersOfType(int type) {
    const char* prefix = type >= 4 ? "1280X720" : "480X320";
    return {std::string(prefix) + "_KT", std::string(prefix) + "_M", std::string(prefix) + "_P", "levels", "fonts",
            "sound"};
}
