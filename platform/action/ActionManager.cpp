#include "platform/action/ActionManager.h"

#include <algorithm>

#include "platform/scene/Node.h"

namespace platform {

ActionManager::~ActionManager() {
    for (auto& e : entries_)
        for (auto& a : e.actions)
            if (a) a->stop();
}

ActionManager::Entry* ActionManager::find(const Node* target) {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* e = find(target);
    if (!e) {
        index_[target] = entries_.size();
        entries_.push_back(Entry{target, {}, paused});
        e = &entries_.back();
    }
    e->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::stopAt(Entry& e, size_t i) {
    RefPtr<Action> a = e.actions[i];
    e.actions[i] = nullptr;
    dirty_ = true;
    if (a) a->stop();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto it = index_.find(target);
    if (it == index_.end()) return;
    size_t at = it->second;
    index_.erase(it);
    // The entry is kept (without target) until the walk ends, so indices stay valid.
    entries_[at].target = nullptr;
    std::vector<RefPtr<Action>> stopped = std::move(entries_[at].actions);
    entries_[at].actions.clear();
    dirty_ = true;
    for (auto& a : stopped)
        if (a) a->stop();
    if (!walking_) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* e = find(action->getTarget());
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i].get() == action) {
            stopAt(*e, i);
            break;
        }
    if (!walking_) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (tag == Action::kInvalidTag) return;
    Entry* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            stopAt(*e, i);
            break;
        }
    if (!walking_) compact();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    if (tag == Action::kInvalidTag) return;
    Entry* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i] && e->actions[i]->getTag() == tag) stopAt(*e, i);
    if (!walking_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::kInvalidTag) return nullptr;
    const Entry* e = find(target);
    if (!e) return nullptr;
    for (auto& a : e->actions)
        if (a && a->getTag() == tag && !a->isDone()) return a.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* e = find(target);
    if (!e) return 0;
    return size_t(std::count_if(e->actions.begin(), e->actions.end(), [](const RefPtr<Action>& a) { return bool(a); }));
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* e = find(target);
    return e && e->paused;
}

void ActionManager::update(double dt) {
    ++walking_;
    const size_t entryCount = entries_.size();
    for (size_t i = 0; i < entryCount; ++i) {
        if (entries_[i].paused || !entries_[i].target) continue;
        // A call may drop the node's last owner; it must live until its actions are stepped.
        RefPtr<Node> keep(entries_[i].target);
        const size_t actionCount = entries_[i].actions.size();
        for (size_t j = 0; j < actionCount && entries_[i].target && !entries_[i].paused; ++j) {
            RefPtr<Action> a = entries_[i].actions[j];
            if (!a) continue;
            a->advance(dt);
            // Only if the action was not stopped by its own call.
            if (entries_[i].actions.size() > j && entries_[i].actions[j] == a && a->isDone()) stopAt(entries_[i], j);
        }
    }
    --walking_;
    if (!walking_ && dirty_) compact();
}

double ActionManager::nextEventIn() const {
    double next = kNoEvent;
    for (auto& e : entries_) {
        if (e.paused || !e.target) continue;
        for (auto& a : e.actions)
            if (a) next = std::min(next, a->nextEventIn());
    }
    return next;
}

size_t ActionManager::getRunningActionCount() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (e.target) n += getNumberOfRunningActionsInTarget(e.target);
    return n;
}

void ActionManager::compact() {
    dirty_ = false;
    std::vector<Entry> kept;
    kept.reserve(entries_.size());
    for (auto& e : entries_) {
        if (!e.target) continue;
        std::erase_if(e.actions, [](const RefPtr<Action>& a) { return !a; });
        if (e.actions.empty()) continue;
        kept.push_back(std::move(e));
    }
    entries_ = std::move(kept);
    index_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) index_[entries_[i].target] = i;
}

}  // namespace platform

