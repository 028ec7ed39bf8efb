/*
 * A touch is offered to the listeners once, when it begins, and those that claim it are kept under
 * its id; its moves and its end then go to them alone, without another search of the scene.
 * Callbacks may remove listeners or nodes meanwhile, so the loops run over copies that hold
 * references, and a cleared node_ marks a listener as removed.
 */
#include "platform/input/TouchDispatcher.h"

#include <algorithm>

#include "platform/scene/Scene.h"

namespace platform {

void TouchDispatcher::addListener(RefPtr<EventListenerTouchOneByOne> listener, Node* node) {
    if (!listener || !node) return;
    listener->node_ = node;
    listeners_.push_back(std::move(listener));
}

void TouchDispatcher::removeListener(EventListenerTouchOneByOne* listener) {
    if (!listener || !listener->node_) return;
    // This also silences the listener in claims already made, since deliver skips one without a
    // node.
    listener->node_ = nullptr;
    takeOut([listener](const EventListenerTouchOneByOne& l) { return &l == listener; });
}

void TouchDispatcher::removeListenersForNode(const Node* node) {
    takeOut([node](EventListenerTouchOneByOne& l) {
        if (l.node_ != node) return false;
        l.node_ = nullptr;
        return true;
    });
}

template <class Picked>
void TouchDispatcher::takeOut(Picked picked) {
    // The listeners taken out go once the list stands again: what their callbacks hold may take
    // other listeners out as it goes.
    std::vector<RefPtr<EventListenerTouchOneByOne>> gone;
    std::erase_if(listeners_, [&](const RefPtr<EventListenerTouchOneByOne>& l) {
        if (!picked(*l)) return false;
        gone.push_back(l);
        return true;
    });
}

size_t TouchDispatcher::listenerCount() const { return listeners_.size(); }

bool TouchDispatcher::canReceive(const EventListenerTouchOneByOne& l) {
    return l.enabled_ && l.node_ && l.node_->isRunning() && l.node_->isVisibleInTree();
}

void TouchDispatcher::touchBegan(Scene* scene, int id, Vec2 location) {
    if (!enabled_ || !scene || listeners_.empty()) return;
    // Listeners in drawing order; the last drawn is asked first. Within one node, the
    // listener added last is asked first.
    std::vector<RefPtr<EventListenerTouchOneByOne>> order;
    // With a1 and a2 added to a node and b1 to one drawn after it, this gathers a1, a2, b1;
    // reversed, b1 is asked first, then a2, then a1.
    scene->visitInDrawOrder([&](Node* n) {
        for (auto& l : listeners_)
            if (l->node_ == n) order.push_back(l);
    });
    std::reverse(order.begin(), order.end());

    RefPtr<Touch> touch = makeRef<Touch>(id, location);
    Claimed claim{touch, {}};
    for (auto& l : order) {
        // Earlier callbacks may have removed nodes or listeners.
        if (!canReceive(*l) || !l->onTouchBegan) continue;
        Event ev(l->node_);
        if (!l->onTouchBegan(touch.get(), &ev)) continue;
        claim.listeners.push_back(l);
        // Without swallowing the search goes on, so several listeners can claim one touch.
        if (l->swallow_) break;
    }
    // A touch nobody claimed is not stored, and deliver ignores the rest of it.
    if (!claim.listeners.empty()) claimed_[id] = std::move(claim);
}

void TouchDispatcher::deliver(int id, Vec2 location, Phase phase) {
    auto it = claimed_.find(id);
    if (it == claimed_.end()) return;
    // The copy shares the Touch, so positions carry over from one move to the next. The entry goes
    // before the callbacks run, so one of them may begin a touch with the same id and keep its
    // claim.
    Claimed claim = it->second;
    if (phase != Phase::Moved) claimed_.erase(it);
    claim.touch->moveTo(location);
    for (auto& l : claim.listeners) {
        if (!l->node_) continue;  // its node has gone
        Event ev(l->node_);
        auto& fn = phase == Phase::Moved ? l->onTouchMoved : phase == Phase::Ended ? l->onTouchEnded : l->onTouchCancelled;
        if (fn) fn(claim.touch.get(), &ev);
    }
}

void TouchDispatcher::touchMoved(int id, Vec2 location) { deliver(id, location, Phase::Moved); }
void TouchDispatcher::touchEnded(int id, Vec2 location) { deliver(id, location, Phase::Ended); }
void TouchDispatcher::touchCancelled(int id, Vec2 location) { deliver(id, location, Phase::Cancelled); }

}  // namespace platform
