#pragma once
// The one typeface of the art and the bitmap fonts: DejaVu Sans Bold from fonts-dejavu-core, loaded
// once through FreeType and shared by every drawing thread (cairo locks the face while it uses it).
#include <cairo.h>

namespace assetgen {

// The face, or null when the font file cannot be loaded (the caller reports it).
cairo_font_face_t* dejaVuBold();
// The file it is loaded from.
const char* dejaVuBoldPath();

}  // namespace assetgen
