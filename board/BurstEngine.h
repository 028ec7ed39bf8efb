#pragma once
// The bursts and point labels of the move engine, as the goals use them: a target leaving at the
// end line, the leftover bonus firing its specials, and the points of a collection. The scene
// holds the engine without owning it; without one these steps are refused with a log line.
#include "platform/base/Geometry.h"

class GameScene;
class GObject;

class BurstEngine {
public:
    virtual ~BurstEngine() = default;
    // The burst of a target that leaves the board at the end line (GObject::startTargetBoom).
    virtual void startTargetBoom(GameScene& scene, GObject& target) = 0;
    // An object's burst (GObject::startBoom); true when the object leaves the board.
    virtual bool startBoom(GameScene& scene, GObject& object, bool pop, bool merge, platform::Vec2 offset,
                           double delay, bool hitAround) = 0;
    // A special object's effect in `colour` (GObject::startSpecialBoom).
    virtual void startSpecialBoom(GameScene& scene, GObject& object, int colour, double delay) = 0;
    // A point label worth `value` times the wave count at `position` in the board node
    // (GameScene::startPointAnim); it adds the points through GameScene::addPoint.
    virtual void startPointAnim(GameScene& scene, platform::Vec2 position, int value, int colour, double delay,
                                bool unique) = 0;
};
