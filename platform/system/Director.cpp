#include "platform/system/Director.h"

#include <algorithm>

#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/base/Log.h"
#include "platform/system/HttpClient.h"

namespace platform {

namespace {
// Consecutive zero-length steps after which instant actions are taken as once-per-step: an action
// that keeps reporting an event due now would otherwise hold the clock for ever.
constexpr int kMaxZeroSteps = 10000;
}  // namespace

Director::Director(std::unique_ptr<Clock> clock, std::unique_ptr<View> view)
    : clock_(std::move(clock)), actions_(std::make_unique<ActionManager>()), view_(std::move(view)) {
    if (instance_) KERROR("a second director replaces the first");
    instance_ = this;
}

Director::~Director() {
    // The timeline ends with the director: every action stops and goes at once, while the nodes
    // it acts on are all still there, so the scenes' exit and cleanup below have none to pause or
    // stop one node at a time. What a hook starts on the way out goes with the fresh timeline.
    actions_ = std::make_unique<ActionManager>();
    RefPtr<Scene> in = transition_ ? transition_->in_ : nullptr;
    RefPtr<Scene> out = transition_ ? transition_->out_ : nullptr;
    for (Scene* s : {running_.get(), in.get(), out.get()}) {
        if (!s) continue;
        if (s->isRunning()) s->onExit();
        s->cleanup();
    }
    transition_ = nullptr;
    running_ = nullptr;
    in = out = nullptr;
    if (instance_ == this) instance_ = nullptr;
}

// --- scenes ---

void Director::runWithScene(RefPtr<Scene> scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(std::move(scene), 0);
        return;
    }
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(RefPtr<Scene> scene, double seconds) {
    if (!scene) return;
    if (!running_) {
        runWithScene(std::move(scene));
        return;
    }
    if (transition_) finishTransition();
    RefPtr<Scene> out = running_;
    out->onExitTransitionDidStart();
    scene->onEnter();
    transition_ = makeRef<TransitionCrossFade>(scene, out, seconds);
    transition_->startedAt_ = scheduler_.time();
    transition_->onEnter();
    touches_.setEnabled(false);
    TransitionCrossFade* t = transition_.get();
    transition_->runAction(Sequence::create({DelayTime::create(seconds), CallFunc::create([this, t] {
                                                 if (transition_.get() == t) finishTransition();
                                             })}));
}

void Director::finishTransition() {
    RefPtr<TransitionCrossFade> t = std::move(transition_);
    transition_ = nullptr;
    t->out_->onExit();
    t->out_->cleanup();
    running_ = t->in_;
    touches_.setEnabled(true);
    t->onExit();
    t->cleanup();
    running_->onEnterTransitionDidFinish();
}

Scene* Director::getRunningScene() const { return transition_ ? transition_->in_.get() : running_.get(); }

float TransitionCrossFade::getProgress() const {
    Director* d = Director::getInstance();
    if (!d || seconds_ <= 0) return 1;
    return float(std::clamp((d->getScheduler().time() - startedAt_) / seconds_, 0.0, 1.0));
}

// --- time ---

void Director::runOnMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(fn));
    anyPosted_.store(true, std::memory_order_release);
}

void Director::drainMainThread() {
    // A call handed over meanwhile sets the flag again and runs with the next advance at the latest.
    if (!anyPosted_.exchange(false, std::memory_order_acquire)) return;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        batch.swap(posted_);
    }
    for (auto& fn : batch) fn();
}

void Director::advance(double seconds) {
    drainMainThread();
    HttpClient& http = HttpClient::getInstance();
    http.dispatchCompleted();
    if (!animating_) {
        clock_->advance(seconds);
        return;
    }
    double left = std::max(0.0, seconds);
    int zeroSteps = 0;
    for (;;) {
        // Answers that came in (or were answered at once) during the last step are heard now.
        http.dispatchCompleted();
        double step = left;
        step = std::min(step, std::max(0.0, scheduler_.nextDue() - scheduler_.time()));
        if (zeroSteps < kMaxZeroSteps) step = std::min(step, std::max(0.0, actions_->nextEventIn()));
        if (step <= 0 && ++zeroSteps == kMaxZeroSteps) KWARN("instant actions keep firing at one moment; stepping on");
        if (step > 0) zeroSteps = 0;
        ++steps_;
        clock_->advance(step);
        actions_->update(step);
        scheduler_.fireUntil(scheduler_.time() + step);
        left -= step;
        if (left <= 0) break;
    }
    http.dispatchCompleted();
    // The steps visited only what was due; whatever draws the nodes next sees them as they are now.
    if (drawn_) actions_->catchUp();
}

// --- input ---

void Director::touchBegan(int id, Vec2 p) { touches_.touchBegan(getRunningScene(), id, p); }
void Director::touchMoved(int id, Vec2 p) { touches_.touchMoved(id, p); }
void Director::touchEnded(int id, Vec2 p) { touches_.touchEnded(id, p); }

}  // namespace platform
