#pragma once
// Steps every running action of every node. Callbacks run from inside `update` may add, stop and
// remove actions and nodes freely: removals are deferred until the walk is over.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/action/Action.h"

namespace platform {

class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts `action` on `target`; `paused` applies when the target has no running actions yet.
    void addAction(RefPtr<Action> action, Node* target, bool paused);
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(Action* action);
    // Stops the first action of `target` with this tag.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every unpaused action by `dt`. Actions added during the step start with the next one.
    void update(double dt);
    // Seconds until the next instant event of any unpaused action (kNoEvent when none is due).
    double nextEventIn() const;
    size_t getRunningActionCount() const;

private:
    struct Entry {
        Node* target = nullptr;
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void stopAt(Entry& e, size_t i);
    void compact();

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, size_t> index_;
    int walking_ = 0;
    bool dirty_ = false;
    // The soonest instant event, gathered while `update` walks and lowered by new actions; it may
    // only be too early (a stopped action's event), which costs an empty step, never a late call.
    mutable double nextEvent_ = kNoEvent;
    mutable bool nextEventStale_ = false;  // a target resumed: walk again to find its events
};

}  // namespace platform
