// The popup protocol: the slide with its bounce, the dimmer, chaining back to the parent popup,
// the touches an open popup keeps from the scene, and the re-layout after a turn.
#include <gtest/gtest.h>

#include "tests/ui/PopupFixture.h"
#include "ui/TOVButton.h"

using namespace kelvara::test;

namespace {

class Presses : public Node {
public:
    void press(Node* sender) { presses.push_back(static_cast<TOVButton*>(sender)->value); }
    std::vector<int> presses;
};

class PopupTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        open();
    }
    static void expectAt(const Node* n, Vec2 p, const char* when) {
        EXPECT_NEAR(n->getPositionX(), p.x, 1e-3) << when;
        EXPECT_NEAR(n->getPositionY(), p.y, 1e-3) << when;
    }
    // A button of the scene itself (below the dimmer) centred at `centre`.
    TOVButton* sceneButton(Presses* target, Vec2 centre, int value) {
        RefPtr<TOVButton> b = TOVButton::create();
        b->initWithFileName("popup_button_green.png", nullptr, Size(60, 30), buttonHandler(&Presses::press), target,
                            false, {}, nullptr, true);
        b->setPosition(centre - Vec2(30, 15));
        b->value = value;
        host->addChild(b, 5);
        return b.get();
    }
};

}  // namespace

// In a 480 × 320 window (class 2, s = 0.5) the popup of 310 × 320 rests at ((480 - 310) / 2,
// (320 - 320) / 2 - 4) and bounces 15, 7.5 and 2.5 to either side of it; every step takes its
// time divided by the scene's speed.
TEST_F(PopupTest, SlidesInWithABounceAndOutAgainAtTheScenesSpeed) {
    const Vec2 rest(85, -4), parked(-310, -4);
    for (float speed : {1.0f, 2.0f}) {
        SCOPED_TRACE(speed);
        host->speed = speed;
        host->calls.clear();
        const double k = 1 / double(speed);
        exit->showPopup(nullptr, true);
        EXPECT_TRUE(exit->isOpen && exit->isAnimating && exit->isVisible());
        expectAt(exit, parked, "at the start");
        EXPECT_EQ(host->calls, std::vector<std::string>{"showLockLayer"}) << "opened from the scene";
        const struct {
            double seconds;
            Vec2 to;
        } opening[] = {{0.15, rest + Vec2(15, 0)}, {0.1, rest - Vec2(7.5f, 0)}, {0.1, rest + Vec2(2.5f, 0)}, {0.1, rest}};
        for (const auto& step : opening) {
            harness->advance(step.seconds * k);
            expectAt(exit, step.to, "opening");
        }
        EXPECT_FALSE(exit->isAnimating);

        exit->closePopup(true, false);
        EXPECT_FALSE(exit->isOpen);
        const struct {
            double seconds;
            Vec2 to;
        } closing[] = {{0.25, rest}, {0.1, rest + Vec2(2.5f, 0)}, {0.1, rest - Vec2(7.5f, 0)}, {0.1, rest + Vec2(15, 0)}};
        for (const auto& step : closing) {
            harness->advance(step.seconds * k);
            expectAt(exit, step.to, "closing");
        }
        EXPECT_EQ(host->calls.size(), 1u) << "the dimmer stays until the popup is out";
        harness->advance(0.15 * k);
        expectAt(exit, parked, "out of sight");
        EXPECT_FALSE(exit->isVisible());
        EXPECT_FALSE(exit->isAnimating);
        EXPECT_EQ(host->calls, (std::vector<std::string>{"showLockLayer", "closeLockLayer"}));
        harness->advance(1);
    }
}

// A popup opened from another one brings it back when it closes, behind the same dimmer.
TEST_F(PopupTest, APopupOpenedFromAnotherReopensItsParentWhenItCloses) {
    exit->showPopup(nullptr, true);
    harness->advance(1);
    // A popup hands over to the one it opens: it leaves, and the other comes in from it.
    exit->closePopup(false, false);
    info->showPopup(exit, true);
    info->setNotMoreStep();
    harness->advance(1);
    ASSERT_FALSE(exit->isVisible());
    ASSERT_EQ(info->parentPopup, exit);

    harness->tap(middleOf(info->getChildByTag(PopupInfo::kTagOk)));
    EXPECT_FALSE(info->isOpen);
    EXPECT_TRUE(exit->isOpen) << "the parent slides in while the child is still leaving";
    EXPECT_EQ(exit->parentPopup, nullptr) << "re-opening does not make the child its parent";
    harness->advance(1);
    EXPECT_FALSE(info->isVisible());
    EXPECT_TRUE(exit->isVisible());
    EXPECT_EQ(exit->getPosition(), Vec2(85, -4));
    EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(), "showLockLayer"), 1);
    EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(), "closeLockLayer"), 0);
    EXPECT_EQ(host->lockLayer->getLocalZOrder(), BaseLayer::kLockShownZ);

    // Opened from the scene, its close button takes the dimmer away as well.
    harness->tap(middleOf(exit->getChildByTag(PopupExitGame::kTagClose)));
    harness->advance(0.69);
    EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(), "closeLockLayer"), 0);
    harness->advance(0.02);
    EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(), "closeLockLayer"), 1);
    harness->advance(0.3);
    EXPECT_EQ(host->lockLayer->getLocalZOrder(), BaseLayer::kLockHiddenZ);
}

