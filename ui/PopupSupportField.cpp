/*
 * Makes the form's edit boxes and the stretched picture behind them. makeSupportField asks
 * makeNineSlice for a background of exactly the box's size and then sets up the typing rules, font
 * and delegate. makeNineSlice cuts the cached picture along two source lines and two target lines
 * per axis and places each piece as its own sprite under one node.
 */
#include "ui/PopupSupportField.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/SpriteFrameCache.h"

using namespace platform;

namespace {
const Color4B kTextColor{90, 50, 20, 255};
const Color4B kPlaceholderColor{170, 140, 110, 255};
}  // namespace

RefPtr<Node> makeNineSlice(const std::string& frameName, Size size) {
    RefPtr<Node> root = Node::create();
    root->setContentSize(size);
    RefPtr<SpriteFrame> frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    // A missing picture still yields a node of the right size, so the caller gets a usable, merely
    // invisible, background.
    if (!frame) {
        KWARN("text field: no picture \"%s\"", frameName.c_str());
        return root;
    }
    const Rect r = frame->getRect();
    // The cuts below assume an upright picture in the sheet; on a turned one they would pick the
    // wrong areas.
    if (frame->isRotated()) {
        RefPtr<Sprite> whole = Sprite::createWithSpriteFrame(frame);
        whole->setAnchorPoint(Vec2(0, 0));
        whole->setScale(size.width / r.size.width, size.height / r.size.height);
        root->addChild(whole);
        return root;
    }
    // A third of the shorter side holds the rounded corners; never more than half the box.
    const float inset = std::min({r.size.width, r.size.height}) / 3;
    // In a box 16 high an inset of 10 shrinks to 8, so opposite corners meet instead of
    // overlapping.
    const float cap = std::min({inset, size.width / 2, size.height / 2});
    // A picture 60 by 30 has an inset of 10 and is cut at x = 0, 10, 50, 60. Over a box 200 by 40
    // the pieces land at 0, 10, 190, 200, so the middle column stretches from 40 to 180, a scale
    // of 4.5.
    const float srcX[4] = {0, inset, r.size.width - inset, r.size.width};
    const float srcY[4] = {0, inset, r.size.height - inset, r.size.height};  // from the top
    const float dstX[4] = {0, cap, size.width - cap, size.width};
    const float dstY[4] = {size.height, size.height - cap, cap, 0};  // from the top, in node space
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Rect piece(r.origin.x + srcX[col], r.origin.y + srcY[row], srcX[col + 1] - srcX[col],
                             srcY[row + 1] - srcY[row]);
            const float w = dstX[col + 1] - dstX[col], h = dstY[row] - dstY[row + 1];
            // When the corners use up the whole box, the middle strip has no size and is left out;
            // an empty source piece would also mean dividing by zero below.
            if (piece.size.width <= 0 || piece.size.height <= 0 || w <= 0 || h <= 0) continue;
            RefPtr<Sprite> sprite = Sprite::createWithTexture(RefPtr<Texture>(frame->getTexture()), piece);
            sprite->setAnchorPoint(Vec2(0, 0));
            // Sprites are anchored at the lower left, hence the lower edge of the row, dstY[row +
            // 1].
            sprite->setPosition(Vec2(dstX[col], dstY[row + 1]));
            sprite->setScale(w / piece.size.width, h / piece.size.height);
            root->addChild(sprite);
        }
    return root;
}

RefPtr<EditBox> makeSupportField(const DEF_EDIT_FIELD& place, int maxLength, EditBox::InputMode mode,
                                 EditBoxDelegate* delegate) {
    RefPtr<EditBox> field = EditBox::create(place.size, makeNineSlice("orange_edit.png", place.size));
    // The anchor in the middle makes place.position the centre of the box.
    field->setAnchorPoint(Vec2(0.5f, 0.5f));
    field->setPosition(place.position);
    field->setInputMode(mode);
    field->setMaxLength(maxLength);
    field->setReturnType(EditBox::ReturnType::Done);
    field->setPlaceholder("");
    field->setFont("Arial", place.fontSize);
    field->setFontColor(kTextColor);
    field->setPlaceholderFontColor(kPlaceholderColor);
    field->setDelegate(delegate);
    return field;
}
