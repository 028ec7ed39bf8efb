#pragma once
// Shared pieces of the level tests: fixture and starter-level texts, loading, the development
// settings, and an independent model of lrand48 to work expected draws out from.
#include <cstdint>
#include <memory>
#include <string>

#include "app/Settings.h"
#include "board/GameLevel.h"
#include "platform/system/FileUtils.h"

namespace kelvara::test {

inline std::string readSource(const std::string& relative) {
    std::string text;
    platform::readWholeFile(std::string(KELVARA_SOURCE_DIR) + "/" + relative, text);
    return text;
}
inline std::string fixtureText(const std::string& name) { return readSource("tests/fixtures/" + name); }
inline std::string starterLevelText(int n) { return readSource("content/levels/level" + std::to_string(n) + ".fml"); }
constexpr int kStarterLevels = 10;

inline std::unique_ptr<GameLevel> loadLevel(const std::string& text) {
    auto level = std::make_unique<GameLevel>();
    level->LoadLevel(text.c_str());
    level->initRandomObjects();
    level->initRandomBottomObjects();
    level->initRandomObjectsUp();
    level->initRandomObjectsLeft();
    level->initRandomObjectsRight();
    return level;
}

// The settings the starter levels and fixtures are signed with.
inline Settings developmentSettings() {
    Settings s;
    std::string error;
    Settings::load(std::string(KELVARA_SOURCE_DIR) + "/content/settings.json", s, error);
    return s;
}

// lrand48 as POSIX defines it: X' = (0x5DEECE66D X + 0xB) mod 2^48, output the top 31 bits;
// srand48(s) sets X to the low 32 bits of s followed by 0x330E.
class Lrand48Model {
public:
    explicit Lrand48Model(long seed) : x_((uint64_t(uint32_t(seed)) << 16) | 0x330E) {}
    long next() {
        x_ = (0x5DEECE66DULL * x_ + 0xB) & ((1ULL << 48) - 1);
        return long(x_ >> 17);
    }

private:
    uint64_t x_;
};

}  // namespace kelvara::test
