#pragma once
// Bitmap fonts in the BMFont text format (.fnt): lines "info", "common", "page", "chars", "char",
// "kernings", "kerning"; page pictures are found relative to the .fnt file, and a font naming one
// outside the .fnt file's folder is refused.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/Font.h"
#include "platform/scene/Texture.h"

namespace platform {

class BMFont : public Font {
public:
    // The font of the file `fntFile` (found through the file finder), read once and then shared;
    // nullptr with an error line when it is missing or unreadable.
    static RefPtr<BMFont> get(const std::string& fntFile);
    // Parses the text of a .fnt file; page pictures are looked for in `folder`. Nullptr with the
    // reason in `error` when the text is not a usable font.
    static RefPtr<BMFont> parse(const std::string& text, const std::string& folder, std::string& error);
    // Forgets the shared fonts (fonts in use stay alive with their labels).
    static void purgeCache();

    float getLineHeight() const override { return lineHeight_; }
    bool getGlyph(char32_t c, GlyphMetrics& out) const override;
    float getKerning(char32_t first, char32_t second) const override;

    float getBase() const { return base_; }
    const std::string& getFace() const { return face_; }
    // Page `i`'s picture, or nullptr when it is missing.
    Texture* getPage(int i) const;
    size_t getPageCount() const { return pages_.size(); }

private:
    std::string face_;
    float lineHeight_ = 0, base_ = 0;
    std::vector<RefPtr<Texture>> pages_;
    std::unordered_map<char32_t, GlyphMetrics> glyphs_;
    std::unordered_map<uint64_t, float> kernings_;
};

}  // namespace platform
