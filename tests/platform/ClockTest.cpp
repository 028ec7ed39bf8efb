/*
 * Checks virtual time from two sides. Through the harness, an advance moves the director's clock
 * while node actions and scheduler timers fire on the way; a bare Scheduler is driven directly
 * with fireUntil. Callbacks write to local variables held by reference, and the tests then compare
 * what ran, in which order and at what time.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "tests/support/Harness.h"

using namespace platform;
using kelvara::test::Harness;

TEST(Clock, VirtualNowStartsAtTheEpochAndMovesOnlyWithTheDirector) {
    Harness h({.epoch = 1000});
    EXPECT_EQ(h.now(), 1000);
    h.advance(2.5);
    EXPECT_DOUBLE_EQ(h.now(), 1002.5);
    EXPECT_TRUE(h.director().getClock().isVirtual());
}

TEST(Clock, StoppedAnimationLetsTimePassButRunsNothing) {
    Harness h({.epoch = 0});
    auto scene = Scene::create();
    h.show(scene);
    int fired = 0;
    scene->scheduleOnce([&] { ++fired; }, 1);
    h.director().getScheduler().schedule([&] { ++fired; }, 1);
    // Both calls are due after 1 s, yet 7200 s pass without them. Once animation starts again each
    // fires once: the pause neither drops nor repeats them.
    h.director().stopAnimation();
    h.advance(7200);
    EXPECT_EQ(h.now(), 7200);
    EXPECT_EQ(fired, 0);
    h.director().startAnimation();
    h.advance(1);
    EXPECT_EQ(fired, 2);
}

// Calls from different sources and nodes, due at different times, fire in time order even when
// one step covers them all.
TEST(Clock, CallbacksFireInTimeOrderWhateverTheStep) {
    // The node delays are 0.9, 0.6 and 0.3 s. A step of 10 covers all five calls at once, while
    // 0.35 puts 0.1 and 0.3 in the first step, 0.45 and 0.6 in the second and 0.9 in the third.
    for (double step : {10.0, 0.35, 0.05}) {
        Harness h({.epoch = 0});
        auto scene = Scene::create();
        h.show(scene);
        std::vector<std::string> order;
        // The name is copied into the returned callback because the parameter is gone by the time
        // it runs; the list is shared by reference.
        auto stamp = [&](std::string what) { return [&order, what] { order.push_back(what); }; };
        // Nodes are stepped in the order they were given actions; the deadlines are the reverse.
        for (int i = 0; i < 3; ++i) {
            auto n = Node::create();
            scene->addChild(n);
            n->runAction(Sequence::create(
                {DelayTime::create(0.9 - 0.3 * i), CallFunc::create(stamp("node" + std::to_string(i)))}));
        }
        h.director().getScheduler().schedule(stamp("timer0.45"), 0.45);
        h.director().getScheduler().schedule(stamp("timer0.1"), 0.1);
        double done = 0;
        while (done < 2) {
            h.advance(step);
            done += step;
        }
        EXPECT_EQ(order, (std::vector<std::string>{"timer0.1", "node2", "timer0.45", "node1", "node0"})) << "step " << step;
    }
}

TEST(Clock, CallbackTimeIsItsDueTime) {
    Harness h({.epoch = 0});
    auto scene = Scene::create();
    h.show(scene);
    std::vector<double> seen;
    // A chain: each call schedules the next 0.25 s later.
    std::function<void()> chain = [&] {
        // Inside a callback the clock reads the moment the call was due, here 0.25, 0.5, 0.75 and
        // 1, not the end of the 60 s advance. That also lets the whole chain run within one
        // advance.
        seen.push_back(h.now());
        if (seen.size() < 4) scene->scheduleOnce(chain, 0.25);
    };
    scene->scheduleOnce(chain, 0.25);
    h.advance(60);
    ASSERT_EQ(seen.size(), 4u);
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], 0.25 * double(i + 1), 1e-9);
}

TEST(Scheduler, RepeatsWithoutDriftAndCancelsByOwner) {
    Scheduler s;
    std::vector<double> at;
    int owner = 0;
    // The owner is passed only as an address, which serves as the key for cancelling.
    s.schedule([&] { at.push_back(s.time()); }, 0.5, 0.3, 3, &owner);
    int other = 0;
    s.schedule([&] { ++other; }, 2.0, 0, 0, &owner);
    s.fireUntil(1.2);
    EXPECT_EQ(at, (std::vector<double>{0.5, 0.8, 1.1}));
    // Cancels both the repeating timer and the one due at 2.0, which has not fired yet.
    s.unscheduleAllForOwner(&owner);
    s.fireUntil(10);
    EXPECT_EQ(at.size(), 3u);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(s.size(), 0u);
}

TEST(Scheduler, SameDueTimeKeepsSchedulingOrderAndSelfCancelIsSafe) {
    Scheduler s;
    std::vector<int> order;
    TimerId forever = 0;
    // The callback captures the id by reference, since it is assigned only when schedule returns.
    // The timer would come due again at 2, 3, 4 and 5 if it did not cancel itself, and its removal
    // must not disturb the three others due at 1.
    forever = s.schedule([&] { order.push_back(9); s.unschedule(forever); }, 1, 1, Scheduler::kRepeatForever);
    for (int i = 0; i < 3; ++i) s.schedule([&order, i] { order.push_back(i); }, 1);
    s.fireUntil(5);
    EXPECT_EQ(order, (std::vector<int>{9, 0, 1, 2}));
}

TEST(Director, WorkPostedFromAnotherThreadRunsOnTheNextAdvance) {
    Harness h;
    int ran = 0;
    std::thread t([&] { h.director().runOnMainThread([&] { ++ran; }); });
    // Joining first proves the work was already posted when the count is still 0, and keeps the
    // counter free of a data race.
    t.join();
    EXPECT_EQ(ran, 0);
    // An advance of zero moves no time but still runs posted work.
    h.advance(0);
    EXPECT_EQ(ran, 1);
}
