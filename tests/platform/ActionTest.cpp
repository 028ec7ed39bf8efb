#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/action/ActionComposite.h"
#include "platform/action/ActionEase.h"
#include "platform/action/ActionInstant.h"
#include "platform/action/ActionInterval.h"
#include "platform/action/ActionManager.h"
#include "platform/scene/Sprite.h"
#include "tests/support/Harness.h"

using namespace platform;
using kelvara::test::Harness;

namespace {

struct Running {
    Harness h;
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Node> node = Node::create();
    Running() {
        h.show(scene);
        scene->addChild(node);
    }
};

RefPtr<FiniteTimeAction> move(double d, float x, float y) { return MoveBy::create(d, Vec2(x, y)); }

}  // namespace

// Whatever the step size, a chain of actions ends up where the exact timeline says.
TEST(Action, SequenceHandsLeftoverTimeOnForAnyStep) {
    for (double step : {0.01, 0.3, 0.7, 2.5, 10.0}) {
        Running r;
        r.node->runAction(Sequence::create({move(1, 100, 0), move(1, 0, 100), move(0.5, -50, 0)}));
        double t = 0;
        while (t + step <= 1.25 + 1e-12) {
            r.h.advance(step);
            t += step;
        }
        r.h.advance(1.25 - t);
        // 1.25 s: the first move done, a quarter of the second.
        EXPECT_NEAR(r.node->getPositionX(), 100, 1e-3) << "step " << step;
        EXPECT_NEAR(r.node->getPositionY(), 25, 1e-3) << "step " << step;
        r.h.advance(100);
        EXPECT_NEAR(r.node->getPositionX(), 50, 1e-3);
        EXPECT_NEAR(r.node->getPositionY(), 100, 1e-3);
        EXPECT_EQ(r.node->getNumberOfRunningActions(), 0u);
    }
}

// An action that a call starts on another node begins at the call's moment, whether that node
// got its actions before or after the caller and however the time around the call is stepped.
TEST(Action, AnActionStartedByACallBeginsAtTheCall) {
    for (bool laterNode : {false, true}) {
        for (double step : {0.25, 0.4, 1.0, 3.0}) {
            Running r;
            RefPtr<Node> other = Node::create();
            r.scene->addChild(other);
            if (!laterNode) other->runAction(move(100, 0, 1));  // `other` is visited first
            RefPtr<Node> caller = r.node;
            caller->runAction(Sequence::create({DelayTime::create(0.5), CallFunc::create([other] {
                                                    other->runAction(move(1, 100, 0));
                                                })}));
            if (laterNode) other->runAction(move(100, 0, 1));   // `other` is visited after the caller
            double t = 0;
            while (t + step <= 1.0 + 1e-12) {
                r.h.advance(step);
                t += step;
            }
            if (t < 1.0) r.h.advance(1.0 - t);
            // At 1 s the move started at 0.5 s is half done.
            EXPECT_NEAR(other->getPositionX(), 50, 1e-3) << "step " << step << (laterNode ? ", later node" : "");
        }
    }
}

TEST(Action, OneLargeStepThroughRepeatsAndSpawns) {
    Running r;
    std::vector<double> calls;
    // Each round: 0.25 s move, then a call stamped with the clock.
    auto round = Sequence::create({move(0.25, 10, 0), CallFunc::create([&] { calls.push_back(r.h.now()); })});
    r.node->runAction(Repeat::create(round, 4));
    r.node->runAction(Spawn::create({ScaleTo::create(2, 3), RotateBy::create(0.5, 90)}));
    double t0 = r.h.now();
    r.h.advance(5);
    ASSERT_EQ(calls.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(calls[i] - t0, 0.25 * double(i + 1), 1e-9);
    EXPECT_NEAR(r.node->getPositionX(), 40, 1e-3);
    EXPECT_NEAR(r.node->getScale(), 3, 1e-5);
    EXPECT_NEAR(r.node->getRotation(), 90, 1e-4);
}

TEST(Action, RepeatForeverKeepsItsBeatAcrossSteps) {
    Running r;
    int ticks = 0;
    r.node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.3), CallFunc::create([&] { ++ticks; })})));
    r.h.advance(1.0);  // 0.3, 0.6, 0.9
    EXPECT_EQ(ticks, 3);
    r.h.advance(0.2);  // 1.2
    EXPECT_EQ(ticks, 4);
    // A zero-length body runs once per step instead of holding the clock.
    int spins = 0;
    r.node->runAction(RepeatForever::create(CallFunc::create([&] { ++spins; })));
    r.h.advance(0.05);
    EXPECT_GE(spins, 1);
    EXPECT_LT(spins, 10);
}

