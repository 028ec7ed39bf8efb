#include "tests/support/Harness.h"

namespace kelvara::test {

Harness::Harness(HarnessOptions o) {
    auto clock = std::make_unique<VirtualClock>(o.epoch);
    clock_ = clock.get();
    auto view = std::make_unique<View>("test", o.frame);
    view->setDesignResolutionSize(o.design.width, o.design.height, o.policy);
    director_ = std::make_unique<Director>(std::move(clock), std::move(view));
}

Harness::~Harness() {
    director_.reset();
    services_.clear();
}

void Harness::show(RefPtr<Scene> scene) {
    if (director_->getRunningScene()) director_->replaceScene(std::move(scene));
    else director_->runWithScene(std::move(scene));
}

void Harness::tap(Vec2 point) {
    int id = nextTouchId_++;
    director_->touchBegan(id, point);
    director_->touchEnded(id, point);
}

void Harness::drag(Vec2 from, Vec2 to, int steps) {
    int id = nextTouchId_++;
    director_->touchBegan(id, from);
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) director_->touchMoved(id, from + (to - from) * (float(i) / float(steps)));
    director_->touchEnded(id, to);
}

Node* Harness::find(std::initializer_list<int> tagPath) const {
    Node* n = scene();
    for (int tag : tagPath) {
        if (!n) return nullptr;
        n = n->getChildByTag(tag);
    }
    return n;
}

}  // namespace kelvara::test
