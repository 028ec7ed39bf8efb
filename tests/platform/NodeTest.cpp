#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/action/ActionInterval.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "tests/support/Harness.h"

using namespace platform;
using kelvara::test::Harness;

namespace {

// Records its lifecycle hooks into a shared log.
class HookNode : public Node {
public:
    HookNode(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void onEnter() override { log_.push_back(name_ + ".enter"); Node::onEnter(); }
    void onEnterTransitionDidFinish() override { log_.push_back(name_ + ".entered"); Node::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { log_.push_back(name_ + ".leaving"); Node::onExitTransitionDidStart(); }
    void onExit() override { log_.push_back(name_ + ".exit"); Node::onExit(); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// A wait that starts a move of its node when it is stopped.
class MovesOnStop : public ActionInterval {
public:
    MovesOnStop() : ActionInterval(10) {}
    void update(double) override {}
    void stop() override {
        Node* node = getTarget();
        ActionInterval::stop();
        if (node) node->runAction(MoveBy::create(1, Vec2(10, 0)));
    }
};

}  // namespace

TEST(Node, ChildrenSortByZThenInsertion) {
    Harness h;
    auto parent = Node::create();
    parent->addChild(Node::create(), 2, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 2, 3);
    parent->addChild(Node::create(), 0, 4);
    std::vector<int> tags;
    for (auto& c : parent->getChildren()) tags.push_back(c->getTag());
    EXPECT_EQ(tags, (std::vector<int>{2, 4, 1, 3}));

    parent->reorderChild(parent->getChildByTag(1), 2);  // re-inserted: now after 3
    tags.clear();
    for (auto& c : parent->getChildren()) tags.push_back(c->getTag());
    EXPECT_EQ(tags, (std::vector<int>{2, 4, 3, 1}));
}

TEST(Node, GetChildByTagAndRemoval) {
    Harness h;
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child, 0, 7);
    EXPECT_EQ(parent->getChildByTag(7), child.get());
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    child->removeFromParent();
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->referenceCount(), 1);  // only the test's handle is left

    // A child that already has a parent is refused rather than shared.
    auto other = Node::create();
    parent->addChild(child, 0, 1);
    other->addChild(child, 0, 2);
    EXPECT_EQ(child->getParent(), parent.get());
    EXPECT_EQ(other->getChildrenCount(), 0u);
}

// Children removed in any order, from a list in order and from one with children added out of
// place or moved since: exactly the child goes, the rest keep their order.
TEST(Node, RemovalTakesExactlyTheChildWhateverTheOrderOfTheList) {
    Harness h;
    for (bool sortedFirst : {true, false}) {
        auto parent = Node::create();
        std::vector<RefPtr<Node>> kids;
        for (int i = 0; i < 40; ++i) {
            kids.push_back(Node::create());
            // Mostly rising z-orders, with some below the others and some equal.
            parent->addChild(kids.back(), i % 7 == 3 ? -1 : i / 5, i);
        }
        parent->reorderChild(kids[10].get(), -2);
        if (sortedFirst) parent->getChildren();
        std::vector<int> expected;
        for (auto& c : parent->getChildren()) expected.push_back(c->getTag());
        if (!sortedFirst) {
            parent->reorderChild(kids[20].get(), 100);  // the list is out of order until read
            expected.erase(std::find(expected.begin(), expected.end(), 20));
            expected.push_back(20);
        }
        for (int step = 0; step < 40; ++step) {
            const int tag = (step * 17) % 40;
            kids[size_t(tag)]->removeFromParent();
            expected.erase(std::find(expected.begin(), expected.end(), tag));
            EXPECT_EQ(kids[size_t(tag)]->getParent(), nullptr);
            std::vector<int> tags;
            for (auto& c : parent->getChildren()) tags.push_back(c->getTag());
            ASSERT_EQ(tags, expected) << "sorted first " << sortedFirst << ", after removing " << tag;
        }
    }
}

namespace {
std::vector<int> tagsOf(const Node& parent) {
    std::vector<int> tags;
    for (auto& c : parent.getChildren()) tags.push_back(c->getTag());
    return tags;
}
}  // namespace

// Removals, additions and moves in a row, the list read only now and then: after each step the
// count is right, and each read gives the order of z-order then arrival a plain model gives.
TEST(Node, ChildrenStayInOrderThroughRemovalsAndAdditionsBetweenReads) {
    Harness h;
    auto parent = Node::create();
    struct Entry {
        int z;
        int arrival;
        int tag;
        RefPtr<Node> node;
    };
    std::vector<Entry> model;
    int arrivals = 0;
    int nextTag = 0;
    auto add = [&](int z) {
        auto n = Node::create();
        parent->addChild(n, z, nextTag);
        model.push_back({z, ++arrivals, nextTag++, n});
    };
    auto modelTags = [&] {
        std::vector<Entry> sorted = model;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
            return a.z != b.z ? a.z < b.z : a.arrival < b.arrival;
        });
        std::vector<int> tags;
        for (auto& e : sorted) tags.push_back(e.tag);
        return tags;
    };
    for (int i = 0; i < 30; ++i) add(i / 4);
    for (int step = 0; step < 200; ++step) {
        const int pick = (step * 37 + 11) % 97;
        if (!model.empty() && pick % 3 != 0) {
            const size_t at = size_t(pick) % model.size();
            model[at].node->removeFromParent();
            EXPECT_EQ(model[at].node->getParent(), nullptr);
            model.erase(model.begin() + std::ptrdiff_t(at));
        } else if (pick % 2 == 0) {
            add(pick % 11 - 2);  // often below the last child: the list goes out of order
        } else if (!model.empty()) {
            const size_t at = size_t(pick) % model.size();
            parent->reorderChild(model[at].node.get(), pick % 5);
            model[at].z = pick % 5;
            model[at].arrival = ++arrivals;
        }
        ASSERT_EQ(parent->getChildrenCount(), model.size()) << "step " << step;
        if (step % 5 == 4) {
            ASSERT_EQ(tagsOf(*parent), modelTags()) << "step " << step;
        }
        if (step % 7 == 6 && !model.empty()) {
            ASSERT_EQ(parent->getChildByTag(model.back().tag), model.back().node.get()) << "step " << step;
        }
    }
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(parent->getChildren().empty());
    for (auto& e : model) EXPECT_EQ(e.node->getParent(), nullptr);
}

