#pragma once
// Text on the screen, in a bitmap font (.fnt) or a system font. Both lay out alike: explicit
// line breaks, word wrap at a maximum line width, horizontal alignment, kerning. Setting the
// content size gives the label a fixed box that the text aligns in. A missing font gives an
// empty label (content size 0) that still works as a node.
#include <string>
#include <vector>

#include "platform/scene/BMFont.h"
#include "platform/scene/Node.h"
#include "platform/scene/SystemFont.h"
#include "platform/scene/TextLayout.h"

namespace platform {

class Label : public Node {
public:
    // A bitmap-font label; `maxLineWidth` 0 means no wrapping.
    static RefPtr<Label> createWithBMFont(const std::string& fntFile, const std::string& text,
                                          TextHAlignment alignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    // A system-font label of `fontSize` pixels; a non-zero `dimensions` is its fixed box.
    static RefPtr<Label> createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                              Size dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                                              TextVAlignment vAlignment = TextVAlignment::TOP);

    Label() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getTextAlignment() const { return options_.hAlignment; }
    void setVerticalAlignment(TextVAlignment v);
    TextVAlignment getVerticalAlignment() const { return options_.vAlignment; }
    // Lines wrap at word breaks to stay within `width` (0: no wrap).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return options_.maxLineWidth; }
    // A fixed box for the text (0 on an axis: fit the text on that axis).
    void setDimensions(float width, float height);
    Size getDimensions() const { return options_.box; }
    // Same as setDimensions: the box the text is laid out in.
    void setContentSize(Size size) override { setDimensions(size.width, size.height); }
    // The colour of the letters (the node colour tints on top, as for any node).
    void setTextColor(Color4B color);
    const Color4B& getTextColor() const { return textColor_; }
    void setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return fntFile_; }
    void setSystemFontName(const std::string& fontName);
    void setSystemFontSize(float size);
    int getStringNumLines() const { return layout_.lineCount; }
    // Where the pen stands after the last character, in label space: x, and the top of its line.
    Vec2 getTextEnd() const { return layout_.end; }
    bool isBMFont() const { return !fntFile_.empty(); }
    // The font in use, or nullptr when it is missing.
    const Font* getFont() const;

    // --- for drawers ---
    // Glyph boxes in label space; for a bitmap font, metrics.textureRect and metrics.page say where
    // each one is in the page textures.
    const std::vector<PlacedGlyph>& getGlyphs() const { return layout_.glyphs; }
    Texture* getPageTexture(int page) const { return bmFont_ ? bmFont_->getPage(page) : nullptr; }
    // System font: the text rasterised in the text colour over the content rectangle (one texel a
    // unit, rows from the top), or nullptr when there is nothing to show.
    Texture* getTexture() const { return rendered_.get(); }

private:
    void relayout();
    void rasterise();

    std::string text_;
    std::string fntFile_;
    std::string systemFontName_;
    float systemFontSize_ = 0;
    RefPtr<BMFont> bmFont_;
    RefPtr<SystemFont> systemFont_;
    TextLayoutOptions options_;
    TextLayoutResult layout_;
    Color4B textColor_;
    RefPtr<Texture> rendered_;
    std::u32string warned_;
};

}  // namespace platform
