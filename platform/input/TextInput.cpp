/*
 * Routes typed text to the single receiver that has the focus and tells the backend's handler of
 * each change. The receiver is held as a plain pointer, so a field must give up the focus before
 * it is destroyed.
 */
#include "platform/input/TextInput.h"

namespace platform {

TextInput& TextInput::getInstance() {
    static TextInput instance;
    return instance;
}

void TextInput::changeFocus(TextInputReceiver* receiver) {
    focus_ = receiver;
    if (handler_) handler_(receiver);
}

void TextInput::setFocus(TextInputReceiver* receiver) {
    // Taking the focus again is no change: neither the handler nor the field hears of it.
    if (receiver == focus_) return;
    TextInputReceiver* previous = focus_;
    // The focus moves first, so that the previous field's goodbye may look at the new one.
    changeFocus(receiver);
    if (previous) previous->focusLost();
}

void TextInput::releaseFocus(TextInputReceiver* receiver) {
    if (receiver && receiver == focus_) changeFocus(nullptr);
}

TextInput::FocusHandler TextInput::setFocusHandler(FocusHandler handler) {
    // After the swap the parameter holds the old handler. The new one is not told of a focus that
    // already stands.
    std::swap(handler, handler_);
    return handler;
}

bool TextInput::insertText(const std::string& text) {
    if (!focus_) return false;
    focus_->insertText(text);
    return true;
}

bool TextInput::setComposition(const std::string& text) {
    if (!focus_) return false;
    focus_->setComposition(text);
    return true;
}

bool TextInput::deleteBackward() {
    if (!focus_) return false;
    focus_->deleteBackward();
    return true;
}

bool TextInput::pressReturn() {
    if (!focus_) return false;
    focus_->pressReturn();
    return true;
}

bool TextInput::cancel() {
    if (!focus_) return false;
    // Kept aside because changeFocus clears focus_ before the goodbye.
    TextInputReceiver* previous = focus_;
    changeFocus(nullptr);
    previous->focusLost();
    return true;
}

}  // namespace platform