// Lists read after children were added out of place in the shapes play gives them: each read
// gives z-order, then arrival.
TEST(Node, ChildrenAddedOutOfPlaceAreReadInOrder) {
    Harness h;
    struct Case {
        const char* name;
        std::vector<int> zs;  // in the order of addition
    };
    const std::vector<int> inOrderAfterMarker = {0, 0, 0, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2};
    const std::vector<int> mixedAfterMarker = {0, 1, 21, 3, 1, 2, 0, 5, 1, 1, 0, 4, 2, 0, 1, 30, 0};
    const std::vector<int> fewBelow = {0, 1, 2, 3, 4, 5, 6, 7, -1, 3, -1};
    const std::vector<Case> cases = {
        {"a marker, then a long run in order below it", inOrderAfterMarker},
        {"a marker, then a long run out of order", mixedAfterMarker},
        {"a few below the rest", fewBelow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = Node::create();
        std::vector<std::pair<int, int>> model;  // z, tag; tags rise with arrival
        for (size_t i = 0; i < c.zs.size(); ++i) {
            parent->addChild(Node::create(), c.zs[i], int(i));
            model.emplace_back(c.zs[i], int(i));
            if (i == 3) parent->getChildren();  // read once before the rest came
        }
        std::stable_sort(model.begin(), model.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<int> expected;
        for (auto& [z, tag] : model) expected.push_back(tag);
        EXPECT_EQ(tagsOf(*parent), expected);
    }
}

namespace {
// On leaving, takes another node (or itself) out of its parent.
class RemovingNode : public Node {
public:
    Node* victim = nullptr;
    void onExit() override {
        Node::onExit();
        if (victim) victim->removeFromParent();
    }
};
}  // namespace

// A child whose exit takes a sibling or itself out: each node leaves once, the others stay in order.
TEST(Node, ExitHooksThatRemoveNodesLeaveTheRestInPlace) {
    Harness h;
    for (bool allAtOnce : {false, true}) {
        auto scene = Scene::create();
        h.show(scene);
        auto parent = Node::create();
        scene->addChild(parent);
        std::vector<RefPtr<RemovingNode>> kids;
        for (int i = 0; i < 6; ++i) {
            kids.push_back(makeRef<RemovingNode>());
            parent->addChild(kids.back(), 0, i);
        }
        kids[1]->victim = kids[4].get();  // a sibling later in the list
        kids[3]->victim = kids[3].get();  // itself
        if (allAtOnce) {
            parent->removeAllChildren();
            EXPECT_EQ(parent->getChildrenCount(), 0u);
            EXPECT_TRUE(tagsOf(*parent).empty());
        } else {
            kids[1]->removeFromParent();
            kids[3]->removeFromParent();
            EXPECT_EQ(parent->getChildrenCount(), 3u);
            EXPECT_EQ(tagsOf(*parent), (std::vector<int>{0, 2, 5}));
            kids[0]->removeFromParent();
            auto late = Node::create();
            parent->addChild(late, 0, 9);
            EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 5, 9}));
        }
        for (int i : {1, 3, 4}) {
            EXPECT_EQ(kids[size_t(i)]->getParent(), nullptr);
            EXPECT_FALSE(kids[size_t(i)]->isRunning());
            EXPECT_EQ(kids[size_t(i)]->referenceCount(), 1);
        }
    }
}

