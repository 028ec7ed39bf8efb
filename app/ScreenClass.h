#pragma once
// The six screen classes: two orientations of three size classes, each with its design
// resolution, layout scale and resource folders.
#include <string>
#include <vector>

#include "platform/base/Geometry.h"

struct ScreenClass {
    int type = 0;  // 0 to 5; even landscape, odd portrait
    platform::Size designSize;
    float scaleFactor = 0;
    bool isLandscape = false;
};

// The class of a device whose window (drawable pixels) measures `window` at start: landscape when
// width >= height, then the thresholds 240 and 480 on the shorter side.
ScreenClass chooseScreenClass(platform::Size window);
// The fixed values of class `type` (0 to 5).
ScreenClass screenClassOfType(int type);
// The class of the same size in the other orientation.
int screenTypeForOrientation(int type, bool landscape);
// The resource folders of class `type`, in search order.
std::vector<std::string> resourceFoldersOfType(int type);
