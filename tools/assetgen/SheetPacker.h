#pragma once
// Sprite sheets: frames packed on shelves into one texture no larger than 2048 x 2048, written as
// PNG plus the common XML property list of sprite-sheet tools (format 2, no rotated frames).
#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

struct SheetFrame {
    std::string name;
    cairo_surface_t* surface = nullptr;  // not owned
    int x = 0, y = 0, w = 0, h = 0;
};

constexpr int kMaxSheetSide = 2048;

// Places the frames (sets x, y); picks the narrowest power-of-two width up to kMaxSheetSide whose
// shelves stay within a square. False when they do not fit into kMaxSheetSide x kMaxSheetSide.
bool packShelves(std::vector<SheetFrame>& frames, int& width, int& height);
// The property list of packed frames on a texture of the given size.
std::string sheetPlist(const std::vector<SheetFrame>& frames, int width, int height, const std::string& textureName);
// Packs and writes "<dir>/<base>.png" and "<dir>/<base>.plist"; false (with a message) on failure.
bool writeSheet(const std::string& dir, const std::string& base, std::vector<SheetFrame> frames);

}  // namespace assetgen
