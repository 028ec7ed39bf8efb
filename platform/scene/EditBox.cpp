/*
 * Runs an editable text field as a small tree of nodes: a clip node holds a content node, which
 * carries the text, placeholder, caret and underline and is shifted to scroll them together.
 * Touches or beginEditing take the input focus; the receiver methods then change the committed
 * text or the composition, and relayout places everything again from that state. Every way of
 * ending goes through finishEditing, so the focus, caret and delegate calls stay in step. Whatever
 * changes the text, font, size or editing state has to call relayout afterwards, because nothing
 * is laid out lazily.
 */
#include "platform/scene/EditBox.h"

#include <algorithm>
#include <cmath>

#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/action/ActionInterval.h"
#include "platform/base/Log.h"
#include "platform/scene/ClippingRectangleNode.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SystemFont.h"

namespace platform {

namespace {
constexpr int kCaretBlinkTag = 1;  // the blink's action on the caret

// The layer takes its colour and its alpha separately, so the alpha goes in as opacity.
void paint(LayerColor& layer, Color4B c) {
    layer.setColor(Color3B{c.r, c.g, c.b});
    layer.setOpacity(c.a);
}
}  // namespace

RefPtr<EditBox> EditBox::create(Size size, RefPtr<Node> background) {
    RefPtr<EditBox> box = makeRef<EditBox>();
    if (background) {
        box->background_ = background;
        // Placed by its centre, whatever kind of node it is (layers go by their corner).
        background->setIgnoreAnchorPointForPosition(false);
        background->setAnchorPoint(Vec2(0.5f, 0.5f));
        box->addChild(background, -1);
    }
    // Set after the background is in place, because this call runs the relayout that stretches it.
    box->setContentSize(size);
    return box;
}

EditBox::EditBox() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    clip_ = ClippingRectangleNode::create();
    addChild(clip_);
    content_ = Node::create();
    clip_->addChild(content_);
    textLabel_ = Label::createWithSystemFont("", fontName_, fontSize_);
    placeholderLabel_ = Label::createWithSystemFont("", fontName_, fontSize_);
    for (Label* l : {textLabel_.get(), placeholderLabel_.get()}) {
        // Anchored at the top-left corner, so that added lines grow downwards from a fixed top.
        l->setAnchorPoint(Vec2(0, 1));
        content_->addChild(RefPtr<Node>(l));
    }
    textLabel_->setTextColor(fontColor_);
    placeholderLabel_->setTextColor(placeholderColor_);
    caret_ = LayerColor::create(fontColor_);
    caret_->setVisible(false);
    content_->addChild(caret_, 1);
    underline_ = LayerColor::create(fontColor_);
    underline_->setVisible(false);
    content_->addChild(underline_, 1);
    relayout();
}

// Releases the focus directly: finishEditing would make a RefPtr to an object already being
// destroyed and call the delegate with it.
EditBox::~EditBox() { TextInput::getInstance().releaseFocus(this); }

// --- text ---

void EditBox::setText(const std::string& utf8) {
    text_.setText(utf8);
    composition_.clear();
    relayout();
}

void EditBox::setMaxLength(int characters) {
    text_.setMaxLength(characters);
    relayout();
}

void EditBox::setInputMode(InputMode mode) {
    mode_ = mode;
    text_.setMultiLine(mode == InputMode::MultiLine);
    // Cleaned after text_ has learned the new mode, so the pending composition follows the same
    // rules as the text.
    composition_ = encodeUtf8(text_.clean(composition_));
    relayout();
}

// --- look ---

void EditBox::setPlaceholder(const std::string& utf8) {
    placeholder_ = encodeUtf8(text_.clean(utf8));
    relayout();
}

void EditBox::setFont(const std::string& fontName, float size) {
    fontName_ = fontName;
    fontSize_ = size;
    for (Label* l : {textLabel_.get(), placeholderLabel_.get()}) {
        l->setSystemFontSize(size);
        l->setSystemFontName(fontName);
    }
    relayout();
}

void EditBox::setFontColor(Color4B color) {
    fontColor_ = color;
    textLabel_->setTextColor(color);
    paint(*caret_, color);
    paint(*underline_, color);
}

void EditBox::setPlaceholderFontColor(Color4B color) {
    placeholderColor_ = color;
    placeholderLabel_->setTextColor(color);
}

// Negative sizes become 0. The override exists so that each resize also rearranges the children.
void EditBox::setContentSize(Size size) {
    Node::setContentSize(Size(std::max(0.f, size.width), std::max(0.f, size.height)));
    relayout();
}

// --- editing ---

