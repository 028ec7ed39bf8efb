#pragma once
// Text entry: the keyboard (and an input method's composition) goes to the one field that has
// the focus. A field takes the focus when the player starts editing it; the backend turns its
// text input on while some field has it and feeds it what the player types. Tests call the
// feeding operations directly.
#include <functional>
#include <string>

#include "platform/base/Geometry.h"

namespace platform {

// What a field that takes text answers.
class TextInputReceiver {
public:
    virtual ~TextInputReceiver() = default;
    // Committed text (typed, pasted or chosen in the input method), UTF-8 as the backend got it.
    virtual void insertText(const std::string& text) = 0;
    // The input method's composition in progress, "" when there is none: shown, not yet text.
    virtual void setComposition(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    virtual void pressReturn() = 0;
    // The focus went elsewhere (another field took it, or escape was pressed).
    virtual void focusLost() = 0;
    // Where the field is, in design coordinates; an input method shows its candidates beside it.
    virtual Rect getInputRect() const = 0;
};

class TextInput {
public:
    // Told each time the focus changes hands, with the new receiver or nullptr.
    using FocusHandler = std::function<void(TextInputReceiver* focus)>;

    static TextInput& getInstance();

    // Gives the focus to `receiver`; the one that had it hears focusLost.
    void setFocus(TextInputReceiver* receiver);
    // Takes the focus from `receiver` if it has it, without telling it.
    void releaseFocus(TextInputReceiver* receiver);
    TextInputReceiver* getFocus() const { return focus_; }
    // The backend's handler (one at a time); returns the previous one.
    FocusHandler setFocusHandler(FocusHandler handler);

    // --- what the player types; each is false when no field has the focus ---
    bool insertText(const std::string& text);
    bool setComposition(const std::string& text);
    bool deleteBackward();
    bool pressReturn();
    // Escape: the focused field loses the focus (and the key means nothing more).
    bool cancel();

private:
    void changeFocus(TextInputReceiver* receiver);

    TextInputReceiver* focus_ = nullptr;
    FocusHandler handler_;
};

}  // namespace platform
