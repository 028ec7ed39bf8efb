#pragma once
// Fonts installed on the machine, rasterised with FreeType. A family name the machine lacks
// ("Arial" on most Linux systems) falls back to fontconfig's substitute, or to DejaVu Sans at
// its Debian path when fontconfig finds nothing.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/Font.h"

struct FT_FaceRec_;

namespace platform {

class SystemFont : public Font {
public:
    // The font `fontName` (a family name, or a .ttf/.otf file found through the file finder) at
    // `pixelSize`; shared per file and size. Nullptr with an error line when no font can be opened.
    static RefPtr<SystemFont> get(const std::string& fontName, float pixelSize);
    // The font file that `fontName` resolves to on this machine, or "" when there is none.
    static std::string findFontFile(const std::string& fontName);

    ~SystemFont() override;

    float getLineHeight() const override { return lineHeight_; }
    bool getGlyph(char32_t c, GlyphMetrics& out) const override;
    float getKerning(char32_t first, char32_t second) const override;
    float getAscender() const { return ascender_; }
    const std::string& getFilePath() const { return path_; }
    // The coverage (0..255, rows from the top, metrics.width x metrics.height) of glyph `c`, or
    // nullptr when the font has none.
    const std::vector<uint8_t>* getCoverage(char32_t c) const;

private:
    struct CachedGlyph {
        bool found = false;
        GlyphMetrics metrics;
        std::vector<uint8_t> coverage;
    };
    const CachedGlyph& load(char32_t c) const;

    FT_FaceRec_* face_ = nullptr;
    std::string path_;
    float lineHeight_ = 0, ascender_ = 0;
    mutable std::unordered_map<char32_t, CachedGlyph> glyphs_;
};

}  // namespace platform
