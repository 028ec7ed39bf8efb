#pragma once
// A text field on the screen: a box of a given size that shows its text (or, while empty, its
// placeholder) in a system font, clipped to the box. A tap inside begins editing: the box takes
// the text-input focus and a blinking caret follows the text; a tap outside, escape, the return
// key of a single-line box or leaving the scene ends it. Typed text is kept within the maximum
// length in characters; an input method's composition shows underlined after the text until it
// is committed. Single-line text stays on one line and scrolls to keep the caret in view;
// multi-line text wraps at the box width, keeps its line breaks and scrolls up as it grows.
#include <string>

#include "platform/input/TextInput.h"
#include "platform/input/Touch.h"
#include "platform/scene/EditText.h"
#include "platform/scene/Node.h"

namespace platform {

class ClippingRectangleNode;
class EditBox;
class Label;
class LayerColor;

// What a field's owner hears; every call has a do-nothing default.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    // The player changed the text (typing, pasting, deleting); setText does not call it.
    virtual void editBoxTextChanged(EditBox*, const std::string& /*text*/) {}
    // The return key ended the editing of a single-line box (after editBoxEditingDidEnd).
    virtual void editBoxReturn(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
};

class EditBox : public Node, private TextInputReceiver {
public:
    enum class InputMode {
        SingleLine,
        EmailAddress,  // single-line; touch keyboards offer their e-mail layout
        MultiLine,     // return inserts a line break
    };
    // The caption touch keyboards put on their return key; the desktop keyboard has none.
    enum class ReturnType { Default, Done, Send, Search, Go, Next };

    static constexpr float kPadding = 5;            // between the box's edges and its text
    static constexpr double kCaretBlinkSeconds = 0.5;  // the caret shows, then hides, this long

    // A box of `size` design units; `background`, when given, is stretched over the whole box
    // behind the text.
    static RefPtr<EditBox> create(Size size, RefPtr<Node> background = nullptr);
    EditBox();
    ~EditBox() override;

    // --- text ---
    // Replaces the text (cleaned and cut to the maximum length) without telling the delegate;
    // a composition in progress is dropped.
    void setText(const std::string& utf8);
    const std::string& getText() const { return text_.getText(); }
    // The input method's uncommitted composition shown after the text.
    const std::string& getComposition() const { return composition_; }
    // Characters at most (EditText::kNoLimit or less: no limit); longer text is cut now.
    void setMaxLength(int characters);
    int getMaxLength() const { return text_.getMaxLength(); }
    void setInputMode(InputMode mode);
    InputMode getInputMode() const { return mode_; }
    void setReturnType(ReturnType type) { returnType_ = type; }
    ReturnType getReturnType() const { return returnType_; }

    // --- look ---
    void setPlaceholder(const std::string& utf8);
    const std::string& getPlaceholder() const { return placeholder_; }
    // The system font of the text and the placeholder, `size` pixels high.
    void setFont(const std::string& fontName, float size);
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    // The text's colour, which the caret and the composition's underline share.
    void setFontColor(Color4B color);
    const Color4B& getFontColor() const { return fontColor_; }
    void setPlaceholderFontColor(Color4B color);
    const Color4B& getPlaceholderFontColor() const { return placeholderColor_; }
    void setContentSize(Size size) override;

    // --- editing ---
    // Not owned; it must outlive the box or be replaced by nullptr first.
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }
    // Takes the text-input focus, as a tap inside does; false when the box is not shown.
    bool beginEditing();
    // Gives the focus up (nothing when not editing).
    void endEditing();
    bool isEditing() const { return editing_; }

    // --- for tests and drawers ---
    // The children that show the box, in its own space.
    const Label* getTextLabel() const { return textLabel_.get(); }
    const Label* getPlaceholderLabel() const { return placeholderLabel_.get(); }
    // Its visibility blinks while editing; its position follows the end of the text.
    const LayerColor* getCaret() const { return caret_.get(); }
    // The line under the composition, on the composition's last line (hidden without one).
    const LayerColor* getCompositionUnderline() const { return underline_.get(); }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch*, Event*) {}
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch*, Event*) {}

private:
    // TextInputReceiver
    void insertText(const std::string& text) override;
    void setComposition(const std::string& text) override;
    void deleteBackward() override;
    void pressReturn() override;
    void focusLost() override;
    Rect getInputRect() const override;

    bool containsTouch(const Touch& touch) const;
    // False (and the editing ends) when the box is no longer on the screen to show what is typed.
    bool canTakeInput();
    void finishEditing(bool returnPressed);
    void textChanged();
    void restartCaretBlink();
    // Places the labels, the caret and the underline after any change.
    void relayout();
    void placeUnderline(float labelLeft, float labelBottom);

    EditText text_;
    std::string composition_;
    std::string placeholder_;
    InputMode mode_ = InputMode::SingleLine;
    ReturnType returnType_ = ReturnType::Default;
    std::string fontName_ = "Arial";
    float fontSize_ = 20;
    Color4B fontColor_{255, 255, 255, 255};
    Color4B placeholderColor_{128, 128, 128, 255};
    EditBoxDelegate* delegate_ = nullptr;
    bool editing_ = false;
    bool listening_ = false;

    RefPtr<Node> background_;
    RefPtr<ClippingRectangleNode> clip_;
    RefPtr<Node> content_;  // moved to scroll the text
    RefPtr<Label> textLabel_, placeholderLabel_;
    RefPtr<LayerColor> caret_, underline_;
};

}  // namespace platform
