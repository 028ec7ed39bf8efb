/*
 * Fits a name to its box by measuring throwaway labels: it first shrinks the font and drops
 * characters only if that is not enough.
 */
#include "ui/FriendNameLabel.h"

#include <algorithm>

using namespace platform;

namespace {

float lineWidth(const std::string& text, float fontSize) {
    RefPtr<Label> probe = Label::createWithSystemFont(text, "Arial", fontSize);
    return probe->getContentSize().width;
}

// `text` without its last character (a whole UTF-8 sequence).
std::string withoutLastCharacter(std::string text) {
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Bytes of the form 10xxxxxx continue a sequence, so the loop ends after removing its lead
        // byte.
        if ((c & 0xC0) != 0x80) break;
    }
    return text;
}

}  // namespace

RefPtr<Label> makeFriendName(const std::string& name, float fontSize, Size box, Color4B colour) {
    std::string text = name;
    float size = fontSize;
    const float width = lineWidth(text, size);
    // Box 100, font 20: a width of 160 gives 12.5, while 250 would give 8 and is held at 10.
    if (width > box.width && width > 0) size = std::max(fontSize / 2, fontSize * box.width / width);
    if (lineWidth(text, size) > box.width) {
        while (!text.empty() && lineWidth(text + "...", size) > box.width) text = withoutLastCharacter(text);
        text += "...";
    }
    RefPtr<Label> label = Label::createWithSystemFont(text, "Arial", size, box, TextHAlignment::CENTER,
                                                      TextVAlignment::CENTER);
    label->setTextColor(colour);
    return label;
}
