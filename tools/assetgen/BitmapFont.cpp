/*
 * Renders one typeface into a PNG page per style and writes the text file that says where each
 * character sits and how far the pen moves. For each style a first pass measures the glyphs and
 * packs them on shelves, which settles the page height, and a second pass paints them at those
 * places. Both passes use the same scaled font, and the boxes from the first feed the painting as
 * well as the text file, so the three have to stay in step.
 */
#include "tools/assetgen/BitmapFont.h"

#include "tools/assetgen/FontFace.h"
#include "tools/assetgen/Raster.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace assetgen {

namespace {

constexpr double kFontSize = 40;
constexpr int kPageWidth = 512;
// Empty pixels between glyph boxes and along the page edges, so that filtered sampling of one
// glyph does not pick up its neighbour.
constexpr int kSpacing = 2;

// Covers code points up to 0xFFFF in one to three bytes. 0x2019 takes the last branch and gives E2
// 80 99.
std::string utf8(unsigned cp) {
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

// Position and size are in page pixels. A width of 0 marks a character without ink, such as the
// space, which takes no room on the page but keeps its advance.
struct Glyph {
    unsigned id;
    unsigned long index;
    int x = 0, y = 0, w = 0, h = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    double originX = 0, originY = 0;  // pen position inside the glyph box
};

// The two paths are appended to `written` only after both files are complete, so a failed style
// adds nothing to the list.
bool writeFont(const std::string& outDir, const std::string& folder, const FontStyle& style,
               std::vector<std::string>& written) {
    cairo_font_face_t* face = dejaVuBold();
    if (!face) {
        std::fprintf(stderr, "kelvara-assetgen: cannot load %s\n", dejaVuBoldPath());
        return false;
    }
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, kFontSize, kFontSize);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    // With metric hinting off, the advances and extents stay fractional until the explicit
    // rounding below.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &size, &identity, options);
    cairo_font_options_destroy(options);
    cairo_font_extents_t fe;
    cairo_scaled_font_extents(font, &fe);
    int base = int(std::lround(fe.ascent));
    int lineHeight = int(std::lround(fe.ascent + fe.descent));
    // Margin around the ink for the outline plus one pixel for soft edges: 5 for an outline of
    // 3.5, and 1 for a plain font.
    int pad = int(std::ceil(style.outlineWidth)) + 1;

    // Measure every glyph and place it on shelves of the page.
    std::vector<Glyph> glyphs;
    int x = kSpacing, y = kSpacing, shelf = 0;
    for (unsigned cp : fontCharacters()) {
        std::string text = utf8(cp);
        cairo_glyph_t* list = nullptr;
        int count = 0;
        // Exactly one glyph per character is required, because each character gets a single box
        // and a single line in the text file.
        if (cairo_scaled_font_text_to_glyphs(font, 0, 0, text.c_str(), int(text.size()), &list, &count, nullptr,
                                             nullptr, nullptr) != CAIRO_STATUS_SUCCESS ||
            count != 1) {
            std::fprintf(stderr, "kelvara-assetgen: no glyph for U+%04X\n", cp);
            cairo_glyph_free(list);
            cairo_scaled_font_destroy(font);
            return false;
        }
        Glyph g{cp, list[0].index};
        cairo_text_extents_t te;
        cairo_scaled_font_glyph_extents(font, list, 1, &te);
        cairo_glyph_free(list);
        g.xadvance = int(std::lround(te.x_advance));
        if (te.width > 0 && te.height > 0) {
            // The box grows outwards to whole pixels. With a bearing of 2.3, a width of 20.1 and a
            // pad of 1, left is 1 and the right edge is 23 + 1 = 24, so the box is 23 wide.
            int left = int(std::floor(te.x_bearing)) - pad;
            int top = int(std::floor(te.y_bearing)) - pad;
            g.w = int(std::ceil(te.x_bearing + te.width)) + pad - left;
            g.h = int(std::ceil(te.y_bearing + te.height)) + pad - top;
            g.xoffset = left;
            // `top` is relative to the baseline and negative above it, while the file wants the
            // distance from the top of the line. A base of 37 and a top of -30 give 7.
            g.yoffset = base + top;
            g.originX = -left;
            g.originY = -top;
            // When the box would cross the right margin, a new shelf starts below the tallest
            // glyph of the current one.
            if (x + g.w + kSpacing > kPageWidth) {
                x = kSpacing;
                y += shelf + kSpacing;
                shelf = 0;
            }
            g.x = x;
            g.y = y;
            x += g.w + kSpacing;
            shelf = std::max(shelf, g.h);
        }
        glyphs.push_back(g);
    }
    // The page height doubles from 64 until the last shelf and its margin fit, so it stays a power
    // of two. A need of 150 rows gives 256.
    int height = 64;
    while (height < y + shelf + kSpacing) height *= 2;

    Surface page(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageWidth, height));
    cairo_t* cr = cairo_create(page.get());
    cairo_set_scaled_font(cr, font);
    for (const Glyph& g : glyphs) {
        if (g.w == 0) continue;
        cairo_glyph_t one{g.index, g.x + g.originX, g.y + g.originY};
        cairo_new_path(cr);
        cairo_glyph_path(cr, &one, 1);
        if (style.outlineWidth > 0) {
            cairo_set_source_rgb(cr, style.outline[0], style.outline[1], style.outline[2]);
            // A stroke is centred on the contour, so half of it falls inside, where the fill
            // painted afterwards covers it. Doubling the width leaves the full outline visible
            // outside: 3.5 becomes a stroke of 7.
            cairo_set_line_width(cr, style.outlineWidth * 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        cairo_set_source_rgb(cr, style.fill[0], style.fill[1], style.fill[2]);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_scaled_font_destroy(font);

    std::string pageName = std::string(style.name) + ".png";
    std::string fntName = std::string(style.name) + ".fnt";
    if (!writePng(page.get(), outDir + "/" + folder + "/" + pageName)) return false;
    std::ofstream fnt(outDir + "/" + folder + "/" + fntName, std::ios::binary);
    char line[320];
    std::snprintf(line, sizeof line,
                  "info face=\"DejaVu Sans\" size=%d bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 "
                  "aa=1 padding=0,0,0,0 spacing=%d,%d outline=%d\n",
                  int(kFontSize), kSpacing, kSpacing, int(std::ceil(style.outlineWidth)));
    fnt << line;
    std::snprintf(line, sizeof line, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n",
                  lineHeight, base, kPageWidth, height);
    fnt << line;
    fnt << "page id=0 file=\"" << pageName << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        std::snprintf(line, sizeof line,
                      "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
                      g.id, g.x, g.y, g.w, g.h, g.xoffset, g.yoffset, g.xadvance);
        fnt << line;
    }
    // Closing first pushes out the buffered text, so the test below catches a failed open, a
    // failed write and a failed flush alike.
    fnt.close();
    if (!fnt) {
        std::fprintf(stderr, "kelvara-assetgen: cannot write %s\n", fntName.c_str());
        return false;
    }
    written.push_back(folder + "/" + pageName);
    written.push_back(folder + "/" + fntName);
    return true;
}

}  // namespace

// The outline colour has no effect where the outline width is 0. The table is built on first use
// and lives until the program ends, so the reference stays valid.
const std::vector<FontStyle>& fontStyles() {
    // Plain fonts are one colour; the "s" fonts are white with a coloured outline for use over pictures.
    static const std::vector<FontStyle> styles = {
        {"fnt_black_40", {0.1, 0.1, 0.12}, {0, 0, 0}, 0},
        {"fnt_brown_40", {0.45, 0.24, 0.08}, {0, 0, 0}, 0},
        {"fnt_red_40", {0.85, 0.1, 0.15}, {0, 0, 0}, 0},
        {"fnt_sblue_40", {1, 1, 1}, {0.1, 0.33, 0.75}, 3.5},
        {"fnt_sbrown_40", {1, 1, 1}, {0.45, 0.24, 0.08}, 3.5},
        {"fnt_sgrey_40", {1, 1, 1}, {0.42, 0.44, 0.48}, 3.5},
        {"fnt_sred_40", {1, 1, 1}, {0.8, 0.1, 0.15}, 3.5},
    };
    return styles;
}

// Codes 32 to 126 make 95 characters, and the five extras bring each font to 100.
const std::vector<unsigned>& fontCharacters() {
    static const std::vector<unsigned> chars = [] {
        std::vector<unsigned> c;
        for (unsigned i = 32; i < 127; ++i) c.push_back(i);
        for (unsigned extra : {0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2026u}) c.push_back(extra);
        return c;
    }();
    return chars;
}

bool writeBitmapFonts(const std::string& outDir, const std::string& folder, std::vector<std::string>& written) {
    bool ok = true;
    // writeFont stands on the left of && so that one failed style does not keep the later ones
    // from being written.
    for (const FontStyle& style : fontStyles()) ok = writeFont(outDir, folder, style, written) && ok;
    return ok;
}

}  // namespace assetgen
