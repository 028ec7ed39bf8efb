#pragma once
// One finger on the screen, in design coordinates (origin lower left, y up).
#include <functional>

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"

namespace platform {

class Node;

class Touch : public Ref {
public:
    Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location), location_(location) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 start_, previous_, location_;
};

// The event a touch callback receives; it names the node the listener belongs to.
class Event {
public:
    explicit Event(Node* target) : target_(target) {}
    Node* getCurrentTarget() const { return target_; }

private:
    Node* target_;
};

// A listener for one touch at a time. onTouchBegan claims the touch by returning true; the claiming
// listener then receives its moves and its end. With swallowing, a claimed touch goes to no other.
class EventListenerTouchOneByOne : public Ref {
public:
    static RefPtr<EventListenerTouchOneByOne> create() { return makeRef<EventListenerTouchOneByOne>(); }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

private:
    friend class TouchDispatcher;
    bool swallow_ = false;
    bool enabled_ = true;
    Node* node_ = nullptr;  // cleared when the node lets go of its listeners
};

// A swallowing-or-not listener that hands the four touch events to `owner`'s onTouchBegan,
// onTouchMoved, onTouchEnded and onTouchCancelled.
template <class T>
RefPtr<EventListenerTouchOneByOne> makeTouchListener(T* owner, bool swallow) {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [owner](Touch* t, Event* e) { return owner->onTouchBegan(t, e); };
    listener->onTouchMoved = [owner](Touch* t, Event* e) { owner->onTouchMoved(t, e); };
    listener->onTouchEnded = [owner](Touch* t, Event* e) { owner->onTouchEnded(t, e); };
    listener->onTouchCancelled = [owner](Touch* t, Event* e) { owner->onTouchCancelled(t, e); };
    return listener;
}

}  // namespace platform