TEST(Action, StoppedTaggedActionNeverFires) {
    Running r;
    int fired = 0;
    auto pending = Sequence::create({DelayTime::create(1), CallFunc::create([&] { ++fired; })});
    pending->setTag(950);
    r.node->runAction(pending);
    r.h.advance(0.5);
    ASSERT_NE(r.node->getActionByTag(950), nullptr);
    r.node->stopActionByTag(950);
    EXPECT_EQ(r.node->getActionByTag(950), nullptr);
    r.h.advance(5);
    EXPECT_EQ(fired, 0);
}

TEST(Action, StoppingFromInsideItsOwnCallEndsTheSequence) {
    Running r;
    std::vector<int> fired;
    auto seq = Sequence::create({CallFunc::create([&] {
                                     fired.push_back(1);
                                     r.node->stopAllActionsByTag(41);
                                 }),
                                 CallFunc::create([&] { fired.push_back(2); }), DelayTime::create(1),
                                 CallFunc::create([&] { fired.push_back(3); })});
    seq->setTag(41);
    r.node->runAction(seq);
    r.h.advance(3);
    EXPECT_EQ(fired, (std::vector<int>{1}));
}

TEST(Action, NodeRemovedWhilePendingGetsNoCallAndIsFreed) {
    Running r;
    bool fired = false;
    RefPtr<Node> child = Node::create();
    r.node->addChild(child);
    child->runAction(Sequence::create({DelayTime::create(1), CallFunc::create([&] { fired = true; })}));
    Node* raw = child.get();
    r.h.advance(0.4);
    child->removeFromParent();
    EXPECT_EQ(raw->getNumberOfRunningActions(), 0u);
    child = nullptr;  // the last handle: the node is gone now
    r.h.advance(2);
    EXPECT_FALSE(fired);
}

