/*
 * Turns a string, a font and layout options into placed glyphs, and for a system font also into a
 * texture. Setters that affect the layout store their value and call relayout(), which places the
 * glyphs, sizes the node to the result and, for a system font, calls rasterise(). At most one of
 * the two font handles is set, since choosing one kind of font clears the other.
 */
#include "platform/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace platform {

RefPtr<Label> Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment alignment,
                                      int maxLineWidth) {
    RefPtr<Label> l = makeRef<Label>();
    l->text_ = text;
    l->options_.hAlignment = alignment;
    l->options_.maxLineWidth = float(std::max(0, maxLineWidth));
    // Comes last because it lays out at once, with the text and options set above.
    l->setBMFontFilePath(fntFile);
    return l;
}

RefPtr<Label> Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                                          TextHAlignment hAlignment, TextVAlignment vAlignment) {
    RefPtr<Label> l = makeRef<Label>();
    l->text_ = text;
    l->options_.hAlignment = hAlignment;
    l->options_.vAlignment = vAlignment;
    l->options_.box = dimensions;
    l->systemFontName_ = fontName;
    l->systemFontSize_ = fontSize;
    l->systemFont_ = SystemFont::get(fontName, fontSize);
    l->relayout();
    return l;
}

const Font* Label::getFont() const {
    if (bmFont_) return bmFont_.get();
    return systemFont_.get();
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setAlignment(TextHAlignment h) {
    options_.hAlignment = h;
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    options_.hAlignment = h;
    options_.vAlignment = v;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment v) {
    options_.vAlignment = v;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    options_.maxLineWidth = std::max(0.f, width);
    relayout();
}

void Label::setDimensions(float width, float height) {
    options_.box = Size(std::max(0.f, width), std::max(0.f, height));
    relayout();
}

void Label::setTextColor(Color4B color) {
    textColor_ = color;
    // The colour does not move glyphs, so the existing layout is drawn again as it is.
    if (systemFont_) rasterise();
}

void Label::setBMFontFilePath(const std::string& fntFile) {
    fntFile_ = fntFile;
    systemFont_ = nullptr;
    bmFont_ = BMFont::get(fntFile);
    relayout();
}

void Label::setSystemFontName(const std::string& fontName) {
    systemFontName_ = fontName;
    // isBMFont() goes by this path and not by the font handle, so both are cleared together.
    fntFile_.clear();
    bmFont_ = nullptr;
    systemFont_ = SystemFont::get(systemFontName_, systemFontSize_);
    relayout();
}

void Label::setSystemFontSize(float size) {
    systemFontSize_ = size;
    // With a bitmap font the size is only remembered, for a later setSystemFontName().
    if (!isBMFont()) setSystemFontName(systemFontName_);
}

void Label::relayout() {
    const Font* font = getFont();
    layout_ = font ? layoutText(decodeUtf8(text_), *font, options_) : TextLayoutResult();
    if (!font) layout_.contentSize = options_.box;
    // The base version is named on purpose: this class's override leads back into relayout() and
    // would recurse without end.
    Node::setContentSize(layout_.contentSize);
    for (char32_t c : layout_.missing) {
        // Each code point is reported once per label, even if the font changes later.
        if (warned_.find(c) != std::u32string::npos) continue;
        warned_.push_back(c);
        KWARN("label: font %s has no glyph for U+%04X", isBMFont() ? fntFile_.c_str() : systemFontName_.c_str(), unsigned(c));
    }
    if (systemFont_) rasterise();
}

// The glyphs' coverage, drawn into one texture the size of the content, in the text colour.
void Label::rasterise() {
    // Dropped first, so that the early returns below leave no picture of earlier text.
    rendered_ = nullptr;
    const int w = int(std::ceil(getContentSize().width)), h = int(std::ceil(getContentSize().height));
    if (!systemFont_ || layout_.glyphs.empty() || w <= 0 || h <= 0) return;
    rendered_ = Texture::createEmpty(w, h);
    if (!rendered_) return;
    Image image = rendered_->getImage();
    for (const PlacedGlyph& g : layout_.glyphs) {
        const std::vector<uint8_t>* coverage = systemFont_->getCoverage(g.codepoint);
        if (!coverage) continue;
        const int gw = int(g.metrics.width), gh = int(g.metrics.height);
        const int left = int(std::lround(g.position.x));
        // Positions count up from the bottom and rows down from the top: with h 20, y 4 and gh 10
        // the glyph fills rows 6 to 15, leaving 4 below.
        const int top = h - int(std::lround(g.position.y)) - gh;  // row of the glyph's top edge
        for (int y = 0; y < gh; ++y) {
            const int row = top + y;
            if (row < 0 || row >= h) continue;
            for (int x = 0; x < gw; ++x) {
                const int col = left + x;
                if (col < 0 || col >= w) continue;
                uint8_t* px = &image.rgba[(size_t(row) * size_t(w) + size_t(col)) * 4];
                // Coverage scaled by the text's alpha: 128 with alpha 128 gives 64.
                const uint8_t a = uint8_t((*coverage)[size_t(y) * size_t(gw) + size_t(x)] * textColor_.a / 255);
                px[0] = textColor_.r, px[1] = textColor_.g, px[2] = textColor_.b;
                // Glyph boxes may overlap, so the stronger alpha stays; otherwise the blank edge
                // of one glyph would erase part of its neighbour.
                px[3] = std::max(px[3], a);
            }
        }
    }
    rendered_->setImage(std::move(image));
}

}  // namespace platform
