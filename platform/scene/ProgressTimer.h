#pragma once
// A sprite shown in part, by a percentage: a radial sweep around a midpoint, or a bar growing
// from a midpoint. It computes the visible geometry; drawers draw the polygon it reports.
#include <vector>

#include "platform/action/ActionInterval.h"
#include "platform/scene/Sprite.h"

namespace platform {

enum class ProgressTimerType { RADIAL, BAR };

struct ProgressVertex {
    Vec2 position;  // node space
    Vec2 texCoord;  // normalised texture coordinates (0..1, from the texture's top-left corner)
    Vec2 unit;      // position in the unit square of the sprite's picture (0..1, y up)
};

class ProgressTimer : public Node, public PercentageTarget {
public:
    static RefPtr<ProgressTimer> create(RefPtr<Sprite> sprite);

    void setSprite(RefPtr<Sprite> sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(ProgressTimerType type);
    ProgressTimerType getType() const { return type_; }
    // 0 to 100; values outside are clamped.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return percentage_; }
    // Radial: the centre of the sweep; bar: the point the bar grows from (unit coordinates, clamped).
    void setMidpoint(Vec2 midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    // Bar only: how much each axis follows the percentage ((1, 0) grows in width only).
    void setBarChangeRate(Vec2 rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    // Radial only: sweep counter-clockwise instead of clockwise. A bar's direction is its midpoint.
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return reverse_; }

    // --- for drawers ---
    // The visible part as a triangle fan (vertex 0 is the hub); empty when nothing shows. A radial
    // fan starts at the midpoint and runs from 12 o'clock through the passed corners to the end of
    // the sweep; a bar is its four corners from the lower left, counter-clockwise.
    const std::vector<ProgressVertex>& getVertices() const { return vertices_; }
    // Bar only: the visible rectangle in node space.
    Rect getBarRect() const;

    ProgressTimer() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

private:
    void update();
    void updateRadial();
    void updateBar();
    ProgressVertex vertexAt(Vec2 unit) const;

    RefPtr<Sprite> sprite_;
    ProgressTimerType type_ = ProgressTimerType::RADIAL;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
    std::vector<ProgressVertex> vertices_;
};

}  // namespace platform