TEST(Node, TransformsComposeAnchorScaleRotationAndParents) {
    Harness h;
    auto parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize(Size(10, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    parent->addChild(child);

    // The child's centre (its anchor) lands at its position in the parent, then the parent's transform.
    Vec2 centre = child->convertToWorldSpace(Vec2(5, 10));
    EXPECT_NEAR(centre.x, 120, 1e-4);
    EXPECT_NEAR(centre.y, 70, 1e-4);
    Vec2 back = child->convertToNodeSpace(centre);
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 10, 1e-4);
    EXPECT_NEAR(child->convertToNodeSpaceAR(centre).x, 0, 1e-4);

    // Rotation is clockwise: the child's right edge midpoint turns downwards.
    child->setRotation(90);
    Vec2 right = child->convertToWorldSpace(Vec2(10, 10));
    EXPECT_NEAR(right.x, 120, 1e-3);
    EXPECT_NEAR(right.y, 60, 1e-3);

    Rect box = child->getBoundingBox();  // rotated 10x20 becomes 20x10 around (10, 10)
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 10, 1e-3);
    EXPECT_NEAR(box.getMidX(), 10, 1e-3);
}

TEST(Node, LayersAreFullSizeAndPlacedByTheirCorner) {
    Harness h;
    auto layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(480, 320));
    layer->setPosition(10, 0);
    EXPECT_NEAR(layer->convertToWorldSpace(Vec2(0, 0)).x, 10, 1e-4);
}

TEST(Node, OpacityCascadesOnlyWhenEnabled) {
    Harness h;
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(200);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
}

TEST(Node, EnterAndExitHooksFollowTheRunningTree) {
    std::vector<std::string> log;  // outlives the harness, whose teardown still logs
    Harness h;
    auto scene = Scene::create();
    h.show(scene);
    auto a = makeRef<HookNode>("a", log);
    auto b = makeRef<HookNode>("b", log);
    a->addChild(b);
    EXPECT_TRUE(log.empty());  // not in a running tree yet
    scene->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "b.enter", "a.entered", "b.entered"}));
    EXPECT_TRUE(b->isRunning());
    log.clear();
    a->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"a.leaving", "b.leaving", "a.exit", "b.exit"}));
    EXPECT_FALSE(b->isRunning());
}

