#pragma once
// What a desktop window reports to the game, in the engine's terms: the mouse as one finger in
// design coordinates, Escape as the host's back key, and size changes of the drawable area.
#include <functional>

#include "platform/base/Geometry.h"

namespace platform {

class Director;

struct WindowCallbacks {
    // The back key; true when the game's answer is to quit (a host closes the program then).
    std::function<bool()> backPressed;
    // The drawable area now measures this many pixels; called before the view takes the new size.
    std::function<void(int width, int height)> resized;
};

class WindowInput {
public:
    WindowInput(Director& director, WindowCallbacks callbacks);

    // The window measures `points` in mouse coordinates (origin top left, y down).
    void setWindowPoints(Size points) { points_ = points; }
    // Where a mouse position lands in design coordinates, through the view.
    Vec2 toDesign(Vec2 windowPoint) const;
    // The other way: the window point (mouse coordinates) of a design point.
    Vec2 toWindow(Vec2 designPoint) const;

    // A press, drag and release of the (left) button: one touch, a new id for each press.
    void mousePressed(Vec2 windowPoint);
    void mouseMoved(Vec2 windowPoint);
    void mouseReleased(Vec2 windowPoint);
    // The window lost the mouse mid-touch: the touch is cancelled where it last was.
    void cancelTouch();
    bool isTouching() const { return touching_; }

    // The back key; true when the program should quit.
    bool backPressed();
    // The drawable area changed: the host hears of it first (a turn it reports carries this
    // size), then the view's frame and the application's hook follow.
    void drawableResized(int width, int height);

private:
    Director& director_;
    WindowCallbacks callbacks_;
    Size points_;
    bool touching_ = false;
    int touchId_ = 0;
    Vec2 last_;
};

// The time a frame moves the game on: the real time since the previous frame, capped so that a
// stall (a dragged window, a debugger) slows the game down instead of making it leap.
class FrameClock {
public:
    static constexpr double kMaxStep = 0.1;

    explicit FrameClock(double startSeconds) : last_(startSeconds) {}
    // Seconds since the previous call (or the start), between 0 and kMaxStep.
    double step(double nowSeconds);

private:
    double last_;
};

}  // namespace platform
