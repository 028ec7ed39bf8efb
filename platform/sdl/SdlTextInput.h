#pragma once
// SDL's text input for the field that has the text-input focus: SDL's text events run only while
// a field has it (the input method placed beside that field), committed text and the input
// method's composition go to the field, and so do backspace, return, escape and Ctrl+V (paste).
#include "platform/input/TextInput.h"

union SDL_Event;

namespace platform {

class WindowInput;

class SdlTextInput {
public:
    // Follows the focus from now on; `window` maps the field's place to window coordinates.
    explicit SdlTextInput(const WindowInput& window);
    ~SdlTextInput();
    SdlTextInput(const SdlTextInput&) = delete;
    SdlTextInput& operator=(const SdlTextInput&) = delete;

    // True when the event was text or an editing key for the focused field (the window then
    // does nothing more with it).
    bool handle(const SDL_Event& event);

private:
    void focusChanged(TextInputReceiver* focus);

    const WindowInput& window_;
    TextInput::FocusHandler previous_;
};

}  // namespace platform
