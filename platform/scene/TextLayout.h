#pragma once
// Lays text out in lines: explicit line breaks, word wrap at a maximum width, horizontal and
// vertical alignment, kerning. Label space has its origin at the lower-left corner, y up.
#include <string>
#include <vector>

#include "platform/scene/Font.h"

namespace platform {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct PlacedGlyph {
    char32_t codepoint = 0;
    GlyphMetrics metrics;
    Vec2 position;  // lower-left corner of the glyph box in label space
    int line = 0;
    size_t index = 0;  // position of the code point in the laid-out text
};

struct TextLayoutOptions {
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    // Lines wrap at word breaks to stay within this width (0: no wrap). A word wider than the
    // width is broken between letters.
    float maxLineWidth = 0;
    // A fixed box (0 on an axis: fit the text). Alignment is within the box width when set,
    // otherwise within the widest line; wrapping uses the box width when no maximum is set.
    Size box;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // drawable glyphs (blanks are left out)
    Size contentSize;
    int lineCount = 0;
    std::vector<float> lineWidths;
    std::u32string missing;  // code points the font has no glyph for
    // Where the pen stands after the last code point, blanks included: x, and the top of its
    // line (a caret goes there). With no text, the start of the first line.
    Vec2 end;
};

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string decodeUtf8(const std::string& text);
// Code points to UTF-8; a value that is no character (a surrogate, past U+10FFFF) becomes U+FFFD.
std::string encodeUtf8(const std::u32string& text);

TextLayoutResult layoutText(const std::u32string& text, const Font& font, const TextLayoutOptions& options);

}  // namespace platform
