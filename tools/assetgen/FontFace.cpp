#include "tools/assetgen/FontFace.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace assetgen {

const char* dejaVuBoldPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

cairo_font_face_t* dejaVuBold() {
    static std::once_flag once;
    static cairo_font_face_t* face = nullptr;
    std::call_once(once, [] {
        // The library and face live for the whole run: the generator is a short-lived process.
        static FT_Library library = nullptr;
        static FT_Face ftFace = nullptr;
        if (FT_Init_FreeType(&library) != 0) return;
        if (FT_New_Face(library, dejaVuBoldPath(), 0, &ftFace) != 0) return;
        face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    });
    return face;
}

}  // namespace assetgen
