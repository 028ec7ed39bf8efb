#pragma once
// Drawing a picture at a size class's scale, and writing pictures to disk.
#include "tools/assetgen/Picture.h"

#include <cairo.h>

#include <memory>
#include <string>

namespace assetgen {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Pixel size of a design length at a scale: rounded, at least one pixel.
int pixels(double design, double scale);
// The picture drawn into a new ARGB surface of its scaled size.
Surface rasterise(const PictureRecipe& recipe, double scale);
// PNG through cairo; false (with a message on stderr) when the file cannot be written.
bool writePng(cairo_surface_t* surface, const std::string& path);
// Baseline JPEG at the given quality, the picture composed over white.
bool writeJpeg(cairo_surface_t* surface, const std::string& path, int quality);

}  // namespace assetgen
