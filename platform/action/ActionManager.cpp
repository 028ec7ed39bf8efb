#include "platform/action/ActionManager.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/scene/Node.h"

namespace platform {

namespace {
// A target is visited when one of its actions is due within this of the step's end. A visit that
// comes a little early only brings values up to date; one that came late would miss an event.
constexpr double kDueSlack = 1e-7;
}  // namespace

namespace {
uint64_t lastSerial = 0;
}  // namespace

ActionManager::ActionManager() : serial_(++lastSerial) {}

ActionManager::~ActionManager() {
    for (uint32_t i = 0; i < entryCount_; ++i)
        for (auto& s : entryAt(i).slots)
            if (s.action) s.action->stop();
}

// --- entries ---

ActionManager::Entry* ActionManager::find(const Node* target) const {
    if (!target || target->actionsManager_ != serial_ || target->actionsEntry_ >= entryCount_) return nullptr;
    Entry& e = entryAt(target->actionsEntry_);
    return e.target == target ? &e : nullptr;
}

inline ActionManager::Entry* ActionManager::newEntry(Node* target, bool paused) {
    Entry* e = nullptr;
    if (!free_.empty()) {
        e = free_.back();
        free_.pop_back();
    } else {
        if (entryCount_ == chunks_.size() * kChunkSize) chunks_.push_back(std::make_unique<Chunk>());
        e = &entryAt(entryCount_);
        e->index = entryCount_++;
    }
    e->target = target;
    e->key = ++lastKey_;
    e->paused = paused;
    e->listedDirty = false;
    // A free entry is in no heap: compaction took it out.
    target->actionsManager_ = serial_;
    target->actionsEntry_ = e->index;
    return e;
}

bool ActionManager::inWalkAhead(const Entry& e) const {
    return walking_ && &e != current_ && e.key > cursorKey_ && e.key <= lastKeyAtStart_;
}

double ActionManager::presentOf(const Entry& e) const { return inWalkAhead(e) ? walkStart_ : now_; }

void ActionManager::materialize(Entry& e, double t) {
    for (size_t i = 0; i < e.slots.size(); ++i) {
        Slot& s = e.slots[i];
        if (!s.action || s.syncedAt >= t) continue;
        const double dt = t - s.syncedAt;
        s.syncedAt = t;
        // Nothing is due before `t`, so this only moves values.
        s.action->advance(dt);
    }
}

inline void ActionManager::setTimes(Slot& s, double base) {
    s.syncedAt = base;
    const Action::Times in = s.action->nextTimes();
    s.event = base + in.event;
    s.due = base + in.due;
}

void ActionManager::unqueue(Entry& e) {
    due_.remove(e);
    e.queuedDue = e.queuedEvent = kNoEvent;
}

inline void ActionManager::push(Entry& e, double due, double event) {
    if (due < e.queuedDue) due_.set(e, due);
    if (event < e.queuedEvent) e.queuedEvent = event;
}

void ActionManager::refresh(Entry& e) {
    double due = kNoEvent, event = kNoEvent;
    if (e.target && !e.paused)
        for (const Slot& s : e.slots)
            if (s.action) {
                due = std::min(due, s.due);
                event = std::min(event, s.event);
            }
    // The heaps already say so: most visits end with the next step's action queued by the call
    // that started it.
    if (due == e.queuedDue && event == e.queuedEvent) return;
    if (due < kNoEvent) {
        due_.set(e, due);
    } else {
        due_.remove(e);
        e.queuedDue = kNoEvent;
    }
    e.queuedEvent = event;
}

void ActionManager::enqueue(Entry& e) {
    if (e.queuedWalk == walkSerial_) return;
    e.queuedWalk = walkSerial_;
    // A target resumed ahead of the walk: into its place in the sorted list.
    walk_.push_back(Queued{e.key, &e});
    for (size_t i = walk_.size() - 1; i > 0 && walk_[i - 1].key < e.key; --i) std::swap(walk_[i - 1], walk_[i]);
}

void ActionManager::sortWalk() {
    const auto later = [](const Queued& a, const Queued& b) { return a.key > b.key; };
    // Mostly a handful: put in place one by one, without the general sort's set-up.
    if (walk_.size() > 8) {
        std::sort(walk_.begin(), walk_.end(), later);
        return;
    }
    for (size_t i = 1; i < walk_.size(); ++i) {
        const Queued q = walk_[i];
        size_t j = i;
        for (; j > 0 && later(q, walk_[j - 1]); --j) walk_[j] = walk_[j - 1];
        walk_[j] = q;
    }
}

void ActionManager::listDirty(Entry& e) {
    if (e.listedDirty) return;
    e.listedDirty = true;
    dirty_.push_back(&e);
}

// --- the next-event answer ---

inline double ActionManager::countedOf(const Entry& e, size_t i) const {
    const Slot& s = e.slots[i];
    if (!s.action || !e.target || e.paused) return kNoEvent;
    const double added = e.countedEpoch == epoch_ ? s.counted : kNoEvent;
    // Outside a step every running action has been counted; inside one, those the walk has passed.
    const bool passed = !walking_ || (&e != current_ && e.key < cursorKey_);
    return passed ? std::min(added, s.event) : added;
}

double& ActionManager::countedNow(Entry& e, size_t i) {
    if (e.countedEpoch != epoch_) {
        for (Slot& s : e.slots) s.counted = kNoEvent;
        e.countedEpoch = epoch_;
    }
    return e.slots[i].counted;
}

inline void ActionManager::forget(Entry& e, size_t i) { spurious_ = std::min(spurious_, countedOf(e, i)); }

double ActionManager::earliestEvent() const {
    double earliest = kNoEvent;
    due_.descendWhile([&earliest](const Entry& e) {
        // Nothing below is due, so nothing below has an event, before this entry is due.
        if (e.queuedDue >= earliest) return false;
        earliest = std::min(earliest, e.queuedEvent);
        // Nor before this entry's event, when it is due with it.
        return e.queuedEvent != e.queuedDue;
    });
    return earliest;
}

double ActionManager::nextEventIn() const {
    if (stale_) {
        stale_ = false;
        ++epoch_;
        spurious_ = kNoEvent;
    }
    const double next = std::min(spurious_, earliestEvent());
    return next == kNoEvent ? kNoEvent : next - now_;
}

// --- adding and stopping ---

void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* e = find(target);
    if (!e) e = newEntry(target, paused);
    // What the new action reads when it starts (a position, an opacity) must be up to date.
    else if (e != current_ && !e->paused) materialize(*e, presentOf(*e));
    Action* started = action.get();
    e->slots.push_back(Slot{std::move(action)});
    started->startWithTarget(target);
    const size_t i = e->slots.size() - 1;
    Slot& s = e->slots[i];
    // Added by a call during a step, it starts at the call's moment, the step's end.
    setTimes(s, now_);
    if (walking_ && e->addedWalk != walkSerial_) {
        e->addedWalk = walkSerial_;
        e->addedFrom = uint32_t(i);
    }
    if (e->paused) return;
    countedNow(*e, i) = s.event;
    // The entry's times stay right for its other actions; the new one moves them only when earlier.
    push(*e, s.due, s.event);
}

