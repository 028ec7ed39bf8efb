#include "server/ProfilePicture.h"

#include <cairo.h>

#include <array>
#include <cctype>

#include "app/MD5.h"

namespace service {

namespace {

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
    auto channel = [&](int i, double low) { return low + (1.0 - low) * d[i] / 255.0; };

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    cairo_t* cr = cairo_create(surface);
    // Background, a head-and-shoulders figure and the id's first character as a monogram.
    cairo_set_source_rgb(cr, channel(0, 0.3) * 0.7, channel(1, 0.3) * 0.7, channel(2, 0.3) * 0.7);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, channel(3, 0.6), channel(4, 0.6), channel(5, 0.6));
    cairo_arc(cr, side * 0.5, side * 0.38, side * 0.2, 0, 2 * 3.14159265358979);
    cairo_fill(cr);
    cairo_arc(cr, side * 0.5, side * 1.05, side * 0.42, 0, 2 * 3.14159265358979);
    cairo_fill(cr);
    std::string letter(1, char(std::toupper(static_cast<unsigned char>(id.empty() ? '?' : id[0]))));
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, side * 0.22);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, letter.c_str(), &ext);
    cairo_set_source_rgb(cr, channel(0, 0.3) * 0.5, channel(1, 0.3) * 0.5, channel(2, 0.3) * 0.5);
    cairo_move_to(cr, side * 0.5 - ext.width / 2 - ext.x_bearing, side * 0.38 - ext.height / 2 - ext.y_bearing);
    cairo_show_text(cr, letter.c_str());
    cairo_destroy(cr);

    std::string png;
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &png) != CAIRO_STATUS_SUCCESS) png.clear();
    cairo_surface_destroy(surface);
    return png;
}

}  // namespace service