namespace {
// Logs every lifecycle hook, cleanup too; a test gives a hook something more to do after the
// node's own work.
class ScriptedNode : public Node {
public:
    ScriptedNode(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    std::function<void()> atEnter, atExit, atCleanup;
    void onEnter() override {
        log("enter");
        Node::onEnter();
        if (atEnter) atEnter();
    }
    void onEnterTransitionDidFinish() override {
        log("entered");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        log("leaving");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        log("exit");
        Node::onExit();
        if (atExit) atExit();
    }
    void cleanup() override {
        log("cleanup");
        Node::cleanup();
        if (atCleanup) atCleanup();
    }

private:
    void log(const char* what) { log_.push_back(name_ + "." + what); }
    std::string name_;
    std::vector<std::string>& log_;
};

// The entries of `log` for one hook ("p.exit" for "exit").
std::vector<std::string> entriesOf(const std::vector<std::string>& log, const std::string& hook) {
    std::vector<std::string> picked;
    for (auto& e : log)
        if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0 &&
            e[e.size() - hook.size() - 1] == '.')
            picked.push_back(e);
    return picked;
}
}  // namespace

// Hooks that add, remove and move children of the node whose children are being walked: the walk
// goes on through the children listed when it began, in that order, each once, as long as it is
// still a child (for cleanup: as long as it was in the subtree, so its actions stop too).
TEST(Node, WalksGoThroughTheChildrenListedWhenTheyBegan) {
    struct Case {
        const char* name;
        // Scripts the hooks of parent p and its children k1..k4 (k3 is held by p alone).
        std::function<void(Node& p, std::vector<ScriptedNode*>& k, std::vector<std::string>& log)> script;
        // What the case checks: p coming into the scene, p taken out, or p's children taken out.
        enum class Walk { Enter, Remove, RemoveChildren } walk;
        const char* hook;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"an enter hook adds a child to the parent",
         [](Node& p, std::vector<ScriptedNode*>& k, std::vector<std::string>& log) {
             k[0]->atEnter = [&p, &log] { p.addChild(makeRef<ScriptedNode>("n", log)); };
         },
         Case::Walk::Enter, "enter", {"p.enter", "k1.enter", "n.enter", "k2.enter", "k3.enter", "k4.enter"}},
        {"an enter hook takes a later sibling out",
         [](Node&, std::vector<ScriptedNode*>& k, std::vector<std::string>&) {
             k[1]->atEnter = [&k] { k[3]->removeFromParent(); };
         },
         Case::Walk::Enter, "enter", {"p.enter", "k1.enter", "k2.enter", "k3.enter"}},
        {"an exit hook takes a later sibling out, which goes at once",
         [](Node&, std::vector<ScriptedNode*>& k, std::vector<std::string>&) {
             k[0]->atExit = [&k] { k[3]->removeFromParent(); };
         },
         Case::Walk::Remove, "exit", {"p.exit", "k1.exit", "k4.exit", "k2.exit", "k3.exit"}},
        {"an exit hook takes its own node out",
         [](Node&, std::vector<ScriptedNode*>& k, std::vector<std::string>&) {
             k[2]->atExit = [&k] { k[2]->removeFromParent(); };
         },
         Case::Walk::Remove, "exit", {"p.exit", "k1.exit", "k2.exit", "k3.exit", "k4.exit"}},
        {"an exit hook moves a later sibling to the end and reads the list",
         [](Node& p, std::vector<ScriptedNode*>& k, std::vector<std::string>&) {
             k[0]->atExit = [&p, &k] {
                 p.reorderChild(k[1], 0);
                 EXPECT_EQ(p.getChildren().back().get(), k[1]);
             };
         },
         Case::Walk::Remove, "exit", {"p.exit", "k1.exit", "k2.exit", "k3.exit", "k4.exit"}},
        {"an exit hook takes an earlier sibling out and reads the list",
         [](Node& p, std::vector<ScriptedNode*>& k, std::vector<std::string>&) {
             k[1]->atExit = [&p, &k] {
                 k[0]->removeFromParent();
                 EXPECT_EQ(p.getChildren().front().get(), k[1]);
             };
         },
         Case::Walk::Remove, "exit", {"p.exit", "k1.exit", "k2.exit", "k3.exit", "k4.exit"}},
        {"a cleanup hook takes a sibling out without cleaning it",
         [](Node& p, std::vector<ScriptedNode*>& k, std::vector<std::string>&) {
             k[0]->atCleanup = [&p, &k] { p.removeChild(k[1], false); };
         },
         Case::Walk::Remove, "cleanup", {"p.cleanup", "k1.cleanup", "k2.cleanup", "k3.cleanup", "k4.cleanup"}},
        {"an exit hook adds a child while all children are taken out, which stays",
         [](Node& p, std::vector<ScriptedNode*>& k, std::vector<std::string>& log) {
             k[1]->atExit = [&p, &log] { p.addChild(makeRef<ScriptedNode>("n", log), 0, 9); };
         },
         Case::Walk::RemoveChildren, "exit", {"k1.exit", "k2.exit", "k3.exit", "k4.exit"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        Harness h;
        auto scene = Scene::create();
        h.show(scene);
        auto p = makeRef<ScriptedNode>("p", log);
        std::vector<RefPtr<ScriptedNode>> held;
        std::vector<ScriptedNode*> k;
        for (int i = 1; i <= 4; ++i) {
            auto kid = makeRef<ScriptedNode>("k" + std::to_string(i), log);
            k.push_back(kid.get());
            if (i != 3) held.push_back(kid);
            kid->scheduleOnce([] {}, 5);
            p->addChild(std::move(kid), 0, i);
        }
        c.script(*p, k, log);
        scene->addChild(p);
        if (c.walk == Case::Walk::Enter) {
            for (auto& child : p->getChildren()) EXPECT_TRUE(child->isRunning()) << c.name;
        } else {
            log.clear();
            if (c.walk == Case::Walk::Remove) {
                p->removeFromParent();
                EXPECT_FALSE(p->isRunning()) << c.name;
            } else {
                p->removeAllChildren();
                // Only the child added meanwhile is left, running.
                EXPECT_EQ(p->getChildrenCount(), 1u) << c.name;
                for (auto& child : p->getChildren()) {
                    EXPECT_EQ(child->getTag(), 9) << c.name;
                    EXPECT_TRUE(child->isRunning()) << c.name;
                }
                for (auto& kid : held) EXPECT_EQ(kid->getParent(), nullptr) << c.name;
            }
            for (auto& kid : held) {
                EXPECT_FALSE(kid->isRunning()) << c.name;
                EXPECT_EQ(kid->getNumberOfRunningActions(), 0u) << c.name;
            }
        }
        EXPECT_EQ(entriesOf(log, c.hook), c.expected) << c.name;
    }
}

// A director that goes takes its scene out: every node gets its exit hook, then its cleanup, parents
// before children, in the order of the children.
TEST(Node, ADirectorThatGoesTakesItsSceneOut) {
    std::vector<std::string> log;
    {
        Harness h;
        auto scene = Scene::create();
        h.show(scene);
        auto a = makeRef<ScriptedNode>("a", log);
        a->addChild(makeRef<ScriptedNode>("c", log), 2);
        a->addChild(makeRef<ScriptedNode>("b", log), 1);
        scene->addChild(a);
        scene->addChild(makeRef<ScriptedNode>("d", log), -1);
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"d.exit", "a.exit", "b.exit", "c.exit", "d.cleanup", "a.cleanup",
                                              "b.cleanup", "c.cleanup"}));
}

