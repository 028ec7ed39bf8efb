#pragma once
// One picture of the game by name: its design size (1280X720 class pixels), where it is shipped and
// how it is drawn. The rasteriser draws it at the scale factor of each size class.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Where a picture goes. Sheets hold atlas frames; loose pictures are separate image files that the
// game opens by file name (popup frames, board tiles, backgrounds, map pages).
enum class Bin { Sheet1, Sheet2, Sheet3, Sheet4, SheetMap, LoosePictures, LooseMap };

struct PictureRecipe {
    std::string name;
    double width = 0, height = 0;
    Bin bin = Bin::Sheet1;
    // Draws in design pixels: (0, 0) to (width, height), y downwards.
    std::function<void(cairo_t*)> draw;
};

using Catalogue = std::vector<PictureRecipe>;

// Every picture, in a fixed order.
Catalogue buildCatalogue();

}  // namespace assetgen
