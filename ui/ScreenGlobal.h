#pragma once
// Picture sizes shared by every screen: avatars and the size word for profile pictures.
#include <string>

#include "platform/base/Geometry.h"

struct ScreenGlobal {
    // The box avatar pictures are scaled into: 36 x 36 for types 0 to 3, 70 x 70 for 4 to 13.
    static platform::Size GLOBAL_SIZE_PICTURE();
    // The size word of a profile-picture request: "square", "normal" or (larger types) "large".
    static std::string GLOBAL_TYPE_PICTURE();
};