// A director that goes stops the actions of its nodes while they are still there, also those its
// scene's exit and cleanup hooks or a stopping action start: none fires, and what they hold is
// let go with them.
TEST(Node, ADirectorThatGoesStopsEveryActionWhileItsNodesAreThere) {
    std::vector<std::string> log;
    int fired = 0;
    auto held = std::make_shared<int>(0);
    std::function<void()> call = [&fired, held] { ++fired; };
    RefPtr<Node> outside = Node::create();  // never in the scene
    {
        Harness h;
        auto scene = Scene::create();
        h.show(scene);
        auto node = makeRef<ScriptedNode>("n", log);
        scene->addChild(node);
        node->runAction(makeRef<MovesOnStop>());
        node->scheduleOnce(call, 5);
        outside->scheduleOnce(call, 5);
        ScriptedNode* n = node.get();  // the hooks run after the handle here has gone
        n->atExit = [n, &outside, &call] {
            n->scheduleOnce(call, 1);
            outside->scheduleOnce(call, 1);
        };
        n->atCleanup = [n, &call] { n->scheduleOnce(call, 1); };
        h.advance(1);
    }
    call = nullptr;
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(entriesOf(log, "cleanup"), std::vector<std::string>{"n.cleanup"});
}

// Plain nodes and pictures do without their own hooks, not without those of their children.
TEST(Node, PlainNodesAndPicturesPassEveryHookOnToTheirChildren) {
    std::vector<std::string> log;
    Harness h;
    auto scene = Scene::create();
    h.show(scene);
    auto holder = Node::create();
    RefPtr<Sprite> picture = Sprite::create();
    holder->addChild(picture);
    picture->addChild(makeRef<ScriptedNode>("p", log));
    holder->addChild(makeRef<ScriptedNode>("h", log));
    scene->addChild(holder);
    EXPECT_EQ(log, (std::vector<std::string>{"p.enter", "h.enter", "p.entered", "h.entered"}));
    log.clear();
    holder->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"p.leaving", "h.leaving", "p.exit", "h.exit", "p.cleanup", "h.cleanup"}));
    EXPECT_FALSE(picture->isRunning());
}