TEST(Action, RemoveSelfInsideSequenceEndsCleanly) {
    Running r;
    int after = 0;
    RefPtr<Node> child = Node::create();
    r.node->addChild(child, 0, 5);
    child->runAction(Sequence::create({DelayTime::create(0.1), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
    child = nullptr;  // only the parent holds it
    r.h.advance(1);
    EXPECT_EQ(r.node->getChildByTag(5), nullptr);
    EXPECT_EQ(after, 0);  // cleanup on removal stopped the rest of the sequence
}

TEST(Action, ActionsWaitUntilTheNodeRuns) {
    Running r;
    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveTo::create(1, Vec2(10, 0)));
    r.h.advance(5);
    EXPECT_EQ(loose->getPositionX(), 0);
    r.scene->addChild(loose);
    r.h.advance(0.5);
    EXPECT_NEAR(loose->getPositionX(), 5, 1e-4);
}

TEST(Action, IntervalEndpointsAndCurves) {
    Running r;
    r.node->setOpacity(255);
    r.node->setPosition(0, 0);
    r.node->runAction(FadeOut::create(1));
    r.node->runAction(BezierTo::create(1, BezierConfig{Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)}));
    r.h.advance(0.5);
    EXPECT_NEAR(r.node->getOpacity(), 128, 1);
    // Cubic Bézier at t = 0.5: (0 + 3*0 + 3*100 + 100)/8, (0 + 300 + 300 + 0)/8.
    EXPECT_NEAR(r.node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(r.node->getPositionY(), 75, 1e-3);
    r.h.advance(0.5);
    EXPECT_EQ(r.node->getOpacity(), 0);
    EXPECT_NEAR(r.node->getPositionX(), 100, 1e-3);

    // RotateTo takes the short way round.
    r.node->setRotation(350);
    r.node->runAction(RotateTo::create(1, 10));
    r.h.advance(0.5);
    EXPECT_NEAR(r.node->getRotation(), 360, 1e-3);
}

TEST(Action, SineEaseInStartsSlowAndTimesItsCallsExactly) {
    Running r;
    r.node->runAction(EaseSineIn::create(MoveBy::create(1, Vec2(100, 0))));
    r.h.advance(0.5);
    EXPECT_NEAR(r.node->getPositionX(), 100 * (1 - std::cos(std::numbers::pi / 4)), 1e-3);
    r.h.advance(0.5);
    EXPECT_NEAR(r.node->getPositionX(), 100, 1e-3);

    // A call halfway through the eased inner timeline fires at the eased moment.
    double firedAt = -1, t0 = r.h.now();
    r.node->runAction(EaseSineIn::create(Sequence::create(
        {DelayTime::create(0.5), CallFunc::create([&] { firedAt = r.h.now() - t0; }), DelayTime::create(0.5)})));
    r.h.advance(2);
    EXPECT_NEAR(firedAt, 2 / std::numbers::pi * std::acos(0.5), 1e-6);  // 1 - cos(t·π/2) = 0.5
}

TEST(Action, FlipBookShowsFramesAndRestoresTheFirst) {
    Running r;
    auto sprite = Sprite::createWithSpriteFrameName("o1_1.png");
    r.scene->addChild(sprite);
    auto anim = Animation::create({"o1_1.png", "o1_2.png", "o1_3.png"}, 0.08, true);
    sprite->runAction(Animate::create(anim));
    r.h.advance(0.09);
    EXPECT_EQ(sprite->getSpriteFrameName(), "o1_2.png");
    r.h.advance(0.08);
    EXPECT_EQ(sprite->getSpriteFrameName(), "o1_3.png");
    r.h.advance(0.1);
    EXPECT_EQ(sprite->getSpriteFrameName(), "o1_1.png");
}

TEST(Action, ShowHideAndPlaceApplyAtTheirMoment) {
    Running r;
    r.node->runAction(Sequence::create({DelayTime::create(0.2), Hide::create(), DelayTime::create(0.2), Show::create(),
                                        Place::create(Vec2(7, 8))}));
    r.h.advance(0.3);
    EXPECT_FALSE(r.node->isVisible());
    r.h.advance(0.2);
    EXPECT_TRUE(r.node->isVisible());
    EXPECT_EQ(r.node->getPosition(), Vec2(7, 8));
}

namespace {
// A move that counts how often it is stepped.
class CountedMove : public MoveBy {
public:
    static RefPtr<CountedMove> create(double d, Vec2 by, int& steps) {
        return RefPtr<CountedMove>(new CountedMove(d, by, steps));
    }
    double advance(double dt) override {
        ++steps_;
        return MoveBy::advance(dt);
    }

private:
    CountedMove(double d, Vec2 by, int& steps) : MoveBy(d, by), steps_(steps) {}
    int& steps_;
};
}  // namespace

// A step visits what is due in it; an interval action is stepped at its end and when its values
// are read, not at every event of other nodes.
TEST(ActionManager, AMoveIsNotSteppedAtTheEventsOfOtherNodes) {
    Running r;
    int steps = 0, ticks = 0;
    RefPtr<Node> mover = Node::create();
    r.scene->addChild(mover);
    mover->runAction(CountedMove::create(10, Vec2(100, 0), steps));
    r.node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.01), CallFunc::create([&] { ++ticks; })})));
    r.h.advance(5);
    EXPECT_GE(ticks, 499);
    EXPECT_LE(steps, 2) << "at most the read when the advance ends";
    EXPECT_NEAR(mover->getPositionX(), 50, 1e-3);
    r.h.advance(5);
    EXPECT_NEAR(mover->getPositionX(), 100, 1e-3);
    EXPECT_EQ(mover->getNumberOfRunningActions(), 0u);
}