void ActionManager::stopAt(Entry& e, size_t i) {
    forget(e, i);
    Slot& s = e.slots[i];
    // The target keeps the values the action had reached; mid-walk, the visited target is current.
    if (&e != current_ && !e.paused && s.action && s.syncedAt < presentOf(e)) {
        const double dt = presentOf(e) - s.syncedAt;
        s.syncedAt = presentOf(e);
        s.action->advance(dt);
    }
    RefPtr<Action> a = std::move(e.slots[i].action);
    e.slots[i].action = nullptr;
    listDirty(e);
    if (a) a->stop();
}

// Every node that leaves the scene asks, mostly for no actions: the answer costs a look at it.
void ActionManager::removeAllActionsFromTarget(const Node* target) {
    if (Entry* e = find(target)) removeAll(*e);
}

void ActionManager::removeAll(Entry& e) {
    for (size_t i = 0; i < e.slots.size(); ++i) forget(e, i);
    if (&e != current_ && !e.paused) materialize(e, presentOf(e));
    // The entry is kept (without target) until the walk ends, so a walk in progress stays valid.
    // Without a target no call finds it, so its actions are stopped and let go where they are. It is
    // listed for compaction only then: letting an action go may end a node, whose removal compacts.
    e.target = nullptr;
    unqueue(e);
    for (auto& s : e.slots)
        if (s.action) s.action->stop();
    e.slots.clear();
    // Outside a walk nothing else waits for compaction (each removal compacts at once): the entry
    // is free now.
    if (!walking_ && !e.listedDirty) {
        release(e);
        return;
    }
    listDirty(e);
    if (!walking_) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* e = find(action->getTarget());
    if (!e) return;
    for (size_t i = 0; i < e->slots.size(); ++i)
        if (e->slots[i].action.get() == action) {
            stopAt(*e, i);
            refresh(*e);
            break;
        }
    if (!walking_) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (tag == Action::kInvalidTag) return;
    Entry* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->slots.size(); ++i)
        if (e->slots[i].action && e->slots[i].action->getTag() == tag) {
            stopAt(*e, i);
            refresh(*e);
            break;
        }
    if (!walking_) compact();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    if (tag == Action::kInvalidTag) return;
    Entry* e = find(target);
    if (!e) return;
    bool stopped = false;
    for (size_t i = 0; i < e->slots.size(); ++i)
        if (e->slots[i].action && e->slots[i].action->getTag() == tag) {
            stopAt(*e, i);
            stopped = true;
        }
    if (stopped) refresh(*e);
    if (!walking_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::kInvalidTag) return nullptr;
    const Entry* e = find(target);
    if (!e) return nullptr;
    for (auto& s : e->slots)
        if (s.action && s.action->getTag() == tag && !s.action->isDone()) return s.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* e = find(target);
    if (!e) return 0;
    return size_t(std::count_if(e->slots.begin(), e->slots.end(), [](const Slot& s) { return bool(s.action); }));
}

