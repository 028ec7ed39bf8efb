#pragma once
// Runs every node's actions on one timeline. A step visits only the targets with an action due by
// its end (an instant event, or the end of an interval action), in the order in which the targets
// got their actions; the other actions are brought up to date when something reads them (a new
// action on their target, a pause, a removal) and by `catchUp`. Each visit is the full step of the
// target's actions, so a step gives what stepping every action would.
//
// Callbacks run from inside `update` may add, stop and remove actions and nodes freely: removals
// are deferred until the walk is over. An action added during a step starts at the step's end, the
// moment of the call that added it, and takes part from the next step on, whichever target it is on.
//
// A node keeps the place of its entry, so it has actions in one manager at a time (the director's).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/action/Action.h"
#include "platform/action/AddressableHeap.h"
#include "platform/action/InlineList.h"

namespace platform {

class Node;

class ActionManager {
public:
    ActionManager();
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
    // Seconds until the next instant event of any unpaused action (kNoEvent when none is due). It
    // may be too early (an action stopped since it was counted), which costs an empty step, never a
    // late call.
    double nextEventIn() const;
    // Brings the values of every running action to the present. Nothing fires: whatever was due
    // has been stepped.
    void catchUp();
    size_t getRunningActionCount() const;

private:
    struct Slot {
        RefPtr<Action> action;  // null once stopped, until the next compaction
        // The two times an action reports are set apart, so that the compiler does not join their
        // sums into one move through memory, which stalls.
        double event = kNoEvent;  // timeline moment of its next instant event
        double syncedAt = 0;      // the timeline moment the action's values show
        double due = 0;           // timeline moment it must next be stepped
        // What it added to the next-event answer since the answer was last gathered afresh (valid
        // in its entry's `countedEpoch`).
        double counted = kNoEvent;
    };
    // Most targets have one action at a time, some two: those are read with the entry.
    using Slots = InlineList<Slot, 2>;
    struct Entry {
        Node* target = nullptr;  // null once all its actions were removed at once
        uint64_t key = 0;        // walk order: when the target got its first action; 0 when free
        // Its key in the heap and its next instant event, never before it (kNoEvent when it is not
        // in the heap): a refresh that finds the same times leaves the heap alone.
        double queuedDue = kNoEvent, queuedEvent = kNoEvent;
        uint32_t duePlace = kNotInHeap;
        uint32_t index = 0;  // its place among the entries
        uint64_t queuedWalk = 0, walkedWalk = 0;
        // The slots from `addedFrom` on were added in the step `addedWalk`, which they take no part
        // in (a step never compacts, so the places hold until it ends).
        uint64_t addedWalk = 0;
        uint64_t countedEpoch = 0;  // the epoch of the slots' `counted`; older ones count nothing
        uint32_t addedFrom = 0;
        bool paused = false;
        bool listedDirty = false;  // listed for the next compaction
        Slots slots;  // in the order they were added
    };
    using DueHeap = AddressableHeap<Entry, &Entry::queuedDue, &Entry::duePlace>;
    struct Queued {
        uint64_t key;
        Entry* entry;
    };

    // A run of the game makes a few hundred entries, and each run has its own manager. They are
    // made by the chunk and never move: a target's place finds its entry through the short list of
    // chunks, which stays in the cache.
    static constexpr uint32_t kChunkShift = 5;
    static constexpr uint32_t kChunkSize = 1u << kChunkShift;
    struct Chunk {
        Entry entries[kChunkSize];
    };
    Entry& entryAt(uint32_t index) const { return chunks_[index >> kChunkShift]->entries[index & (kChunkSize - 1)]; }
    Entry* find(const Node* target) const;
    // Entries with a target: those the nodes know.
    template <class Fn>
    void forEachLive(Fn fn) const {
        for (uint32_t i = 0; i < entryCount_; ++i)
            if (Entry& e = entryAt(i); e.target) fn(e);
    }
    Entry* newEntry(Node* target, bool paused);
    // The timeline moment an entry's actions stand at: the step's start for targets the walk will
    // still reach, otherwise now.
    double presentOf(const Entry& e) const;
    bool inWalkAhead(const Entry& e) const;
    void materialize(Entry& e, double t);
    void process(Entry& e);
    void setTimes(Slot& s, double base);
    void refresh(Entry& e);
    // Takes the entry out of the heap.
    void unqueue(Entry& e);
    // The earliest instant event of the entries in the heap (kNoEvent when none).
    double earliestEvent() const;
    void push(Entry& e, double due, double event);
    // Adds a target to the walk in progress.
    void enqueue(Entry& e);
    // Puts the walk's targets in key order, the next to visit at the back.
    void sortWalk();
    // What the slot has added to the next-event answer (kNoEvent when nothing).
    double countedOf(const Entry& e, size_t i) const;
    // The slot's `counted`, after those of an earlier epoch were cleared.
    double& countedNow(Entry& e, size_t i);
    void forget(Entry& e, size_t i);
    void stopAt(Entry& e, size_t i);
    void listDirty(Entry& e);
    void compact();
    // Frees an entry without actions.
    void release(Entry& e);
    // The work of the calls of the same names, for a target that has an entry.
    void removeAll(Entry& e);
    void pause(Entry& e);
    void resume(Entry& e);

    // Told apart from every other manager of the process by the nodes, which keep their entry.
    const uint64_t serial_;
    std::vector<std::unique_ptr<Chunk>> chunks_;
    uint32_t entryCount_ = 0;  // the entries made so far, in the order of their places
    std::vector<Entry*> free_;
    std::vector<Entry*> dirty_;
    // The entries by the moment they must next be stepped. An entry's next event is never before
    // that moment and mostly at it, so the earliest event is found near the top.
    DueHeap due_;
    std::vector<Queued> walk_;  // the targets the step visits, by key from the largest
    uint64_t lastKey_ = 0;
    double now_ = 0;  // the timeline: the sum of the steps

    // The walk in progress.
    bool walking_ = false;
    uint64_t walkSerial_ = 0;
    double walkStart_ = 0;
    uint64_t cursorKey_ = 0, lastKeyAtStart_ = 0;
    Entry* current_ = nullptr;

    // The next-event answer is the earliest live event, or earlier when an action counted in it
    // has stopped since (`spurious_`); a resumed target makes it be gathered afresh.
    mutable double spurious_ = kNoEvent;
    mutable uint64_t epoch_ = 1;
    mutable bool stale_ = false;
};

}  // namespace platform
