#pragma once
// The drawing surface: its frame size in pixels, the design resolution the game lays out in, and
// the mapping between window pixels (origin top left, y down) and design units (origin lower left).
#include <string>

#include "platform/base/Geometry.h"

namespace platform {

enum class ResolutionPolicy {
    ExactFit,  // the design area is stretched over the whole frame
    ShowAll,   // the whole design area is visible, scaled evenly, with borders
};

class View {
public:
    explicit View(std::string title = "", Size frameSize = Size(480, 320));

    const std::string& getTitle() const { return title_; }
    void setFrameSize(Size s);
    const Size& getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design area lies in the frame, in pixels (origin lower left).
    const Rect& getViewPortRect() const { return viewport_; }
    // The part of the design area that can be seen.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    Vec2 windowToDesign(Vec2 windowPixel) const;
    Vec2 designToWindow(Vec2 design) const;

private:
    void update();

    std::string title_;
    Size frame_;
    Size design_;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    float scaleX_ = 1, scaleY_ = 1;
    Rect viewport_;
};

}  // namespace platform