// A call that stops another node's move leaves that node where the move had got to, and a move
// started there begins from that place.
TEST(ActionManager, AStoppedMoveLeavesItsTargetWhereItHadGot) {
    Running r;
    RefPtr<Node> mover = Node::create();
    r.scene->addChild(mover);
    mover->runAction(MoveBy::create(1, Vec2(100, 0)));
    r.node->scheduleOnce(
        [&] {
            mover->stopAllActions();
            EXPECT_NEAR(mover->getPositionX(), 50, 1e-3);
            mover->runAction(MoveBy::create(0.5, Vec2(0, 100)));
        },
        0.5);
    r.h.advance(2);
    EXPECT_NEAR(mover->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(mover->getPositionY(), 100, 1e-3);
}

// The walk of a step goes through the targets in the order they got their actions. An action that
// a call adds starts at the call, on a target the walk has not reached yet as on one it has passed.
TEST(ActionManager, AnActionAddedAheadOfTheWalkStartsAtTheCall) {
    Running r;
    RefPtr<Node> first = Node::create(), last = Node::create();
    r.scene->addChild(first);
    r.scene->addChild(last);
    first->runAction(MoveBy::create(10, Vec2(1, 0)));  // walked before `r.node`
    r.node->runAction(DelayTime::create(10));
    last->runAction(MoveBy::create(10, Vec2(1, 0)));  // walked after `r.node`
    const double t0 = r.h.now();
    double ahead = -1, behind = -1;
    r.node->scheduleOnce(
        [&] {
            last->scheduleOnce([&] { ahead = r.h.now() - t0; }, 0.3);
            first->scheduleOnce([&] { behind = r.h.now() - t0; }, 0.3);
        },
        0.5);
    r.h.advance(2);
    EXPECT_NEAR(ahead, 0.8, 1e-6);
    EXPECT_NEAR(behind, 0.8, 1e-6);
}

// Time spent paused does not count: the move goes on from where it was.
TEST(ActionManager, APausedTargetGoesOnFromWhereItStopped) {
    Running r;
    RefPtr<Node> mover = Node::create();
    r.scene->addChild(mover);
    bool fired = false;
    mover->runAction(Sequence::create({MoveBy::create(1, Vec2(100, 0)), CallFunc::create([&] { fired = true; })}));
    r.h.advance(0.25);
    r.h.director().getActionManager().pauseTarget(mover.get());
    r.h.advance(3);
    EXPECT_NEAR(mover->getPositionX(), 25, 1e-3);
    EXPECT_FALSE(fired);
    r.h.director().getActionManager().resumeTarget(mover.get());
    r.h.advance(0.5);
    EXPECT_NEAR(mover->getPositionX(), 75, 1e-3);
    EXPECT_FALSE(fired);
    r.h.advance(0.25);
    EXPECT_TRUE(fired);
}

// A delayed call fires when a sequence of the same delay and a call would, at any step size.
TEST(Action, ADelayedCallFiresWhenADelayAndACallWould) {
    for (double delay : {0.0, 0.3, 1.0}) {
        for (double step : {0.1, 0.25, 0.7, 5.0}) {
            Running r;
            RefPtr<Node> other = Node::create();
            r.scene->addChild(other);
            const double t0 = r.h.now();
            std::vector<double> single, pair;
            r.node->runAction(DelayedCall::create(delay, [&] { single.push_back(r.h.now() - t0); }));
            other->runAction(
                Sequence::create({DelayTime::create(delay), CallFunc::create([&] { pair.push_back(r.h.now() - t0); })}));
            for (double t = 0; t < 2; t += step) r.h.advance(step);
            ASSERT_EQ(single.size(), 1u) << "delay " << delay << ", step " << step;
            EXPECT_EQ(single, pair) << "delay " << delay << ", step " << step;
            EXPECT_NEAR(single[0], delay, 1e-6);
            EXPECT_EQ(r.node->getNumberOfRunningActions(), 0u);
        }
    }
}

// A move with a call at its end goes and fires as a sequence of the move and a call would, at any
// step size; a call that starts the node's next move (as a board object's steps do) chains on.
TEST(Action, AMoveThenCallGoesAndFiresAsAMoveAndACallWould) {
    for (double duration : {0.0, 0.15, 1.0}) {
        for (double step : {0.05, 0.25, 0.7, 5.0}) {
            Running r;
            RefPtr<Node> other = Node::create();
            r.scene->addChild(other);
            const double t0 = r.h.now();
            std::vector<double> single, pair;
            std::vector<Vec2> singleAt, pairAt;
            std::function<void()> again;
            int left = 3;
            again = [&] {
                single.push_back(r.h.now() - t0);
                singleAt.push_back(r.node->getPosition());
                if (--left > 0) r.node->runAction(MoveToThenCall::create(duration, r.node->getPosition() + Vec2(10, 5), again));
            };
            r.node->runAction(MoveToThenCall::create(duration, Vec2(10, 5), again));
            std::function<void()> againPair;
            int leftPair = 3;
            againPair = [&] {
                pair.push_back(r.h.now() - t0);
                pairAt.push_back(other->getPosition());
                if (--leftPair > 0)
                    other->runAction(Sequence::create(
                        {MoveTo::create(duration, other->getPosition() + Vec2(10, 5)), CallFunc::create(againPair)}));
            };
            other->runAction(Sequence::create({MoveTo::create(duration, Vec2(10, 5)), CallFunc::create(againPair)}));
            // The same chain as one action that each call sends on.
            RefPtr<Node> third = Node::create();
            r.scene->addChild(third);
            std::vector<double> movedOn;
            std::vector<Vec2> movedOnAt;
            int leftMovedOn = 3;
            RefPtr<MoveToThenCall> chain = MoveToThenCall::create(duration, Vec2(10, 5), [&](MoveToThenCall& self) {
                movedOn.push_back(r.h.now() - t0);
                movedOnAt.push_back(third->getPosition());
                if (--leftMovedOn > 0) {
                    EXPECT_TRUE(self.moveOn(duration, third->getPosition() + Vec2(10, 5)));
                }
            });
            third->runAction(chain);
            // Outside its call it is not sent anywhere.
            EXPECT_FALSE(chain->moveOn(duration, Vec2(-100, -100)));
            for (double t = 0; t < 4; t += step) r.h.advance(step);
            ASSERT_EQ(single.size(), 3u) << "duration " << duration << ", step " << step;
            EXPECT_EQ(single, pair) << "duration " << duration << ", step " << step;
            EXPECT_EQ(single, movedOn) << "duration " << duration << ", step " << step;
            EXPECT_EQ(singleAt, pairAt);
            EXPECT_EQ(singleAt, movedOnAt);
            EXPECT_EQ(third->getNumberOfRunningActions(), 0u);
            EXPECT_NEAR(single[2], 3 * duration, 1e-4);
            EXPECT_EQ(singleAt[2], Vec2(30, 15));
            EXPECT_EQ(r.node->getNumberOfRunningActions(), 0u);
        }
    }
}

// A delayed call that waits again from its own call fires when a new delayed call started from
// each call would, at any step size; outside its call it does not wait again.
TEST(Action, ADelayedCallWaitingAgainFiresAsNewCallsWould) {
    for (double delay : {0.0, 0.3, 1.25}) {
        for (double step : {0.05, 0.25, 0.7, 5.0}) {
            Running r;
            RefPtr<Node> other = Node::create();
            r.scene->addChild(other);
            const double t0 = r.h.now();
            std::vector<double> fresh, waited;
            int left = 4, leftWaited = 4;
            std::function<void()> next = [&] {
                fresh.push_back(r.h.now() - t0);
                if (--left > 0) r.node->runAction(DelayedCall::create(delay + 0.1 * left, next));
            };
            r.node->runAction(DelayedCall::create(delay, next));
            RefPtr<DelayedCall> chain = DelayedCall::create(delay, [&](DelayedCall& self) {
                waited.push_back(r.h.now() - t0);
                if (--leftWaited > 0) {
                    EXPECT_TRUE(self.again(delay + 0.1 * leftWaited));
                }
            });
            other->runAction(chain);
            EXPECT_FALSE(chain->again(10));
            for (double t = 0; t < 12; t += step) r.h.advance(step);
            ASSERT_EQ(fresh.size(), 4u) << "delay " << delay << ", step " << step;
            EXPECT_EQ(fresh, waited) << "delay " << delay << ", step " << step;
            EXPECT_NEAR(fresh[3], 4 * delay + 0.6, 1e-4);
            EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
            EXPECT_TRUE(chain->isDone());
        }
    }
}

// A delayed call that stops its own node's actions ends, and the node's next call never fires.
TEST(Action, ADelayedCallThatStopsItsNodeEndsCleanly) {
    Running r;
    std::vector<int> fired;
    r.node->scheduleOnce(
        [&] {
            fired.push_back(1);
            r.node->stopAllActions();
        },
        0.5);
    r.node->scheduleOnce([&] { fired.push_back(2); }, 0.8);
    r.h.advance(2);
    EXPECT_EQ(fired, (std::vector<int>{1}));
    EXPECT_EQ(r.node->getNumberOfRunningActions(), 0u);
}

// A node that outlives its manager (the director of an earlier run) is not taken by the next one
// for the node of the entry it had there.
TEST(ActionManager, ANodeOfAnEarlierManagerIsNewToTheNextOne) {
    RefPtr<Node> kept = Node::create(), other = Node::create();
    {
        ActionManager earlier;
        earlier.addAction(DelayTime::create(1), kept.get(), false);
    }
    ActionManager next;
    next.addAction(DelayTime::create(1), other.get(), false);  // the entry `kept` had in the earlier one
    EXPECT_EQ(next.getNumberOfRunningActionsInTarget(kept.get()), 0u);
    next.removeAllActionsFromTarget(kept.get());
    EXPECT_EQ(next.getNumberOfRunningActionsInTarget(other.get()), 1u);
    next.addAction(DelayTime::create(1), kept.get(), false);
    EXPECT_EQ(next.getNumberOfRunningActionsInTarget(kept.get()), 1u);
    EXPECT_EQ(next.getRunningActionCount(), 2u);
}

// Calls come at their moment in one long advance, whatever is due before them without a call:
// moves of other nodes ending earlier, and a move of the calling node itself.
TEST(ActionManager, CallsFireOnTimeBehindMovesThatEndEarlier) {
    Running r;
    std::vector<RefPtr<Node>> movers;
    for (int i = 0; i < 24; ++i) {
        movers.push_back(Node::create());
        r.scene->addChild(movers.back());
        movers.back()->runAction(MoveBy::create(0.05 + 0.03 * i, Vec2(10, 0)));
    }
    const double start = r.h.now();
    std::vector<std::pair<int, double>> calls;
    r.node->runAction(MoveBy::create(0.1, Vec2(0, 10)));
    r.node->scheduleOnce([&] { calls.emplace_back(1, r.h.now() - start); }, 0.73);
    movers[5]->scheduleOnce([&] { calls.emplace_back(2, r.h.now() - start); }, 0.41);
    movers[20]->scheduleOnce([&] { calls.emplace_back(3, r.h.now() - start); }, 1.5);
    r.h.advance(2);
    ASSERT_EQ(calls.size(), 3u);
    const std::pair<int, double> expected[] = {{2, 0.41}, {1, 0.73}, {3, 1.5}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[i].first, expected[i].first) << i;
        EXPECT_NEAR(calls[i].second, expected[i].second, 1e-6) << i;  // the clock counts from an epoch
    }
    for (auto& m : movers) EXPECT_NEAR(m->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(r.node->getPositionY(), 10, 1e-4);
}

// A node's calls fire at their moments however many it has, and a call that stops another of them
// (due later or at the same moment) or adds one changes only that one, during the step as after it.
TEST(ActionManager, ANodesCallsStopAndStartAloneHoweverManyItHas) {
    const struct {
        int calls;
        bool victimAtTheSameMoment, withMove;
    } cases[] = {{2, false, false}, {2, true, false}, {2, true, true}, {3, false, true}, {5, false, true}, {5, true, true}};
    for (const auto& c : cases) {
        Running r;
        const double t0 = r.h.now();
        std::vector<std::pair<int, double>> fired;
        auto record = [&](int k) { fired.emplace_back(k, r.h.now() - t0); };
        // A move in the first slot: the calls come after it, past the entry's room when many.
        if (c.withMove) r.node->runAction(MoveBy::create(1, Vec2(100, 0)));
        const int victim = c.calls - 1;
        for (int k = 0; k < c.calls; ++k) {
            const double at = (k == victim && c.victimAtTheSameMoment) ? 0.1 : 0.1 * (k + 1);
            auto call = DelayedCall::create(at, [&, k, victim] {
                record(k);
                if (k != 0) return;
                r.node->stopActionByTag(100 + victim);
                r.node->scheduleOnce([&] { record(99); }, 0.05);
            });
            call->setTag(100 + k);
            r.node->runAction(call);
        }
        r.h.advance(0.12);
        // The move, the calls not yet due and the one added.
        EXPECT_EQ(r.node->getNumberOfRunningActions(), size_t(c.withMove) + size_t(c.calls) - 2 + 1);
        EXPECT_NEAR(r.node->getPositionX(), c.withMove ? 12 : 0, 1e-3);
        r.h.advance(2);
        std::vector<std::pair<int, double>> expected = {{0, 0.1}, {99, 0.15}};
        for (int k = 1; k < victim; ++k) expected.emplace_back(k, 0.1 * (k + 1));
        ASSERT_EQ(fired.size(), expected.size()) << c.calls << (c.victimAtTheSameMoment ? ", same moment" : "");
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(fired[i].first, expected[i].first) << c.calls << " #" << i;
            EXPECT_NEAR(fired[i].second, expected[i].second, 1e-6) << c.calls << " #" << i;
        }
        EXPECT_NEAR(r.node->getPositionX(), c.withMove ? 100 : 0, 1e-3);
        EXPECT_EQ(r.node->getNumberOfRunningActions(), 0u);
        // Emptied, the node takes new actions as a fresh one would.
        for (int k = 0; k < c.calls; ++k) r.node->scheduleOnce([&, k] { record(200 + k); }, 0.1);
        r.h.advance(0.2);
        EXPECT_EQ(fired.size(), expected.size() + size_t(c.calls));
        EXPECT_EQ(fired.back().first, 200 + c.calls - 1);
    }
}

