/*
 * Hashes an id with MD5 and draws a small picture whose colours and background slope come from the
 * digest bytes, so nothing random enters the drawing. pictureSide turns a size type into the pixel
 * side that drawProfilePicture takes as given. Cairo hands the encoded PNG to appendBytes, which
 * gathers it in a string in memory.
 */
#include "server/ProfilePicture.h"

#include <cairo.h>

#include <array>

#include "app/MD5.h"

namespace service {

namespace {

// Cairo may call this several times for one image; `closure` is the string passed to the write
// call, and each piece goes to its end.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

int pictureSide(const std::string& type) {
    if (type == "square") return 50;
    if (type == "normal") return 100;
    return 0;
}

std::string drawProfilePicture(const std::string& id, int side) {
    MD5 md5;
    md5.update("profile-picture:");
    md5.update(id);
    std::array<uint8_t, 16> d = md5.digest();
    // Spreads a digest byte over low to 1.0: with low 0.3, byte 0 gives 0.3 and byte 255 gives
    // 1.0.
    auto channel = [&](int i, double low) { return low + (1.0 - low) * d[i] / 255.0; };

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    cairo_t* cr = cairo_create(surface);
    // A two-tone background split at an angle and a head-and-shoulders figure, all coloured by the
    // digest. Shapes only: cairo's text would bring in fontconfig and its process-wide caches.
    const double pi = 3.14159265358979;
    cairo_set_source_rgb(cr, channel(0, 0.3) * 0.7, channel(1, 0.3) * 0.7, channel(2, 0.3) * 0.7);
    cairo_paint(cr);
    // Between 20% and 80% of the side: with side 100 and d[6] 0, the split runs from (0, 20) to
    // (100, 80).
    double tilt = side * (0.2 + 0.6 * d[6] / 255.0);
    cairo_move_to(cr, 0, tilt);
    cairo_line_to(cr, side, side - tilt);
    cairo_line_to(cr, side, side);
    cairo_line_to(cr, 0, side);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, channel(7, 0.3) * 0.6, channel(8, 0.3) * 0.6, channel(9, 0.3) * 0.6);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, channel(3, 0.6), channel(4, 0.6), channel(5, 0.6));
    cairo_arc(cr, side * 0.5, side * 0.38, side * 0.2, 0, 2 * pi);
    cairo_fill(cr);
    // The centre lies below the bottom edge, so just the top of this circle shows, as shoulders.
    cairo_arc(cr, side * 0.5, side * 1.05, side * 0.42, 0, 2 * pi);
    cairo_fill(cr);
    cairo_destroy(cr);

    std::string png;
    // A failed write may already have appended some bytes; clearing them makes failure the empty
    // string.
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &png) != CAIRO_STATUS_SUCCESS) png.clear();
    cairo_surface_destroy(surface);
    return png;
}

}  // namespace service