TEST_F(PopupTest, OpeningAnOpenPopupOrClosingAClosedOneChangesNothing) {
    info->showPopup(exit, true);
    harness->advance(0.2);
    const Vec2 midway = info->getPosition();
    info->showPopup(nullptr, true);
    EXPECT_EQ(info->parentPopup, exit);
    EXPECT_EQ(info->getPosition(), midway);
    EXPECT_TRUE(host->calls.empty()) << "opened from a popup: no dimmer of its own";
    harness->advance(1);
    info->closePopup(true, false);
    harness->advance(1);
    exit->closePopup(true, false);
    EXPECT_FALSE(exit->isAnimating);
    EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(), "closeLockLayer"), 1);
}

// Opening during the closing motion cuts it short: its end never comes, the dimmer stays.
TEST_F(PopupTest, OpeningAgainWhileClosingKeepsTheDimmer) {
    exit->showPopup(nullptr, true);
    harness->advance(1);
    exit->closePopup(true, false);
    harness->advance(0.4);
    exit->showPopup(nullptr, true);
    harness->advance(2);
    EXPECT_TRUE(exit->isVisible());
    EXPECT_EQ(exit->getPosition(), Vec2(85, -4));
    EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(), "closeLockLayer"), 0);
    EXPECT_EQ(host->lockLayer->getLocalZOrder(), BaseLayer::kLockShownZ);
}

// While a popup is open, a touch on it stays with it and a touch beside it stays with the
// dimmer: no button of the scene hears either.
TEST_F(PopupTest, TouchesBehindAnOpenPopupReachNothing) {
    RefPtr<Presses> target = makeRef<Presses>();
    host->addChild(target);
    sceneButton(target.get(), Vec2(240, 160), 1);  // under the popup's middle
    sceneButton(target.get(), Vec2(40, 40), 2);    // beside it
    exit->showPopup(nullptr, true);
    harness->advance(1);
    harness->tap(Vec2(240, 160));
    harness->tap(Vec2(40, 40));
    EXPECT_TRUE(target->presses.empty());

    exit->closePopup(true, false);
    harness->advance(1.1);
    harness->tap(Vec2(240, 160));
    harness->tap(Vec2(40, 40));
    EXPECT_EQ(target->presses, (std::vector<int>{1, 2})) << "with the popup gone and the dimmer back below";
}

TEST_F(PopupTest, APopupClaimsOnlyTouchesOnItsBackgroundWhileVisible) {
    exit->showPopup(nullptr, true);
    harness->advance(1);
    struct Case {
        const char* what;
        Vec2 point;
        bool visible, claimed;
    } cases[] = {
        {"on the background", at(exit, Vec2(20, 20)), true, true},
        {"beside it", at(exit, Vec2(-5, 20)), true, false},
        {"on the header above the background", at(exit, Vec2(155, 325)), true, false},
        {"on the background of a hidden popup", at(exit, Vec2(20, 20)), false, false},
    };
    for (const Case& c : cases) {
        exit->setVisible(c.visible);
        RefPtr<Touch> touch = makeRef<Touch>(1, c.point);
        Event event(exit);
        EXPECT_EQ(exit->onTouchBegan(touch.get(), &event), c.claimed) << c.what;
    }
}

// A turn re-centres an open popup at once; during a motion the popup finishes the motion it
// runs, then takes its new place.
TEST_F(PopupTest, ATurnPlacesThePopupForTheNewScreen) {
    // The portrait member of class 2: 320 × 480, where the popup rests at (5, 76) and parks at (-310, 76).
    auto turn = [&] {
        app->screenType = 3;
        app->designSize = Size(320, 480);
        host->setContentSize(app->designSize);
        exit->applicationScreenSizeChanged();
    };
    const Vec2 newRest(5, 76), newParked(-310, 76);
    struct Case {
        const char* what;
        double before;  // seconds after opening (or, with `closing`, closing) when the turn comes
        bool closing;
        double lastOfMotion;  // seconds from the turn to just before the motion's end
        Vec2 after;
    } cases[] = {
        {"while open", 1, false, 0, newRest},
        {"while opening", 0.2, false, 0.24, newRest},
        {"while closing", 0.2, true, 0.49, newParked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        ASSERT_FALSE(HasFatalFailure());
        exit->showPopup(nullptr, true);
        if (c.closing) {
            harness->advance(1);
            exit->closePopup(true, false);
        }
        harness->advance(c.before);
        turn();
        EXPECT_FLOAT_EQ(exit->getScale(), 0.95f) << "the portrait scale at once";
        if (c.lastOfMotion > 0) {
            EXPECT_TRUE(exit->relayoutPending);
            harness->advance(c.lastOfMotion);
            EXPECT_NEAR(exit->getPositionY(), -4, 1e-3) << "still on its old course";
        }
        harness->advance(1);
        expectAt(exit, c.after, "after the motion");
        EXPECT_FALSE(exit->relayoutPending);
    }
}

// The scene's own relayout moves its information popup.
TEST_F(PopupTest, TheScenesRelayoutMovesItsInformationPopup) {
    info->showPopup(nullptr, true);
    harness->advance(1);
    app->screenType = 3;
    app->designSize = Size(320, 480);
    host->setContentSize(app->designSize);
    host->screenSizeChanged();
    EXPECT_EQ(info->getPosition(), Vec2(5, 76));
}
