/*
 * Turns a recipe into pixels and saves pixels as PNG or JPEG. Surfaces hold premultiplied 32-bit
 * ARGB: rasterise() draws and flushes one, after which its pixels can be packed, handed to cairo's
 * PNG writer or read directly by the JPEG writer.
 */
#include "tools/assetgen/Raster.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace assetgen {

// Halves round away from zero: 25 at 0.5 is 12.5 and gives 13. The minimum of one keeps thin
// pictures from vanishing.
int pixels(double design, double scale) {
    int p = int(std::lround(design * scale));
    return p < 1 ? 1 : p;
}

Surface rasterise(const PictureRecipe& recipe, double scale) {
    int w = pixels(recipe.width, scale), h = pixels(recipe.height, scale);
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_t* cr = cairo_create(surface.get());
    // The factor comes from the rounded size, not from the scale, so the drawing fills the surface
    // to its edge: 25 units on 13 pixels give 0.52. Width and height must not be zero.
    cairo_scale(cr, w / recipe.width, h / recipe.height);
    recipe.draw(cr);
    cairo_destroy(cr);
    // Needed before the pixels are read directly, as writeJpeg() does.
    cairo_surface_flush(surface.get());
    return surface;
}

bool writePng(cairo_surface_t* surface, const std::string& path) {
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "kelvara-assetgen: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

bool writeJpeg(cairo_surface_t* surface, const std::string& path, int quality) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "kelvara-assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the colour space set above, and would undo a quality set earlier.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by the stride in bytes, which may be larger than the width times four.
        const uint32_t* px = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            // Premultiplied ARGB over white.
            uint32_t p = px[x];
            unsigned a = p >> 24;
            unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // A premultiplied channel is at most its alpha, so the sum stays within 255.
            // Half-transparent red with a = 128 and r = 128 becomes 255, 127, 127.
            row[size_t(x) * 3 + 0] = (unsigned char)(r + (255 - a));
            row[size_t(x) * 3 + 1] = (unsigned char)(g + (255 - a));
            row[size_t(x) * 3 + 2] = (unsigned char)(b + (255 - a));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // fclose writes out what is still buffered, so its result counts as well.
    return std::fclose(f) == 0;
}

}  // namespace assetgen
