/*
 * Converts between mouse and design coordinates and turns the left button into a single touch
 * whose id and last position are kept between calls. Moves and releases count only while a touch
 * is open, so each one that begins is followed by at most one end or cancel.
 */
#include "platform/sdl/WindowInput.h"

#include <algorithm>

#include "platform/system/Application.h"
#include "platform/system/Director.h"

namespace platform {

WindowInput::WindowInput(Director& director, WindowCallbacks callbacks)
    : director_(director), callbacks_(std::move(callbacks)), points_(director.getOpenGLView().getFrameSize()) {}

Vec2 WindowInput::toDesign(Vec2 p) const {
    const View& view = director_.getOpenGLView();
    const Size frame = view.getFrameSize();
    // Mouse units may differ from pixels (high-density screens) and the view's frame from the
    // window while the game catches up with a resize: the frame always covers the window.
    const float kx = points_.width > 0 ? frame.width / points_.width : 1;
    const float ky = points_.height > 0 ? frame.height / points_.height : 1;
    // With an 800 x 600 window and a 1600 x 1200 frame, the mouse at (400, 300) is pixel (800,
    // 600) for the view. A side of zero leaves the factor at 1 instead of dividing by it.
    return view.windowToDesign(Vec2(p.x * kx, p.y * ky));
}

Vec2 WindowInput::toWindow(Vec2 d) const {
    const View& view = director_.getOpenGLView();
    const Size frame = view.getFrameSize();
    const Vec2 pixel = view.designToWindow(d);
    const float kx = frame.width > 0 ? points_.width / frame.width : 1;
    const float ky = frame.height > 0 ? points_.height / frame.height : 1;
    return Vec2(pixel.x * kx, pixel.y * ky);
}

void WindowInput::mousePressed(Vec2 p) {
    // A second press without a release cancels the old touch first, so no id is left open.
    if (touching_) cancelTouch();
    touching_ = true;
    last_ = toDesign(p);
    director_.touchBegan(++touchId_, last_);
}

void WindowInput::mouseMoved(Vec2 p) {
    if (!touching_) return;
    last_ = toDesign(p);
    director_.touchMoved(touchId_, last_);
}

void WindowInput::mouseReleased(Vec2 p) {
    if (!touching_) return;
    touching_ = false;
    last_ = toDesign(p);
    director_.touchEnded(touchId_, last_);
}

void WindowInput::cancelTouch() {
    if (!touching_) return;
    // Cleared before the dispatcher is called, so a handler that calls back in finds no touch to
    // cancel again.
    touching_ = false;
    director_.getTouchDispatcher().touchCancelled(touchId_, last_);
}

bool WindowInput::backPressed() { return callbacks_.backPressed && callbacks_.backPressed(); }

void WindowInput::drawableResized(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (callbacks_.resized) callbacks_.resized(width, height);
    director_.getOpenGLView().setFrameSize(Size(float(width), float(height)));
    if (Application* app = Application::getInstance()) app->applicationScreenSizeChanged(width, height);
}

double FrameClock::step(double now) {
    // A stall of 2.5 s gives 0.1 and the rest is dropped. Time running backwards gives 0, and
    // last_ stays at the latest reading: 10, 9, 10.05 yields 0 and then 0.05, so no time is
    // counted twice.
    const double dt = std::clamp(now - last_, 0.0, kMaxStep);
    last_ = std::max(last_, now);
    return dt;
}

}  // namespace platform
