/*
 * Converts text between UTF-8 and code points, and turns code points into glyph positions. The
 * layout works in passes: the text is cut at line breaks, each paragraph is wrapped into lines,
 * the lines are measured, and a pen then walks each one to place its glyphs. Measuring and placing
 * must add advances and kerning in the same way, or aligned lines would drift from their computed
 * widths. Each line also carries its start in the text, which lets a glyph be traced back to its
 * code point.
 */
#include "platform/scene/TextLayout.h"

#include <algorithm>

namespace platform {

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t i = 0, n = text.size();
    while (i < n) {
        unsigned char c = s[i];
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a sequence, such as a stray continuation byte.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1f) : extra == 2 ? (c & 0x0f) : (c & 0x07);
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            // The bounds test comes first so that a sequence cut off by the end of the text is not
            // read past it.
            if (i + size_t(k) >= n || (s[i + k] & 0xc0) != 0x80) ok = false;
            else cp = (cp << 6) | (s[i + k] & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // The bytes C0 80 decode to 0, below the two-byte minimum of 0x80, so they are rejected.
        // Testing ok first also keeps an extra of -1 from indexing kMin.
        if (ok && (cp < kMin[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))) ok = false;
        if (!ok) {
            out.push_back(0xfffd);
            // Only one byte is skipped, so decoding picks up again at the next possible lead byte:
            // a lone E2 82 gives two U+FFFD, and a valid letter after it survives.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

std::string encodeUtf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Replacing bad values before the length is chosen means the four-byte branch sees nothing
        // above U+10FFFF.
        if (c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) c = 0xfffd;
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xc0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3f)));
        } else if (c < 0x10000) {
            // U+20AC, for example, becomes E2 82 AC: the top 4 bits, then two groups of 6.
            out.push_back(char(0xe0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3f)));
            out.push_back(char(0x80 | (c & 0x3f)));
        } else {
            out.push_back(char(0xf0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3f)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3f)));
            out.push_back(char(0x80 | (c & 0x3f)));
        }
    }
    return out;
}

namespace {

bool isBlank(char32_t c) { return c == U' ' || c == U'\t'; }

// Pen width of a run of code points: advances plus kerning between neighbours.
float measure(const Font& font, const std::u32string& s, size_t from, size_t to) {
    float w = 0;
    GlyphMetrics g;
    for (size_t i = from; i < to; ++i) {
        // Kerning counts only inside the run, so a line's first code point is not kerned against
        // the line before. A code point without a glyph adds no advance.
        if (i > from) w += font.getKerning(s[i - 1], s[i]);
        if (font.getGlyph(s[i], g)) w += g.advance;
    }
    return w;
}

// One laid-out line: its code points and where they start in the text (a line is always one
// run of the text: blanks dropped at a wrap lie between two lines).
struct Line {
    std::u32string text;
    size_t start = 0;
};

// Splits one paragraph (no line breaks), starting at `offset` in the text, into lines no wider
// than `width` where words allow.
void wrapParagraph(const Font& font, const std::u32string& p, size_t offset, float width, std::vector<Line>& lines) {
    // Without a width limit the paragraph stays one line, blanks included.
    if (width <= 0) {
        lines.push_back({p, offset});
        return;
    }
    Line line{{}, offset};
    size_t i = 0;
    while (i < p.size()) {
        size_t blanksEnd = i;
        while (blanksEnd < p.size() && isBlank(p[blanksEnd])) ++blanksEnd;
        size_t wordEnd = blanksEnd;
        while (wordEnd < p.size() && !isBlank(p[wordEnd])) ++wordEnd;
        std::u32string blanks = p.substr(i, blanksEnd - i), word = p.substr(blanksEnd, wordEnd - blanksEnd);
        std::u32string candidate = line.text + blanks + word;
        // An empty line takes the next word whatever its width; the letter-breaking loop below
        // then cuts it if needed.
        if (line.text.empty() || measure(font, candidate, 0, candidate.size()) <= width) {
            line.text = std::move(candidate);
        } else {
            lines.push_back(line);
            // With letters and blanks 10 wide and a width of 50, "abc defg" would need 80, so
            // "abc" is closed and "defg" starts at offset + 4, past the blank.
            line = {word, offset + blanksEnd};  // blanks at a wrap are dropped
        }
        i = wordEnd;
        // A word wider than the line on its own is broken between letters.
        while (measure(font, line.text, 0, line.text.size()) > width && line.text.size() > 1) {
            // Starting at 1 puts at least one letter in every piece, so the loop ends even when a
            // single letter is too wide. At 10 per letter and a width of 35, "abcdefgh" splits
            // into "abc", "def" and "gh"; the last piece stays open for the next word.
            size_t fit = 1;
            while (fit < line.text.size() && measure(font, line.text, 0, fit + 1) <= width) ++fit;
            lines.push_back({line.text.substr(0, fit), line.start});
            line = {line.text.substr(fit), line.start + fit};
        }
    }
    // Runs for an empty paragraph too, which is how a blank line keeps its height.
    lines.push_back(line);
}

}  // namespace

