#pragma once
// Picture names of the board's families ("o%d.png", "ll%d.png", …) for one number. Objects are
// made by the thousand a second with a few dozen names, so each name is formatted once.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>

inline const std::string& pictureName(const char* pattern, int n) {
    // Found by the pattern's address, which a literal keeps for the whole run; the pattern's text
    // is kept too, so that another text at a reused address gets its own name.
    struct Made {
        std::string pattern;
        std::string name;
    };
    static std::map<std::pair<const char*, int>, Made> made;
    Made& m = made[{pattern, n}];
    if (m.name.empty() || std::strcmp(m.pattern.c_str(), pattern) != 0) {
        char text[32];
        std::snprintf(text, sizeof text, pattern, n);
        m.pattern = pattern;
        m.name = text;
    }
    return m.name;
}
