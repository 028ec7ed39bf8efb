#include "ui/ScreenLevelPages.h"

#include <array>

using platform::Size;
using platform::Vec2;

namespace {

// Page 1 as the map begins: the path climbs from the meadow to the first hill.
const std::array<Vec2, 7> kFirstPage = {{{96, 285}, {314, 378}, {470, 279}, {629, 359}, {791, 449}, {920, 228},
                                        {1069, 326}}};

// Later pages: six levels each, the path winding up and down in one of four shapes, all between
// the menu at the bottom and the status bar at the top of the screen.
const std::array<std::array<float, 6>, 4> kHeights = {{{300, 420, 262, 380, 452, 250},
                                                      {432, 300, 230, 340, 460, 330},
                                                      {262, 360, 470, 382, 240, 320},
                                                      {380, 250, 330, 450, 300, 410}}};
const std::array<std::array<float, 6>, 4> kColumns = {{{110, 300, 490, 690, 880, 1080},
                                                      {120, 310, 505, 700, 890, 1070},
                                                      {100, 290, 480, 680, 875, 1085},
                                                      {115, 305, 495, 695, 885, 1075}}};

// What lives on each page, in turn: the particle file and the motion of the page's own creatures.
struct Theme {
    const char* particles;
    Vec2 particlePlace;
};
const std::array<Theme, 8> kThemes = {{{"pollen.plist", {600, 560}},
                                       {"fountain_blue.plist", {600, 110}},
                                       {"sphere_stars.plist", {300, 600}},
                                       {"smoke_green.plist", {900, 120}},
                                       {"fountain_green.plist", {300, 110}},
                                       {"snow.plist", {600, 720}},
                                       {"hole.plist", {850, 600}},
                                       {"octopus.plist", {0, 0}}}};

Vec2 scaled(Vec2 v, float s) { return {v.x * s, v.y * s}; }

}  // namespace

std::vector<LEVEL_PAGE_DEF> levelMapPages(float s) {
    std::vector<LEVEL_PAGE_DEF> pages;
    for (int p = 0; p < kLevelMapFilledPages; ++p) {
        LEVEL_PAGE_DEF page;
        page.size = Size(kLevelPageWidth * s, kLevelPageHeight * s);
        const float left = p * kLevelPageWidth;
        if (p == 0) {
            for (Vec2 v : kFirstPage) page.levels.push_back(scaled(v, s));
        } else {
            const auto& heights = kHeights[size_t(p % 4)];
            const auto& columns = kColumns[size_t((p / 4) % 4)];
            for (size_t i = 0; i < heights.size(); ++i)
                page.levels.push_back(scaled(Vec2(left + columns[i], heights[i]), s));
        }
        // A decoration between each pair of levels: trees stand on the hills below the path,
        // balloons float in the sky above it.
        const std::vector<Vec2>& lv = page.levels;
        const int frameSet = p % 5 + 1;
        for (size_t i = 0; i + 1 < lv.size(); i += 2) {
            const float x = (lv[i].x + lv[i + 1].x) / 2 / s - left;
            const bool seaPage = p % 8 == 7;  // no trees on the water
            const int item = seaPage ? 2 + int(i / 2) % 2 : int(i / 2 + size_t(p)) % 3 + 1;
            const float y = item == 1 ? 118 : 585;
            LEVEL_SCENERY_DEF d;
            d.motion = SceneryMotion::Squash;
            d.name = "p" + std::to_string(frameSet) + "_" + std::to_string(item) + ".png";
            d.position = scaled(Vec2(x, y), s);
            d.scale = 1;
            page.scenery.push_back(d);
        }
        const Theme& theme = kThemes[size_t(p % 8)];
        LEVEL_SCENERY_DEF fx;
        if (theme.particles == std::string("octopus.plist")) {
            // The octopus is the page's creature: it squashes and puffs ink bubbles.
            fx.motion = SceneryMotion::Octopus;
            fx.name = "map_octopus.png";
            fx.position = scaled(Vec2(600, 130), s);
        } else {
            fx.motion = SceneryMotion::Particles;
            fx.name = theme.particles;
            fx.position = scaled(theme.particlePlace, s);
        }
        page.scenery.push_back(fx);
        // Dusk and night skies twinkle.
        if (p % 8 == 2 || p % 8 == 6) {
            for (Vec2 at : {Vec2(120, 520), Vec2(420, 660), Vec2(640, 540), Vec2(930, 650), Vec2(1110, 540)}) {
                LEVEL_SCENERY_DEF star;
                star.motion = SceneryMotion::Blink;
                star.name = "lstar2.png";
                star.position = scaled(at, s);
                star.scale = 0.6f;
                page.scenery.push_back(star);
            }
        }
        for (Vec2 at : {Vec2(240, 640), Vec2(760, 610), Vec2(1020, 660)}) {
            LEVEL_SCENERY_DEF shine;
            shine.motion = SceneryMotion::Shine;
            shine.position = scaled(at, s);
            page.scenery.push_back(shine);
        }
        pages.push_back(std::move(page));
    }
    return pages;
}