TextLayoutResult layoutText(const std::u32string& text, const Font& font, const TextLayoutOptions& options) {
    TextLayoutResult r;
    const float wrapWidth = options.maxLineWidth > 0 ? options.maxLineWidth : options.box.width;
    std::vector<Line> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(U'\n', start);
        std::u32string paragraph = text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        // Drops the carriage return of a CR LF pair; as it stands last, the indexes of the other
        // code points do not shift.
        if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.pop_back();
        wrapParagraph(font, paragraph, start, wrapWidth, lines);
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    // The loop above yields one empty line even for empty text; clearing it makes the line count
    // and text height 0.
    if (text.empty()) lines.clear();

    float widest = 0;
    for (const Line& l : lines) {
        const std::u32string& line = l.text;
        // Trailing blanks are left out of the width, so a right-aligned "ab " has its b at the
        // edge, though the pen below still passes over the blank.
        size_t visible = line.size();
        while (visible > 0 && isBlank(line[visible - 1])) --visible;
        r.lineWidths.push_back(measure(font, line, 0, visible));
        widest = std::max(widest, r.lineWidths.back());
    }
    const float lineHeight = font.getLineHeight();
    const float textHeight = lineHeight * float(lines.size());
    r.lineCount = int(lines.size());
    r.contentSize = Size(options.box.width > 0 ? options.box.width : widest, options.box.height > 0 ? options.box.height : textHeight);
    const float alignWidth = r.contentSize.width;
    const float h = r.contentSize.height;
    // The top edge of the first line, with y up. For a box height of 100 and text height of 40 it
    // is 100, 70 or 40 for top, centre and bottom.
    float top = options.vAlignment == TextVAlignment::TOP      ? h
                : options.vAlignment == TextVAlignment::CENTER ? (h + textHeight) / 2
                                                               : textHeight;

    auto lineStart = [&](float lineWidth) {
        // A line of 60 in a width of 100 leaves 40, so it starts at 0, 20 or 40. A line wider than
        // the box gives a negative start unless left-aligned.
        const float slack = alignWidth - lineWidth;
        return options.hAlignment == TextHAlignment::LEFT ? 0 : options.hAlignment == TextHAlignment::CENTER ? slack / 2 : slack;
    };
    // Stands as the result only when there are no lines; otherwise each line overwrites it and the
    // last one remains.
    r.end = Vec2(lineStart(0), top);
    GlyphMetrics g;
    for (size_t li = 0; li < lines.size(); ++li, top -= lineHeight) {
        const std::u32string& line = lines[li].text;
        float pen = lineStart(r.lineWidths[li]);
        for (size_t i = 0; i < line.size(); ++i) {
            if (i > 0) pen += font.getKerning(line[i - 1], line[i]);
            if (!font.getGlyph(line[i], g)) {
                // Each missing code point is listed once, however often it occurs. The pen does
                // not advance for it, matching measure().
                if (!isBlank(line[i]) && r.missing.find(line[i]) == std::u32string::npos) r.missing.push_back(line[i]);
                continue;
            }
            if (g.width > 0 && g.height > 0) {
                PlacedGlyph pg;
                pg.codepoint = line[i];
                pg.metrics = g;
                // The glyph's yOffset counts down from the line top: top 100, yOffset 5 and height
                // 20 put the lower edge at 75.
                pg.position = Vec2(pen + g.xOffset, top - g.yOffset - g.height);
                pg.line = int(li);
                pg.index = lines[li].start + i;
                r.glyphs.push_back(pg);
            }
            pen += g.advance;
        }
        r.end = Vec2(pen, top);
    }
    return r;
}

}  // namespace platform
