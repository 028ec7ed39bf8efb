#pragma once
// The layout record of the level map and its fixed controls. Map values (pages, level places,
// button, avatar and star offsets, scenery) are in the table's own units: a page picture is
// 1200 × 720 times s, and the table is scaled so that a page fills the screen's height. Status
// bar, messages button and menu values are in the scene's design units.
#include <array>
#include <string>
#include <vector>

#include "ui/LayoutRecords.h"

// How a decoration of a page comes alive.
enum class SceneryMotion {
    Squash,   // StartAnimM: squashes and stretches now and then
    Blink,    // StartAnimL: blinks now and then
    Octopus,  // StartAnimM with the octopus's ink bubbles
    Shine,    // StartShine: a sparkle that turns, grows and fades, again and again
    Particles,  // a particle system that runs for ever
};

struct LEVEL_SCENERY_DEF {
    SceneryMotion motion = SceneryMotion::Squash;
    std::string name;        // atlas frame, or the particle file for Particles (none for Shine)
    platform::Vec2 position;  // on the page
    float scale = 1;
};

struct LEVEL_PAGE_DEF {
    platform::Size size;                  // the page's box
    std::vector<platform::Vec2> levels;   // level places in map coordinates (x across the whole map)
    std::vector<LEVEL_SCENERY_DEF> scenery;
};

// One button of the fold-out menu: where it rests folded (behind the menu button) and open.
struct LEVEL_MENU_BUTTON_DEF {
    platform::Vec2 folded, open;  // lower-left corners
};

struct LEVEL_DEF {
    // --- the table view of pages ---
    platform::Size tableSize;  // the view, in the table's units
    platform::Vec2 tablePosition;
    float tableScale = 0;
    float extraCellWidth = 0, extraCellHeight = 0;
    float minOffsetX = 0;  // the map cannot be dragged past its end

    // --- levels ---
    DEF_BUTTON levelButton;  // size and scale; `position` is the offset from the level's place
    DEF_BMP_LABEL completedCaption, currentCaption, lockedCaption;
    platform::Vec2 ringOffset;  // the two rings of the current level, from its place
    platform::Vec2 gateOffset;  // the padlock of a closed gate, from its place
    float gateScale = 0;
    float pathDotStep = 0;  // spacing of the trail dots between two levels
    float pathDotScale = 0;
    platform::Vec2 avatarOffset;     // the first avatar's centre, from the level's place
    platform::Vec2 frameOffset;      // the lower-left corner of its frame button
    float frameSize = 0;             // the frame button's box
    platform::Vec2 avatarStackStep;  // each stacked avatar stands this much further
    platform::Vec2 avatarFanStep;    // and this much more when the stack is fanned out
    // Star offsets from the level's place, for a level of n stars (n - 1) and each shown star.
    std::array<std::array<platform::Vec2, 3>, 3> starOffsets{};
    std::vector<LEVEL_PAGE_DEF> pages;  // the filled pages; the last page of the map stays empty

    // --- status bar (scene units; the bar's children in the bar's own units) ---
    platform::Vec2 statusPosition;  // lower-left corner
    platform::Size statusSize;
    float statusScale = 0;
    platform::Vec2 lifePicture, goldPicture;  // centres of the two counter plates
    DEF_BUTTON lifePlus, goldPlus;
    DEF_BMP_LABEL timerLabel, goldLabel, lifeLabel;

    // --- messages button ---
    DEF_BUTTON messagesButton;
    DEF_BMP_LABEL messagesCaption;    // the count, on the badge
    platform::Vec2 messagesBadge;     // the badge's centre, in the button picture's units

    // --- menu ---
    DEF_BUTTON menuButton;
    platform::Vec2 menuBarFolded, menuBarOpen;  // the bar's bottom middle (its anchor)
    float menuBarScale = 0;
    platform::Size menuItemSize;
    float menuItemScale = 0;
    std::array<LEVEL_MENU_BUTTON_DEF, 3> menuItems{};  // effects, music, exit
};

struct ScreenLevel {
    static LEVEL_DEF GET_DEFINATION();
};

using LevelLayout = LayoutCopy<LEVEL_DEF, &ScreenLevel::GET_DEFINATION>;