// Calls due at one moment fire in the order their targets got their first action, over more
// targets than fit one block of entries; a target that lost its actions and got new ones comes
// after those already there, and one taking over another's entry takes none of its place.
TEST(ActionManager, CallsAtOneMomentFireInTheOrderTheTargetsGotThem) {
    Running r;
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < 70; ++i) {
        nodes.push_back(Node::create());
        r.scene->addChild(nodes.back());
    }
    std::vector<int> order;
    auto callOn = [&](int i) { nodes[size_t(i)]->scheduleOnce([&order, i] { order.push_back(i); }, 0.5); };
    for (int i = 34; i >= 0; --i) callOn(i);
    for (int i = 0; i <= 34; i += 2) nodes[size_t(i)]->stopAllActions();
    for (int i = 35; i < 70; ++i) callOn(i);
    for (int i = 0; i <= 34; i += 2) callOn(i);
    r.h.advance(1);
    std::vector<int> expected;
    for (int i = 33; i >= 1; i -= 2) expected.push_back(i);
    for (int i = 35; i < 70; ++i) expected.push_back(i);
    for (int i = 0; i <= 34; i += 2) expected.push_back(i);
    EXPECT_EQ(order, expected);
}

// A few targets due at one moment fire in the order they got their first action, also when their
// calls were started in the opposite order and so lie in the queue in no order of their own.
TEST(ActionManager, AFewCallsAtOneMomentFireInTheOrderTheTargetsGotThem) {
    for (int count : {2, 3, 5, 8, 9, 12}) {
        Running r;
        std::vector<RefPtr<Node>> nodes;
        std::vector<int> order, expected;
        for (int i = 0; i < count; ++i) {
            nodes.push_back(Node::create());
            r.scene->addChild(nodes.back());
            nodes.back()->runAction(DelayTime::create(5));
            expected.push_back(i);
        }
        for (int i = count - 1; i >= 0; --i)
            nodes[size_t(i)]->scheduleOnce([&order, i] { order.push_back(i); }, 0.5 + 0.001 * (i % 2));
        r.h.advance(0.5);
        r.h.advance(0.01);
        // The odd ones are due a moment later, in a step of their own.
        std::stable_partition(expected.begin(), expected.end(), [](int i) { return i % 2 == 0; });
        EXPECT_EQ(order, expected) << count << " targets";
    }
}

