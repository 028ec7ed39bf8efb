#pragma once
// Picture names of the board's families ("o%d.png", "ll%d.png", …) for one number. Objects are
// made by the thousand a second with a few dozen names, so each name is formatted once.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

inline const std::string& pictureName(const char* pattern, int n) {
    // Found by the pattern's address, which a literal keeps for the whole run; the pattern's text
    // is kept too, so that another text at a reused address gets its own name.
    struct Made {
        std::string pattern;
        std::string name;
    };
    struct Key {
        const char* pattern;
        int n;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept {
            return size_t(reinterpret_cast<uintptr_t>(k.pattern) ^ (uint64_t(uint32_t(k.n)) * 0x9E3779B97F4A7C15ull));
        }
    };
    static std::unordered_map<Key, Made, KeyHash> made;
    Made& m = made[Key{pattern, n}];
    if (m.name.empty() || std::strcmp(m.pattern.c_str(), pattern) != 0) {
        char text[32];
        std::snprintf(text, sizeof text, pattern, n);
        m.pattern = pattern;
        m.name = text;
    }
    return m.name;
}