bool EditBox::beginEditing() {
    if (editing_) return true;
    if (!isRunning() || !isVisibleInTree()) {
        KWARN("edit box: editing cannot begin while the box is not shown");
        return false;
    }
    RefPtr<EditBox> keep(this);  // the delegate may take the box away
    // Set before relayout and restartCaretBlink, which both read it to decide on scrolling and on
    // showing the caret.
    editing_ = true;
    TextInput::getInstance().setFocus(this);
    relayout();
    restartCaretBlink();
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
    return true;
}

void EditBox::endEditing() { finishEditing(false); }

void EditBox::finishEditing(bool returnPressed) {
    if (!editing_) return;
    RefPtr<EditBox> keep(this);
    // Cleared first, so that a focusLost or endEditing arriving from the calls below returns at
    // once and the delegate hears of the end only once.
    editing_ = false;
    TextInput::getInstance().releaseFocus(this);
    composition_.clear();
    restartCaretBlink();  // stops and hides it
    relayout();
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
    // Reads delegate_ again, since the handler just called may have replaced it or set it to
    // nullptr.
    if (returnPressed && delegate_) delegate_->editBoxReturn(this);
}

void EditBox::focusLost() { finishEditing(false); }

void EditBox::onExit() {
    // Ends the editing before the base class does its exit work; an uncommitted composition is
    // dropped.
    endEditing();
    Node::onExit();
}

void EditBox::cleanup() {
    Node::cleanup();
    listening_ = false;  // the listener went with the cleanup
}

void EditBox::onEnter() {
    Node::onEnter();
    // A box that enters again keeps the listener it registered the first time.
    if (listening_) return;
    listening_ = true;
    addTouchListener(makeTouchListener(this, true));
}

bool EditBox::containsTouch(const Touch& touch) const {
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(touch.getLocation()));
}

bool EditBox::onTouchBegan(Touch* touch, Event*) {
    if (!isVisibleInTree()) return false;
    if (containsTouch(*touch)) return true;
    endEditing();  // a tap elsewhere ends the editing and goes on to whatever is there
    return false;
}

// Editing begins on release, and only if the finger is still inside, so a drag that leaves the box
// does nothing.
void EditBox::onTouchEnded(Touch* touch, Event*) {
    if (containsTouch(*touch)) beginEditing();
}

// Hiding the box or a parent does not itself end the editing, so each input call checks here
// first.
bool EditBox::canTakeInput() {
    if (!editing_) return false;
    if (isRunning() && isVisibleInTree()) return true;
    endEditing();
    return false;
}

void EditBox::insertText(const std::string& text) {
    if (!canTakeInput()) return;
    const bool hadComposition = !composition_.empty();
    composition_.clear();
    const bool changed = text_.insert(text);
    // A pending composition has to vanish even when nothing was inserted, for example because the
    // text is already full; the delegate hears only of real changes.
    if (changed || hadComposition) relayout();
    if (changed) textChanged();
}

void EditBox::setComposition(const std::string& text) {
    if (!canTakeInput()) return;
    const std::string cleaned = encodeUtf8(text_.clean(text));
    if (cleaned == composition_) return;
    composition_ = cleaned;
    relayout();
    restartCaretBlink();
}

void EditBox::deleteBackward() {
    if (!canTakeInput() || !text_.deleteBackward()) return;
    relayout();
    textChanged();
}

void EditBox::pressReturn() {
    if (!canTakeInput()) return;
    if (mode_ == InputMode::MultiLine) return insertText("\n");
    finishEditing(true);
}

void EditBox::textChanged() {
    restartCaretBlink();
    if (!delegate_) return;
    RefPtr<EditBox> keep(this);
    delegate_->editBoxTextChanged(this, getText());
}

