/*
 * Derives two scales and a centred viewport from the frame and design sizes, and converts points
 * between window and design with them. The setters store their input and then call update(), on
 * which both conversions depend.
 */
#include "platform/system/View.h"

#include <algorithm>

namespace platform {

View::View(std::string title, Size frameSize) : title_(std::move(title)), frame_(frameSize), design_(frameSize) {
    update();
}

void View::setFrameSize(Size s) {
    frame_ = s;
    update();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // update() divides by these sizes, so a zero or negative one leaves the old design in place.
    if (width <= 0 || height <= 0) return;
    design_ = Size(width, height);
    policy_ = policy;
    update();
}

void View::update() {
    if (design_.width <= 0 || design_.height <= 0) return;
    scaleX_ = frame_.width / design_.width;
    scaleY_ = frame_.height / design_.height;
    if (policy_ == ResolutionPolicy::ShowAll) scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
    float w = design_.width * scaleX_, h = design_.height * scaleY_;
    // A 480x320 frame showing a 320x320 design under ShowAll has scales 1.5 and 1, takes 1, and
    // gets borders of 80 left and right.
    viewport_ = Rect((frame_.width - w) / 2, (frame_.height - h) / 2, w, h);
}

Size View::getVisibleSize() const { return design_; }

Vec2 View::getVisibleOrigin() const { return Vec2(0, 0); }

Vec2 View::windowToDesign(Vec2 p) const {
    // The viewport counts y upwards, so y is flipped before its origin is subtracted.
    float yUp = frame_.height - p.y;
    return Vec2((p.x - viewport_.origin.x) / scaleX_, (yUp - viewport_.origin.y) / scaleY_);
}

Vec2 View::designToWindow(Vec2 d) const {
    float x = d.x * scaleX_ + viewport_.origin.x;
    float yUp = d.y * scaleY_ + viewport_.origin.y;
    return Vec2(x, frame_.height - yUp);
}

}  // namespace platform
