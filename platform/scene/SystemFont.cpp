/*
 * Finds a font file for a name, opens it with FreeType at a whole pixel size and hands out glyph
 * metrics, coverage and kerning. A name resolves through the file finder, then fontconfig, then a
 * fixed path; the resolved path and the rounded size key a process-wide cache, so different names
 * can share one font. Each font renders a glyph the first time it is asked for and keeps the
 * result, and the metrics and the coverage are both served from that one entry.
 */
#include "platform/scene/SystemFont.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <algorithm>
#include <cctype>
#include <set>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/base/Log.h"
#include "platform/system/FileUtils.h"

namespace platform {

namespace {

constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kMaxPixelSize = 512;

// One FreeType library for the process, left open to the end: faces may be released late.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l)) {
            KERROR("FreeType cannot be initialised; system-font labels stay empty");
            return FT_Library(nullptr);
        }
        return l;
    }();
    return lib;
}

std::map<std::pair<std::string, int>, RefPtr<SystemFont>>& faceCache() {
    static std::map<std::pair<std::string, int>, RefPtr<SystemFont>> cache;
    return cache;
}

bool endsWith(const std::string& s, const char* tail) {
    std::string t = tail;
    // The size test keeps the backward comparison inside `s`; case is ignored, so "Arial.TTF" ends
    // with ".ttf".
    return s.size() >= t.size() && std::equal(t.rbegin(), t.rend(), s.rbegin(),
                                              [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

std::string fontconfigMatch(const std::string& family) {
    // Released at exit: fontconfig keeps its configuration where a leak checker counts it lost.
    static bool ready = [] {
        if (!FcInit()) return false;
        std::atexit([] { FcFini(); });
        return true;
    }();
    if (!ready) return "";
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return "";
    // Both substitutions have to come before the match: they apply the configured aliases and fill
    // in what the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to `match`, so it is copied before the pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace

std::string SystemFont::findFontFile(const std::string& fontName) {
    std::error_code ec;
    if (endsWith(fontName, ".ttf") || endsWith(fontName, ".otf") || endsWith(fontName, ".ttc")) {
        std::string full = FileUtils::getInstance().fullPathForFilename(fontName);
        if (!full.empty()) return full;
    }
    std::string matched = fontconfigMatch(fontName.empty() ? "sans-serif" : fontName);
    if (!matched.empty() && std::filesystem::is_regular_file(matched, ec)) return matched;
    if (std::filesystem::is_regular_file(kFallbackFont, ec)) return kFallbackFont;
    return "";
}

RefPtr<SystemFont> SystemFont::get(const std::string& fontName, float pixelSize) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(pixelSize >= 1 && pixelSize <= kMaxPixelSize)) {
        KERROR("system font %s: unsupported size %g", fontName.c_str(), double(pixelSize));
        return nullptr;
    }
    std::string path = findFontFile(fontName);
    if (path.empty()) {
        KERROR("system font %s: no font file on this machine", fontName.c_str());
        return nullptr;
    }
    // Sizes are rounded before the lookup, so 23.6 and 24.2 both use the font of 24 pixels.
    const int px = int(std::lround(pixelSize));
    auto& cache = faceCache();
    if (auto it = cache.find({path, px}); it != cache.end()) return it->second;
    FT_Library lib = library();
    FT_Face face = nullptr;
    if (!lib || FT_New_Face(lib, path.c_str(), 0, &face)) {
        KERROR("system font %s: %s cannot be opened", fontName.c_str(), path.c_str());
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(px))) {
        KERROR("system font %s: %s has no size %d", fontName.c_str(), path.c_str(), px);
        FT_Done_Face(face);
        return nullptr;
    }
    // Say once which file stands in for a family the machine lacks.
    static std::set<std::string> told;
    if (face->family_name && fontName != face->family_name && told.insert(fontName).second)
        KLOG("system font %s: using %s (%s)", fontName.c_str(), face->family_name, path.c_str());
    RefPtr<SystemFont> font = makeRef<SystemFont>();
    font->face_ = face;
    font->path_ = path;
    // FreeType gives these in 64ths of a pixel: 1152 means 18.
    font->lineHeight_ = float(face->size->metrics.height) / 64;
    font->ascender_ = float(face->size->metrics.ascender) / 64;
    cache[{path, px}] = font;
    return font;
}

SystemFont::~SystemFont() {
    if (face_) FT_Done_Face(face_);
}

const SystemFont::CachedGlyph& SystemFont::load(char32_t c) const {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second;
    // The entry is made before the glyph is loaded, so a missing glyph is remembered as not found
    // and not tried again. References to entries stay valid while others are added, as an
    // unordered_map does not move its elements.
    CachedGlyph& g = glyphs_[c];
    FT_UInt index = FT_Get_Char_Index(face_, FT_ULong(c));
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_RENDER)) return g;
    FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    // A glyph without pixels, such as a space, passes whatever its mode, because its advance still
    // counts.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.rows > 0 && bm.width > 0) return g;
    g.found = true;
    g.metrics.xOffset = float(slot->bitmap_left);
    // Counted down from the ascender line: ascender 15 and a bitmap top 11 above the baseline give
    // 4.
    g.metrics.yOffset = ascender_ - float(slot->bitmap_top);
    g.metrics.width = float(bm.width);
    g.metrics.height = float(bm.rows);
    g.metrics.advance = float(slot->advance.x) / 64;
    g.metrics.textureRect = Rect(0, 0, float(bm.width), float(bm.rows));
    g.coverage.resize(size_t(bm.width) * bm.rows);
    // The bitmap is overwritten by the face's next glyph, so it is copied. Its rows may be padded:
    // with width 5 and pitch 8, the pixel at x 2, y 1 is read from 10 and stored at 7.
    for (unsigned y = 0; y < bm.rows; ++y)
        for (unsigned x = 0; x < bm.width; ++x) g.coverage[size_t(y) * bm.width + x] = bm.buffer[y * unsigned(std::abs(bm.pitch)) + x];
    return g;
}

bool SystemFont::getGlyph(char32_t c, GlyphMetrics& out) const {
    const CachedGlyph& g = load(c);
    if (g.found) out = g.metrics;
    return g.found;
}

const std::vector<uint8_t>* SystemFont::getCoverage(char32_t c) const {
    const CachedGlyph& g = load(c);
    return g.found ? &g.coverage : nullptr;
}

float SystemFont::getKerning(char32_t first, char32_t second) const {
    if (!FT_HAS_KERNING(face_)) return 0;
    FT_Vector k{};
    // Also in 64ths of a pixel: -64 moves the second glyph one pixel closer.
    if (FT_Get_Kerning(face_, FT_Get_Char_Index(face_, FT_ULong(first)), FT_Get_Char_Index(face_, FT_ULong(second)),
                       FT_KERNING_DEFAULT, &k))
        return 0;
    return float(k.x) / 64;
}

}  // namespace platform
