#pragma once
// Delivers touches to one-by-one listeners in scene-graph order: the node drawn on top is asked
// first. A listener whose node is not running or not visible is not asked.
#include <unordered_map>
#include <vector>

#include "platform/input/Touch.h"

namespace platform {

class Scene;

class TouchDispatcher {
public:
    void addListener(RefPtr<EventListenerTouchOneByOne> listener, Node* node);
    void removeListener(EventListenerTouchOneByOne* listener);
    void removeListenersForNode(const Node* node);
    size_t listenerCount() const;

    // Feed one touch of the running scene. While `enabled` is false (during a scene transition),
    // new touches are ignored.
    void touchBegan(Scene* scene, int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void setEnabled(bool enabled) { enabled_ = enabled; }

private:
    struct Claimed {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> listeners;
    };
    enum class Phase { Moved, Ended, Cancelled };
    void deliver(int id, Vec2 location, Phase phase);
    static bool canReceive(const EventListenerTouchOneByOne& l);
    template <class Picked>
    void takeOut(Picked picked);

    // A scene has a handful of listeners, each known by its node: a list in the order they were
    // added is searched faster than a table is kept.
    std::vector<RefPtr<EventListenerTouchOneByOne>> listeners_;
    std::unordered_map<int, Claimed> claimed_;
    bool enabled_ = true;
};

}  // namespace platform
