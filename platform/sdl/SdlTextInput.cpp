/*
 * SDL's text, composition and editing key events are passed to the shared TextInput, which deals
 * with the focused field. A focus handler installed for the lifetime of the object turns SDL text
 * input on and off and tells SDL where the field lies.
 */
#include "platform/sdl/SdlTextInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/input/TextInput.h"
#include "platform/sdl/WindowInput.h"

namespace platform {

SdlTextInput::SdlTextInput(const WindowInput& window) : window_(window) {
    TextInput& input = TextInput::getInstance();
    // The handler holds this object's address, so the destructor has to put the former one back.
    previous_ = input.setFocusHandler([this](TextInputReceiver* focus) { focusChanged(focus); });
    // SDL starts with text input on; it stays off until a field takes the focus.
    focusChanged(input.getFocus());
}

SdlTextInput::~SdlTextInput() {
    TextInput::getInstance().setFocusHandler(std::move(previous_));
    SDL_StopTextInput();
}

void SdlTextInput::focusChanged(TextInputReceiver* focus) {
    if (!focus) {
        SDL_StopTextInput();
        return;
    }
    const Rect r = focus->getInputRect();
    const Vec2 a = window_.toWindow(Vec2(r.getMinX(), r.getMaxY())), b = window_.toWindow(Vec2(r.getMaxX(), r.getMinY()));
    // Taking the smaller corner and absolute differences gives a proper rectangle whichever way
    // the window mapping turns y.
    SDL_Rect area{int(std::floor(std::min(a.x, b.x))), int(std::floor(std::min(a.y, b.y))),
                  int(std::ceil(std::fabs(b.x - a.x))), int(std::ceil(std::fabs(b.y - a.y)))};
    SDL_SetTextInputRect(&area);
    // When focus moves between two fields, input is already on and only the rectangle changes.
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

bool SdlTextInput::handle(const SDL_Event& e) {
    TextInput& input = TextInput::getInstance();
    switch (e.type) {
    case SDL_TEXTINPUT:
        return input.insertText(e.text.text);
    case SDL_TEXTEDITING:
        return input.setComposition(e.edit.text);
    case SDL_TEXTEDITING_EXT: {
        const bool taken = input.setComposition(e.editExt.text ? e.editExt.text : "");
        // The receiver of this event owns its text, so it is freed once the composition has been
        // passed on.
        SDL_free(e.editExt.text);
        return taken;
    }
    case SDL_KEYDOWN:
        if (!input.getFocus()) return false;
        switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE:
            return input.deleteBackward();
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return input.pressReturn();
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return input.cancel();
        case SDLK_v:
            // A plain v is left alone here, since its character arrives as SDL_TEXTINPUT.
            if (!(e.key.keysym.mod & KMOD_CTRL)) return false;
            if (char* pasted = SDL_GetClipboardText()) {
                input.insertText(pasted);
                SDL_free(pasted);
            }
            // Ctrl+V counts as handled even when nothing was pasted.
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

}  // namespace platform
