#pragma once
// What text layout needs to know of a font: line height, glyph boxes and advances, kerning.
// Bitmap fonts and rasterised system fonts both answer it, so both share one layout.
#include <cstdint>

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"

namespace platform {

struct GlyphMetrics {
    float xOffset = 0;  // from the pen to the glyph box's left edge
    float yOffset = 0;  // from the line's top down to the glyph box's top edge
    float width = 0, height = 0;
    float advance = 0;  // pen movement after the glyph
    Rect textureRect;   // texels of the glyph in its page (bitmap fonts)
    int page = 0;
};

class Font : public Ref {
public:
    // Distance between the tops of two lines.
    virtual float getLineHeight() const = 0;
    // The glyph of code point `c`; false when the font has none.
    virtual bool getGlyph(char32_t c, GlyphMetrics& out) const = 0;
    // Pen adjustment between the two code points (usually negative or 0).
    virtual float getKerning(char32_t first, char32_t second) const = 0;
};

}  // namespace platform
