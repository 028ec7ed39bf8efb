/*
 * Opens the window in stages, then repeats one frame: waiting events, the director's advance,
 * drawing and presenting. Events go to the text input first, and what it leaves is passed to
 * WindowInput as mouse, back key or size changes. A false from handle() travels up through frame()
 * and ends run(). While the window is minimised the director still advances but nothing is drawn.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cmath>

#include "platform/base/Log.h"
#include "platform/system/Application.h"
#include "platform/system/Director.h"

namespace platform {

namespace {
// The counter's starting point is arbitrary, so only differences between two readings mean
// anything.
double secondsNow() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }
}  // namespace

SdlWindow::SdlWindow(Director& director, WindowCallbacks callbacks)
    : director_(director), input_(director, std::move(callbacks)) {}

std::unique_ptr<SdlWindow> SdlWindow::open(Director& director, WindowCallbacks callbacks) {
    // The object exists before anything is opened, so each early return below lets the destructor
    // undo just the stages that were reached.
    std::unique_ptr<SdlWindow> w(new SdlWindow(director, std::move(callbacks)));
    // Input methods draw their own candidate lists, and long compositions arrive whole.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        KERROR("window: no video (%s); --offscreen renders without a display", SDL_GetError());
        return nullptr;
    }
    // Set only after SDL_InitSubSystem succeeded, because SDL counts these calls and the
    // destructor's quit must match one that worked.
    w->videoStarted_ = true;
    // Without a display SDL falls back to drivers that show nothing; a window nobody can see is
    // no window, unless they were asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
        KERROR("window: no display to show it on; --offscreen renders without one");
        return nullptr;
    }
    // The first click on an inactive window is a touch as well, as on a phone.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    const View& view = director.getOpenGLView();
    const Size frame = view.getFrameSize();
    w->window_ = SDL_CreateWindow(view.getTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  int(std::lround(frame.width)), int(std::lround(frame.height)),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        KERROR("window: cannot open one (%s); --offscreen renders without a display", SDL_GetError());
        return nullptr;
    }
    w->sdl_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
    // Without an accelerated renderer the window still opens, with SDL's software one.
    if (!w->sdl_) w->sdl_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->sdl_) {
        KERROR("window: no renderer (%s)", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    w->rendererName_ = SDL_GetRendererInfo(w->sdl_, &info) == 0 ? info.name : "unknown";
    w->renderer_ = std::make_unique<SdlRenderer>(w->sdl_);
    // From here the mouse scale rests on the size SDL really gave the window, not on the view's
    // frame that WindowInput started with.
    w->syncSize();
    w->textInput_ = std::make_unique<SdlTextInput>(w->input_);
    const Size drawable = w->getDrawableSize();
    // The window was created in screen units, but the view works in pixels. On a display with two
    // pixels per unit, an 800 x 600 window gives a 1600 x 1200 frame here. The view is set
    // directly, so opening does not trigger the resize callbacks.
    director.getOpenGLView().setFrameSize(drawable);
    KLOG("window \"%s\": %.0f x %.0f pixels, %s renderer, video driver %s", view.getTitle().c_str(), drawable.width,
         drawable.height, w->rendererName_.c_str(), SDL_GetCurrentVideoDriver());
    return w;
}

SdlWindow::~SdlWindow() {
    // The order matters: the text input refers to input_, the renderer's objects need the SDL
    // renderer, and that needs the window. Video is shut down last.
    textInput_.reset();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlWindow::getTitle() const { return SDL_GetWindowTitle(window_); }

Size SdlWindow::getDrawableSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return Size(float(w), float(h));
}

void SdlWindow::syncSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    input_.setWindowPoints(Size(float(w), float(h)));
}

// `stop` may be null; otherwise it is read before each frame, so a signal handler can end the loop
// by setting it. The interval is read once, so a later change on the director does not alter the
// pace of a running loop.
void SdlWindow::run(const volatile std::sig_atomic_t* stop) {
    const double interval = director_.getAnimationInterval() > 0 ? director_.getAnimationInterval() : 1.0 / 60;
    FrameClock clock(secondsNow());
    double next = secondsNow();
    while (!(stop && *stop)) {
        if (!frame(clock.step(secondsNow()))) break;
        // Deadlines are added up rather than measured from now, so small delays do not accumulate.
        // With an interval of 1/60 and a deadline moved from 10.000 to 10.0167, a frame done at
        // 10.005 sleeps 11 ms (the fraction is cut); one done at 10.050 moves the deadline to
        // 10.050 and does not sleep.
        next += interval;
        const double now = secondsNow();
        if (next < now) next = now;  // a late frame does not make the next ones rush
        else SDL_Delay(Uint32((next - now) * 1000));
    }
}

bool SdlWindow::frame(double seconds) {
    SDL_Event event;
    // The queue is emptied before the game advances, so input counts in this frame. A request to
    // close returns at once, with no further advance or drawing.
    while (SDL_PollEvent(&event))
        if (!handle(event)) return false;
    director_.advance(seconds);
    if (!background_) {
        renderer_->drawFrame(director_);
        SDL_RenderPresent(sdl_);
    }
    return true;
}

bool SdlWindow::handle(const SDL_Event& e) {
    // The focused field comes first, so that an escape it consumes does not also act as the back
    // key.
    if (textInput_ && textInput_->handle(e)) return true;
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_KEYDOWN:
        // Key repeats are left out, so holding the key down asks the game only once.
        if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat && input_.backPressed())
            return false;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) input_.mousePressed(Vec2(float(e.button.x), float(e.button.y)));
        break;
    case SDL_MOUSEMOTION:
        input_.mouseMoved(Vec2(float(e.motion.x), float(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) input_.mouseReleased(Vec2(float(e.button.x), float(e.button.y)));
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // The window's size in mouse units is updated first, so callbacks that convert
            // positions during the resize already use it.
            syncSize();
            const Size d = getDrawableSize();
            input_.drawableResized(int(d.width), int(d.height));
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The button's release may go to another window, so the touch is ended now.
            input_.cancelTouch();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            setBackground(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            setBackground(false);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return true;
}

void SdlWindow::setBackground(bool background) {
    // Repeated events for the same state notify the application once. The flag changes even when
    // there is no application, since frame() uses it to skip drawing.
    if (background == background_) return;
    background_ = background;
    Application* app = Application::getInstance();
    if (!app) return;
    if (background) app->applicationDidEnterBackground();
    else app->applicationWillEnterForeground();
}

}  // namespace platform