// --- pausing ---

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* e = find(target); e && !e->paused) pause(*e);
}

void ActionManager::pause(Entry& e) {
    for (size_t i = 0; i < e.slots.size(); ++i) forget(e, i);
    if (&e != current_) materialize(e, presentOf(e));
    e.paused = true;
    unqueue(e);
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* e = find(target); e && e->paused) resume(*e);
}

void ActionManager::resume(Entry& e) {
    e.paused = false;
    stale_ = true;
    // The time spent paused does not count: the actions go on from where they were.
    if (&e != current_) {
        const double base = presentOf(e);
        for (Slot& s : e.slots)
            if (s.action) setTimes(s, base);
    }
    refresh(e);
    if (inWalkAhead(e))
        for (const Slot& s : e.slots)
            if (s.action && s.due <= now_ + kDueSlack) {
                enqueue(e);
                break;
            }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* e = find(target);
    return e && e->paused;
}

// --- stepping ---

void ActionManager::process(Entry& e) {
    current_ = &e;
    // A call may drop the node's last owner; it must live until its actions are stepped.
    RefPtr<Node> keep(e.target);
    // Every action of the target stands where the step starts, then each takes the whole step. An
    // action alone on its target goes there in the one move.
    if (e.slots.size() > 1) materialize(e, walkStart_);
    // Those added in this step, before the visit or by it, start with the next one.
    const size_t count = e.addedWalk == walkSerial_ ? e.addedFrom : e.slots.size();
    for (size_t j = 0; j < count && e.target && !e.paused; ++j) {
        if (!e.slots[j].action) continue;
        RefPtr<Action> a = e.slots[j].action;
        const double dt = now_ - e.slots[j].syncedAt;
        e.slots[j].syncedAt = now_;
        a->advance(dt);
        // Only if the action was not stopped by its own call.
        const bool stillHere = e.slots.size() > j && e.slots[j].action == a;
        if (stillHere && a->isDone()) {
            stopAt(e, j);
        } else if (stillHere) {
            Slot& s = e.slots[j];
            setTimes(s, now_);
            if (e.paused) {
                spurious_ = std::min(spurious_, s.event);  // counted, though its target paused meanwhile
            } else {
                double& counted = countedNow(e, j);
                counted = std::min(counted, s.event);
            }
        }
    }
    current_ = nullptr;
    refresh(e);
}

void ActionManager::update(double dt) {
    if (walking_) {
        KERROR("action step: a step was asked for from inside a step and is ignored");
        return;
    }
    walking_ = true;
    ++walkSerial_;
    ++epoch_;
    spurious_ = kNoEvent;
    stale_ = false;
    walkStart_ = now_;
    now_ += dt;
    lastKeyAtStart_ = lastKey_;
    cursorKey_ = 0;
    // The entries stay in the heap: each visit moves its entry to its next time. Few are due in one
    // step; the list is sorted once, the next to visit at its back.
    due_.forEachUpTo(now_ + kDueSlack, [this](Entry& e) {
        e.queuedWalk = walkSerial_;
        walk_.push_back(Queued{e.key, &e});
    });
    if (walk_.size() > 1) sortWalk();
    // In the order the targets got their actions: it decides which of two calls due at the same
    // moment runs first.
    while (!walk_.empty()) {
        const Queued q = walk_.back();
        walk_.pop_back();
        Entry& e = *q.entry;
        if (e.key != q.key || e.walkedWalk == walkSerial_ || !e.target || e.paused) continue;
        e.walkedWalk = walkSerial_;
        cursorKey_ = e.key;
        process(e);
    }
    walking_ = false;
    if (!dirty_.empty()) compact();
}

void ActionManager::catchUp() {
    if (walking_) return;
    forEachLive([this](Entry& e) {
        if (!e.paused) materialize(e, now_);
    });
}

size_t ActionManager::getRunningActionCount() const {
    size_t n = 0;
    forEachLive([this, &n](const Entry& e) { n += getNumberOfRunningActionsInTarget(e.target); });
    return n;
}

// --- housekeeping ---

void ActionManager::compact() {
    // Drops stopped actions and emptied entries; the other entries keep their place in the walk.
    for (Entry* e : dirty_) {
        e->listedDirty = false;
        if (e->target) {
            size_t kept = 0;
            for (size_t i = 0; i < e->slots.size(); ++i)
                if (e->slots[i].action) {
                    if (kept != i) e->slots[kept] = std::move(e->slots[i]);
                    ++kept;
                }
            if (kept > 0) {
                e->slots.truncate(kept);
                continue;
            }
        }
        e->slots.clear();
        release(*e);
    }
    dirty_.clear();
}

inline void ActionManager::release(Entry& e) {
    // Its slots were cleared: a free entry has none.
    e.target = nullptr;
    e.key = 0;
    unqueue(e);
    free_.push_back(&e);
}

}  // namespace platform