// Letting a node's actions go may end another node that has actions of its own (a call held its
// last handle): both end cleanly, whether a step is in progress or not, and the first node takes
// new actions afterwards.
TEST(ActionManager, ActionsLetGoMayEndANodeWithActionsOfItsOwn) {
    for (bool duringAStep : {false, true}) {
        Running r;
        RefPtr<Node> holder = Node::create();
        r.scene->addChild(holder);
        bool heldFired = false, endedFired = false;
        {
            RefPtr<Node> held = Node::create();  // not running: its action waits in a paused entry
            held->runAction(DelayedCall::create(0.1, [&] { heldFired = true; }));
            holder->runAction(DelayedCall::create(1, [held, &endedFired] { endedFired = true; }));
            holder->runAction(MoveBy::create(2, Vec2(10, 0)));
        }
        EXPECT_EQ(r.h.director().getActionManager().getRunningActionCount(), 3u);
        if (duringAStep) {
            r.node->scheduleOnce([&] { holder->stopAllActions(); }, 0.5);
            r.h.advance(0.6);
        } else {
            r.h.advance(0.5);
            holder->stopAllActions();
        }
        EXPECT_EQ(holder->getNumberOfRunningActions(), 0u);
        EXPECT_NEAR(holder->getPositionX(), 2.5, 1e-3) << (duringAStep ? "in a step" : "outside");
        EXPECT_EQ(r.h.director().getActionManager().getRunningActionCount(), 0u);
        holder->runAction(MoveBy::create(1, Vec2(0, 10)));
        r.h.advance(2);
        EXPECT_NEAR(holder->getPositionY(), 10, 1e-3);
        EXPECT_FALSE(heldFired);
        EXPECT_FALSE(endedFired);
    }
}
