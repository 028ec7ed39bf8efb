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
    if (!e->paused) nextEvent_ = std::min(nextEvent_, action->nextEventIn());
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
    Entry* e = find(target);
    if (!e || !e->paused) return;
    e->paused = false;
    nextEventStale_ = true;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* e = find(target);
    return e && e->paused;
}

void ActionManager::update(double dt) {
    ++walking_;
    nextEvent_ = kNoEvent;
    nextEventStale_ = false;
    // Only the actions running when the step began take part in it: one that a call starts during
    // the step begins at the call's moment, the end of the step, whichever node it runs on.
    std::vector<size_t> stepCounts(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) stepCounts[i] = entries_[i].actions.size();
    const size_t entryCount = entries_.size();
    for (size_t i = 0; i < entryCount; ++i) {
        if (entries_[i].paused || !entries_[i].target) continue;
        // A call may drop the node's last owner; it must live until its actions are stepped.
        RefPtr<Node> keep(entries_[i].target);
        const size_t actionCount = std::min(stepCounts[i], entries_[i].actions.size());
        for (size_t j = 0; j < actionCount && entries_[i].target && !entries_[i].paused; ++j) {
            RefPtr<Action> a = entries_[i].actions[j];
            if (!a) continue;
            a->advance(dt);
            // Only if the action was not stopped by its own call.
            const bool stillHere = entries_[i].actions.size() > j && entries_[i].actions[j] == a;
            if (stillHere && a->isDone())
                stopAt(entries_[i], j);
            else if (stillHere)
                nextEvent_ = std::min(nextEvent_, a->nextEventIn());
        }
    }
    --walking_;
    if (!walking_ && dirty_) compact();
}

double ActionManager::nextEventIn() const {
    if (!nextEventStale_) return nextEvent_;
    double next = kNoEvent;
    for (auto& e : entries_) {
        if (e.paused || !e.target) continue;
        for (auto& a : e.actions)
            if (a) next = std::min(next, a->nextEventIn());
    }
    nextEvent_ = next;
    nextEventStale_ = false;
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
    // Drops finished actions and emptied entries, keeping the order in which targets got their
    // actions (it decides which of two calls due at the same moment runs first); only the
    // entries that move get a new index.
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        std::erase_if(e.actions, [](const RefPtr<Action>& a) { return !a; });
        if (!e.target || e.actions.empty()) {
            if (e.target) index_.erase(e.target);
            continue;
        }
        if (kept != i) {
            entries_[kept] = std::move(e);
            index_[entries_[kept].target] = kept;
        }
        ++kept;
    }
    entries_.resize(kept);
}

}  // namespace platform

