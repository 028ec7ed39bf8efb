#pragma once
// Picture names of the board's families ("o%d.png", "ll%d.png", …) for one number. Objects are
// made by the thousand a second with a few dozen names, so each name is formatted once.
#include <cstdio>
#include <map>
#include <string>
#include <utility>

inline const std::string& pictureName(const char* pattern, int n) {
    static std::map<std::pair<std::string, int>, std::string> made;
    auto [at, fresh] = made.try_emplace({pattern, n});
    if (fresh) {
        char text[32];
        std::snprintf(text, sizeof text, pattern, n);
        at->second = text;
    }
    return at->second;
}
