/*
 * Checks which listeners a touch reaches, in what order, and which later events each one gets. A
 * case shows a scene on a harness, hangs probes in it and sends touches through the director. The
 * probes of a case append to one shared log, and comparing that log whole makes an extra, missing
 * or misplaced event fail the case. The last case also counts the dispatcher's listeners, to see
 * that they go when their nodes do.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Touch.h"
#include "tests/support/Harness.h"

using namespace platform;
using kelvara::test::Harness;

namespace {

// A full-window node that records what its listener received.
struct Probe {
    RefPtr<Node> node = Node::create();
    RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    // Not owned: the log must outlive the probe's callbacks.
    std::vector<std::string>* log;
    std::string name;

    Probe(std::vector<std::string>& l, std::string n, bool swallow, bool claim = true) : log(&l), name(std::move(n)) {
        node->setContentSize(Size(480, 320));
        listener->setSwallowTouches(swallow);
        // The callbacks hold this probe's address, so a probe must stay where it was built; a
        // copy's listener would still write through the old one.
        listener->onTouchBegan = [this, claim](Touch*, Event* e) {
            log->push_back(name + ".began");
            EXPECT_EQ(e->getCurrentTarget(), node.get());
            return claim;
        };
        listener->onTouchMoved = [this](Touch*, Event*) { log->push_back(name + ".moved"); };
        listener->onTouchEnded = [this](Touch* t, Event*) {
            // Only x is logged, cut to a whole number, so an end at (30, 10) reads "ended@30".
            log->push_back(name + ".ended@" + std::to_string(int(t->getLocation().x)));
        };
        node->addTouchListener(listener);
    }
};

}  // namespace

TEST(Touch, SwallowedTouchNeverReachesTheNodeBelow) {
    Harness h;
    auto scene = Scene::create();
    h.show(scene);
    std::vector<std::string> log;
    // Both would claim and swallow, so only the swallowing above keeps the lower one silent.
    Probe below(log, "below", true), above(log, "above", true);
    scene->addChild(below.node, 0);
    scene->addChild(above.node, 1);
    h.drag(Vec2(10, 10), Vec2(30, 10), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"above.began", "above.moved", "above.moved", "above.ended@30"}));
}

TEST(Touch, NonSwallowingClaimersShareTheTouchTopmostFirst) {
    Harness h;
    auto scene = Scene::create();
    h.show(scene);
    std::vector<std::string> log;
    // The middle probe returns false: it is asked in its turn, gets no end, and the touch still
    // goes on to the one below.
    Probe below(log, "below", false), declines(log, "declines", false, false), above(log, "above", false);
    scene->addChild(below.node, 0);
    scene->addChild(declines.node, 1);
    scene->addChild(above.node, 2);
    h.tap(Vec2(5, 5));
    EXPECT_EQ(log, (std::vector<std::string>{"above.began", "declines.began", "below.began", "above.ended@5",
                                             "below.ended@5"}));
}

// The order asked follows drawing: z-order, negative z below the parent, nesting and insertion.
TEST(Touch, OrderFollowsDrawOrderNotRegistrationOrder) {
    Harness h;
    auto scene = Scene::create();
    h.show(scene);
    std::vector<std::string> log;
    // None of them claims, so the touch passes through all five and the log is the full order,
    // without any end.
    Probe parent(log, "parent", false, false), behind(log, "behind", false, false), nested(log, "nested", false, false),
        top(log, "top", false, false), late(log, "late", false, false);
    scene->addChild(top.node, 5);
    scene->addChild(parent.node, 1);
    parent.node->addChild(behind.node, -1);
    // Its z of 3 counts only among the parent's children: `late`, with z 1 beside the parent, is
    // still asked first.
    parent.node->addChild(nested.node, 3);
    scene->addChild(late.node, 1);  // same z as parent, added later: drawn above parent's subtree
    h.tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"top.began", "late.began", "nested.began", "parent.began", "behind.began"}));
}

TEST(Touch, InvisibleOrRemovedNodesAreNotAsked) {
    Harness h;
    auto scene = Scene::create();
    h.show(scene);
    std::vector<std::string> log;
    // All three would swallow, so a hidden or removed node asked by mistake would also take the
    // touch from `base`.
    Probe hidden(log, "hidden", true), gone(log, "gone", true), base(log, "base", true);
    auto holder = Node::create();
    scene->addChild(base.node, 0);
    scene->addChild(holder, 1);
    holder->addChild(hidden.node);
    scene->addChild(gone.node, 2);
    holder->setVisible(false);  // an invisible ancestor hides the listener too
    gone.node->removeFromParent();
    h.tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"base.began", "base.ended@1"}));
}

TEST(Touch, ClaimerRemovedMidTouchGetsNoMoreEvents) {
    Harness h;
    auto scene = Scene::create();
    h.show(scene);
    std::vector<std::string> log;
    Probe p(log, "p", true);
    scene->addChild(p.node);
    h.director().touchBegan(1, Vec2(1, 1));
    // The probe still holds the node and its listener, so the silence that follows comes from
    // leaving the scene, not from destruction.
    p.node->removeFromParent();
    h.director().touchMoved(1, Vec2(2, 2));
    h.director().touchEnded(1, Vec2(2, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"p.began"}));
}

// A listener let go may hold the last handle of another node with a listener, which goes with it.
TEST(Touch, AListenerLetGoMayTakeAnotherNodesListenerWithIt) {
    Harness h;
    auto scene = Scene::create();
    h.show(scene);
    std::vector<std::string> log;
    Probe kept(log, "kept", true);
    scene->addChild(kept.node);
    RefPtr<Node> inner = Node::create();
    inner->addTouchListener(EventListenerTouchOneByOne::create());
    RefPtr<Node> outer = Node::create();
    scene->addChild(outer);
    auto holding = EventListenerTouchOneByOne::create();
    holding->onTouchBegan = [inner](Touch*, Event*) { return false; };
    // Moved in, so that the test keeps no handle that would hold the listener, and with it
    // `inner`, alive.
    outer->addTouchListener(std::move(holding));
    inner = nullptr;  // the listener of `outer` holds the last handle
    ASSERT_EQ(h.director().getTouchDispatcher().listenerCount(), 3u);

    // The listener goes although `outer` itself is still held here; its callback releases `inner`,
    // whose listener follows, and the count drops from 3 to 1.
    outer->removeFromParent();
    EXPECT_EQ(h.director().getTouchDispatcher().listenerCount(), 1u);
    h.tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"kept.began", "kept.ended@1"}));
}