Rect EditBox::getInputRect() const {
    const Size& size = getContentSize();
    return getNodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

// --- showing it ---

void EditBox::restartCaretBlink() {
    // The old blink is stopped first, so that blinks never pile up, and the caret is shown again
    // in case it was stopped while hidden. Restarting at each change keeps it solid while typing.
    caret_->stopAllActionsByTag(kCaretBlinkTag);
    caret_->setVisible(editing_);
    if (!editing_) return;
    RefPtr<Action> blink = RepeatForever::create(Sequence::create(
        {DelayTime::create(kCaretBlinkSeconds), Hide::create(), DelayTime::create(kCaretBlinkSeconds), Show::create()}));
    blink->setTag(kCaretBlinkTag);
    caret_->runAction(blink);
}

void EditBox::relayout() {
    const Size& size = getContentSize();
    if (background_) {
        const Size& own = background_->getContentSize();
        background_->setPosition(size.width / 2, size.height / 2);
        // Scales from the background's own size: one 50 wide in a box 200 wide gets 4. A zero size
        // keeps scale 1 and avoids a division by zero.
        background_->setScale(own.width > 0 ? size.width / own.width : 1, own.height > 0 ? size.height / own.height : 1);
    }
    const bool multiLine = mode_ == InputMode::MultiLine;
    const float pad = kPadding;
    const float innerW = std::max(0.f, size.width - 2 * pad);
    const float innerH = std::max(0.f, size.height - 2 * pad);
    // A single line may use the whole height, so that tall letters in a low box stay whole.
    clip_->setClippingRegion(multiLine ? Rect(pad, pad, innerW, innerH) : Rect(pad, 0, innerW, size.height));

    const Font* font = textLabel_->getFont();
    const float lineH = font ? font->getLineHeight() : fontSize_;
    // Centres a single line: with height 40 and line height 24 the top is at 32, leaving 8 above
    // and below.
    const float top = multiLine ? size.height - pad : (size.height + lineH) / 2;
    const std::string shown = getText() + composition_;
    for (Label* l : {textLabel_.get(), placeholderLabel_.get()}) {
        // A single line passes 0 to stay unwrapped, so a very narrow multi-line box passes at
        // least 1.
        l->setMaxLineWidth(multiLine ? std::max(1.f, innerW) : 0);
        l->setPosition(pad, top);
    }
    textLabel_->setString(shown);
    placeholderLabel_->setString(placeholder_);
    // Tests the text together with the composition, so the placeholder goes away as soon as
    // composing starts.
    placeholderLabel_->setVisible(shown.empty());

    // The caret stands at the pen's end, as high as a line.
    const float labelBottom = top - textLabel_->getContentSize().height;
    const Vec2 end = textLabel_->getTextEnd();
    const float caretW = std::max(1.f, std::round(fontSize_ / 12));
    float caretX = pad + end.x;
    const float caretY = labelBottom + end.y - lineH;
    caret_->setContentSize(Size(caretW, lineH));
    // While editing, the text scrolls to keep the caret in view; otherwise its beginning shows.
    Vec2 scroll;
    if (multiLine) {
        caretX = std::min(caretX, pad + std::max(0.f, innerW - caretW));  // blanks past the edge
        if (editing_) scroll.y = std::max(0.f, pad - caretY);
    } else if (editing_) {
        // In a box 100 wide with padding 5, a caret 2 wide at x 125 ends 32 past the inner edge at
        // 95, so the content moves by -32 and the caret shows at 93.
        scroll.x = -std::max(0.f, caretX + caretW - (pad + innerW));
    }
    caret_->setPosition(caretX, caretY);
    content_->setPosition(scroll);
    placeUnderline(pad, labelBottom);
}

// Underlines the composition by finding its glyphs in the laid-out text label, so it has to run
// after that label has its new string.
void EditBox::placeUnderline(float labelLeft, float labelBottom) {
    underline_->setVisible(false);
    if (composition_.empty()) return;
    const size_t committed = size_t(text_.getLength());
    int line = -1;
    float x0 = 0, x1 = 0;
    for (const PlacedGlyph& g : textLabel_->getGlyphs()) {
        // Glyph indices count characters of the whole shown string: with 3 committed characters,
        // the composition starts at index 3.
        if (g.index < committed) continue;
        // Taking the offset off gives the pen position, so the underline spans full advances
        // rather than the glyph pictures.
        const float left = g.position.x - g.metrics.xOffset, right = left + g.metrics.advance;
        // A glyph on a new line restarts the extent, which leaves only the composition's last line
        // underlined.
        if (g.line != line) line = g.line, x0 = left, x1 = right;
        else x0 = std::min(x0, left), x1 = std::max(x1, right);
    }
    if (line < 0) return;  // only blanks
    const Font* font = textLabel_->getFont();
    const float lineH = font->getLineHeight();
    const auto* system = dynamic_cast<const SystemFont*>(font);
    // Fonts other than system fonts give no ascender here, so 0.8 of the line height stands in for
    // it.
    const float ascender = system ? system->getAscender() : lineH * 0.8f;
    const float lineTop = labelBottom + textLabel_->getContentSize().height - float(line) * lineH;
    const float thickness = std::max(1.f, std::round(fontSize_ / 16));
    underline_->setContentSize(Size(x1 - x0, thickness));
    // Two thicknesses below the baseline leave a gap of one between the baseline and the
    // underline's top.
    underline_->setPosition(labelLeft + x0, lineTop - ascender - 2 * thickness);
    underline_->setVisible(true);
}

}  // namespace platform
