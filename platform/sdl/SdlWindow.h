#pragma once
// The desktop window: titled with the view's title and as large as its frame, it runs the frame
// loop at the director's animation interval, turns mouse and keys into touches and the back key,
// typing into the focused text field, reports size changes, and draws every frame with the SDL renderer. Minimising it sends the
// application to the background; restoring it brings it back.
#include <csignal>
#include <memory>
#include <string>

#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextInput.h"
#include "platform/sdl/WindowInput.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class SdlWindow {
public:
    // Opens the window for `director`'s view; nullptr (with the reason in the log) when no window
    // can be opened (no display, no video driver). The view's frame takes the drawable size.
    static std::unique_ptr<SdlWindow> open(Director& director, WindowCallbacks callbacks);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Runs frames until the window is closed, the back key asks to quit or `*stop` turns non-zero.
    void run(const volatile std::sig_atomic_t* stop);
    // One frame: handles the waiting events, moves the game on by `seconds`, draws and shows the
    // result. False once the window is to close.
    bool frame(double seconds);

    std::string getTitle() const;
    // The drawable area in pixels.
    Size getDrawableSize() const;
    const char* getRendererName() const { return rendererName_.c_str(); }

private:
    SdlWindow(Director& director, WindowCallbacks callbacks);
    // False when the event asks the window to close.
    bool handle(const SDL_Event& event);
    void syncSize();
    void setBackground(bool background);

    Director& director_;
    WindowInput input_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlTextInput> textInput_;
    std::string rendererName_;
    bool background_ = false;
    bool videoStarted_ = false;
};

}  // namespace platform