// A node whose actions were all stopped at once may get new ones, started afterwards or by a
// stopping action: those pause and resume with the node and go with it.
TEST(Node, ActionsStartedAfterAllWereStoppedStayTheNodes) {
    struct Case {
        const char* name;
        std::function<void(Node&)> stopAllThenStartOne;
    };
    const std::vector<Case> cases = {
        {"started after the cleanup",
         [](Node& n) {
             n.runAction(MoveBy::create(5, Vec2(0, 10)));
             n.cleanup();
             n.runAction(MoveBy::create(1, Vec2(10, 0)));
         }},
        {"started by an action the cleanup stops",
         [](Node& n) {
             n.runAction(makeRef<MovesOnStop>());
             n.cleanup();
         }},
        {"started by an action stopped with the others",
         [](Node& n) {
             n.runAction(makeRef<MovesOnStop>());
             n.stopAllActions();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        auto scene = Scene::create();
        h.show(scene);
        auto node = Node::create();
        scene->addChild(node);
        c.stopAllThenStartOne(*node);
        ASSERT_EQ(node->getNumberOfRunningActions(), 1u);

        node->removeFromParent(false);
        h.advance(0.5);
        EXPECT_EQ(node->getPositionX(), 0);  // paused while out of the scene
        scene->addChild(node);
        h.advance(0.5);
        EXPECT_NEAR(node->getPositionX(), 5, 1e-4);

        node = nullptr;  // the scene's handle is left
        scene->removeAllChildren(false);
        EXPECT_EQ(h.director().getActionManager().getRunningActionCount(), 0u);
        h.advance(1);  // nothing is left to step on a node that is gone
    }
}
