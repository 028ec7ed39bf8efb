#pragma once
// Picture names of the board's families ("o%d.png", "ll%d.png", …) for one number.
#include <cstdio>
#include <string>

inline std::string pictureName(const char* pattern, int n) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}
