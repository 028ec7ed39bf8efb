#include "platform/input/TouchDispatcher.h"

#include <algorithm>

#include "platform/scene/Scene.h"

namespace platform {

void TouchDispatcher::addListener(RefPtr<EventListenerTouchOneByOne> listener, Node* node) {
    if (!listener || !node) return;
    listener->node_ = node;
    byNode_[node].push_back(std::move(listener));
}

void TouchDispatcher::removeListener(EventListenerTouchOneByOne* listener) {
    if (!listener || !listener->node_) return;
    auto it = byNode_.find(listener->node_);
    listener->node_ = nullptr;
    if (it == byNode_.end()) return;
    std::erase_if(it->second, [&](const RefPtr<EventListenerTouchOneByOne>& l) { return l.get() == listener; });
    if (it->second.empty()) byNode_.erase(it);
}

void TouchDispatcher::removeListenersForNode(const Node* node) {
    auto it = byNode_.find(node);
    if (it == byNode_.end()) return;
    for (auto& l : it->second) l->node_ = nullptr;
    byNode_.erase(it);
}

size_t TouchDispatcher::listenerCount() const {
    size_t n = 0;
    for (auto& [node, list] : byNode_) n += list.size();
    return n;
}

bool TouchDispatcher::canReceive(const EventListenerTouchOneByOne& l) {
    return l.enabled_ && l.node_ && l.node_->isRunning() && l.node_->isVisibleInTree();
}

void TouchDispatcher::touchBegan(Scene* scene, int id, Vec2 location) {
    if (!enabled_ || !scene || byNode_.empty()) return;
    // Listeners in drawing order; the last drawn is asked first. Within one node, the
    // listener added last is asked first.
    std::vector<RefPtr<EventListenerTouchOneByOne>> order;
    scene->visitInDrawOrder([&](Node* n) {
        auto it = byNode_.find(n);
        if (it != byNode_.end()) order.insert(order.end(), it->second.begin(), it->second.end());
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
        if (l->swallow_) break;
    }
    if (!claim.listeners.empty()) claimed_[id] = std::move(claim);
}

void TouchDispatcher::deliver(int id, Vec2 location, Phase phase) {
    auto it = claimed_.find(id);
    if (it == claimed_.end()) return;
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
