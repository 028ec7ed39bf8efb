/*
 * Turns a layout record into a ready label; the record's alignment code 1 centres the lines, 2
 * sets them right and any other value left.
 */
#include "ui/BmpLabel.h"

using namespace platform;

RefPtr<Label> makeBmpLabel(const DEF_BMP_LABEL& style, const std::string& text) {
    const TextHAlignment align = style.alignment == 1   ? TextHAlignment::CENTER
                                 : style.alignment == 2 ? TextHAlignment::RIGHT
                                                        : TextHAlignment::LEFT;
    // The cast drops any fraction of the box width.
    RefPtr<Label> label = Label::createWithBMFont(style.fontFile, text, align, int(style.size.width));
    label->setVerticalAlignment(TextVAlignment::CENTER);
    label->setContentSize(style.size);
    label->setAnchorPoint(style.anchor);
    label->setScale(style.scale);
    label->setPosition(style.position);
    return label;
}
