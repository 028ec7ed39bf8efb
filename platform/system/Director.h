#pragma once
// The director runs one scene at a time, owns the timeline (clock, scheduler, actions) and the
// touch dispatcher, and moves everything on in `advance`. There is one director per process;
// tests make their own.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/action/ActionManager.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/Scene.h"
#include "platform/system/Clock.h"
#include "platform/system/Scheduler.h"
#include "platform/system/View.h"

namespace platform {

class TransitionCrossFade;

class Director {
public:
    static constexpr double kDefaultCrossFade = 0.15;

    Director(std::unique_ptr<Clock> clock, std::unique_ptr<View> view);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The director of this process, or nullptr.
    static Director* getInstance() { return instance_; }

    // --- scenes ---
    // Shows the first scene, without transition.
    void runWithScene(RefPtr<Scene> scene);
    // Replaces the shown scene, cross-fading over `seconds`. The old scene gets its exit hooks, the
    // new one its enter hooks at once and entering-transition-finished when the fade ends.
    void replaceScene(RefPtr<Scene> scene, double seconds = kDefaultCrossFade);
    // The scene shown, or during a transition the scene coming in.
    Scene* getRunningScene() const;
    bool isInTransition() const { return transition_ != nullptr; }
    // The transition in progress (for drawing both scenes), or nullptr.
    TransitionCrossFade* getTransition() const { return transition_.get(); }

    // --- time ---
    Clock& getClock() { return *clock_; }
    // Seconds since the epoch, from the clock.
    double now() const { return clock_->now(); }
    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return *actions_; }
    // Moves time on by `seconds`, stopping at every scheduled call and instant action on the way,
    // so callbacks fire in time order whatever the step. With animation stopped only the clock moves.
    void advance(double seconds);
    // Steps taken by `advance` since the director was made: one per event or scheduled call met,
    // and one per stretch of time between them.
    unsigned long long getStepCount() const { return steps_; }
    // Whether anything draws the nodes (on by default). A run that draws nothing turns it off:
    // `advance` then ends without bringing every running action to the present, and effects that
    // are only seen (a ring, a rising point label) are left out.
    void setDrawn(bool on) { drawn_ = on; }
    bool isDrawn() const { return drawn_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    // Hands `fn` to the main thread; it runs at the start of the next advance. Thread-safe.
    void runOnMainThread(std::function<void()> fn);

    // --- view and input ---
    View& getOpenGLView() { return *view_; }
    // The design resolution.
    Size getWinSize() const { return view_->getDesignResolutionSize(); }
    Size getVisibleSize() const { return view_->getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return view_->getVisibleOrigin(); }
    TouchDispatcher& getTouchDispatcher() { return touches_; }
    // Touches in design coordinates, delivered to the shown scene.
    void touchBegan(int id, Vec2 designPoint);
    void touchMoved(int id, Vec2 designPoint);
    void touchEnded(int id, Vec2 designPoint);

private:
    friend class TransitionCrossFade;
    // Asked for by every node that starts or stops an action.
    static inline Director* instance_ = nullptr;
    void finishTransition();
    void drainMainThread();

    std::unique_ptr<Clock> clock_;
    Scheduler scheduler_;
    // Apart from the director, so that its end can let the whole timeline go in one step.
    std::unique_ptr<ActionManager> actions_;
    TouchDispatcher touches_;
    std::unique_ptr<View> view_;
    RefPtr<Scene> running_;
    RefPtr<TransitionCrossFade> transition_;
    bool animating_ = true;
    bool drawn_ = true;
    unsigned long long steps_ = 0;
    double interval_ = 1.0 / 60;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    // Set with every call handed over: most steps find none and take no lock.
    std::atomic<bool> anyPosted_{false};
};

// Whether what is only seen is worth making: the director's nodes are drawn (so too without a
// director, where nothing runs the nodes anyway).
inline bool nodesAreDrawn() {
    const Director* director = Director::getInstance();
    return !director || director->isDrawn();
}

// The running transition: draws the outgoing scene fading out over the incoming one.
class TransitionCrossFade : public Scene {
public:
    TransitionCrossFade(RefPtr<Scene> in, RefPtr<Scene> out, double seconds)
        : in_(std::move(in)), out_(std::move(out)), seconds_(seconds) {}
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    // 0 at the start of the fade, 1 at its end.
    float getProgress() const;

private:
    friend class Director;
    RefPtr<Scene> in_, out_;
    double seconds_;
    double startedAt_ = 0;
};

}  // namespace platform
