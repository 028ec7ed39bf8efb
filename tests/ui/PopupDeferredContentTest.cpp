// Popups made without their content (as the game scene makes the ones it seldom opens, and as every
// popup is made while nothing is drawn) build it the first time they are set up or shown, and from
// then on look and answer as popups built whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/scene/Label.h"
#include "platform/system/Director.h"
#include "tests/ui/PopupFixture.h"
#include "ui/PopupConnection.h"
#include "ui/PopupGameEnd.h"
#include "ui/PopupGameFinish.h"
#include "ui/PopupGameStart.h"
#include "ui/PopupLevelBuyEntity.h"
#include "ui/PopupLevelBuyGold.h"
#include "ui/PopupSubScore.h"
#include "ui/TOVButton.h"

using namespace kelvara::test;

namespace {

// Everything a look is made of, child by child in drawing order.
std::string describe(const Node& n, int depth = 0) {
    char line[256];
    // The width depth * 2 pads an empty string, which indents a child under its parent. Rounding
    // keeps tiny float differences from counting, and the number of running actions tells apart
    // two popups that look alike at this moment but would move differently.
    std::snprintf(line, sizeof line, "%*stag %d z %d %s at (%.2f, %.2f) size %.1f x %.1f scale %.3f/%.3f turn %.1f alpha %d actions %zu",
                  depth * 2, "", n.getTag(), n.getLocalZOrder(), n.isVisible() ? "shown" : "hidden", n.getPositionX(),
                  n.getPositionY(), n.getContentSize().width, n.getContentSize().height, n.getScaleX(), n.getScaleY(),
                  n.getRotation(), int(n.getOpacity()), n.getNumberOfRunningActions());
    std::string out = line;
    // Texts are appended to the string rather than printed into the fixed buffer, where snprintf
    // would cut a long one off.
    if (auto* label = dynamic_cast<const Label*>(&n)) out += " \"" + label->getString() + "\"";
    if (auto* button = dynamic_cast<const TOVButton*>(&n)) out += button->isEnabled ? " enabled" : " disabled";
    out += "\n";
    // Since children follow in order, a missing, extra or differently ordered child changes the
    // result just as a wrong position does.
    for (const auto& child : n.getChildren()) out += describe(*child, depth + 1);
    return out;
}

// One popup and what is done to it. `use` runs twice, once on each copy, so it must not depend on
// which copy it gets or keep anything between the runs.
struct Case {
    const char* name;
    std::function<RefPtr<HorizontalPopup>()> create;
    std::function<void(HorizontalPopup&)> use;
};

// The cast is unchecked: the type named in a case's `use` must be the one its `create` makes.
template <class P>
P& as(HorizontalPopup& p) {
    return static_cast<P&>(p);
}

void show(HorizontalPopup& p) { p.showPopup(nullptr, true); }

class PopupDeferredContentTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        open();
    }
    // Puts the popup on the host before setting it up, with its content at once or deferred. The
    // returned reference keeps the popup alive after it has been removed from the host.
    RefPtr<HorizontalPopup> add(const Case& c, bool whole) {
        RefPtr<HorizontalPopup> p = c.create();
        host->addChild(p, HorizontalPopup::kPopupZ);
        if (whole)
            p->createPopup(host);
        else
            p->createPopupDeferred(host);
        return p;
    }
    // `later` waits with part of what `whole` has until its first use; used alike, both then look
    // the same. Both leave the host.
    template <class Popup, class Use>
    void expectTheSameOnceUsed(Popup& whole, Popup& later, const Use& use, const char* waiting) {
        // Checked before the first use, because if both copies were already complete the
        // comparison below would pass without testing any late building.
        EXPECT_LT(later.getChildrenCount(), whole.getChildrenCount()) << waiting;
        // No time passes between the two uses, so the motions of both copies start together and
        // are equally far along when they are described.
        use(whole);
        use(later);
        // Within the opening slide: at rest a completed result throws confetti at random places.
        harness->advance(0.2);
        EXPECT_EQ(describe(later), describe(whole));
        // Both go before the next case, which puts its own pair on the same host.
        whole.removeFromParent();
        later.removeFromParent();
    }
};

}  // namespace

TEST_F(PopupDeferredContentTest, ContentBuiltAtFirstUseMatchesContentBuiltWithThePopup) {
    // The cases marked "not shown" prove that a set-up call alone builds the content; those that
    // show the popup first prove that a later set-up finds it built.
    const Case cases[] = {
        {"result, completed", [] { return RefPtr<HorizontalPopup>(PopupGameFinish::create()); },
         [](HorizontalPopup& p) {
             as<PopupGameFinish>(p).setLevelComplate(1234, 2);
             show(p);
         }},
        {"result, failed, set up but not shown", [] { return RefPtr<HorizontalPopup>(PopupGameFinish::create()); },
         [](HorizontalPopup& p) { as<PopupGameFinish>(p).setLevelFail(7, 1, 0); }},
        {"result, failed in a time level, then continued",
         [] { return RefPtr<HorizontalPopup>(PopupGameFinish::create()); },
         [](HorizontalPopup& p) {
             // The failure is set up and then withdrawn before anything is shown, so the late
             // content must follow the second call as well and keep nothing extra from the first.
             as<PopupGameFinish>(p).setLevelFail(7, 1, 1);
             as<PopupGameFinish>(p).setLevelResume();
             show(p);
         }},
        {"buy a life", [] { return RefPtr<HorizontalPopup>(PopupLevelBuyEntity::create()); },
         [](HorizontalPopup& p) {
             as<PopupLevelBuyEntity>(p).setBuyMode(PopupLevelBuyEntity::kModeLife, 0, true, 0);
             show(p);
         }},
        {"buy a power-up pack, set up but not shown", [] { return RefPtr<HorizontalPopup>(PopupLevelBuyEntity::create()); },
         [](HorizontalPopup& p) { as<PopupLevelBuyEntity>(p).setBuyMode(PopupLevelBuyEntity::kModeFirstPowerUp + 2, 3, true, 2); }},
        {"buy gold", [] { return RefPtr<HorizontalPopup>(PopupLevelBuyGold::create()); }, show},
        {"a message", [] { return RefPtr<HorizontalPopup>(PopupInfo::create()); },
         [](HorizontalPopup& p) {
             // Here showing comes first and has to build the content, which the message is then
             // written into.
             show(p);
             as<PopupInfo>(p).setNotMoreStep();
         }},
        {"leave the level", [] { return RefPtr<HorizontalPopup>(PopupExitGame::create()); }, show},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<HorizontalPopup> whole = add(c, true);
        RefPtr<HorizontalPopup> deferred = add(c, false);
        expectTheSameOnceUsed(*whole, *deferred, c.use, "the content waits for its first use");
    }
}

// A popup made while nothing is drawn (a balancing run) has no pictures or texts; should drawing
// begin, it builds them the first time it is set up or shown and looks as one made drawn.
TEST_F(PopupDeferredContentTest, PopupsMadeWhileNothingIsDrawnBuildTheirContentAtTheFirstDrawnUse) {
    // Works on PopupBase, as the banners are set up as vertical popups and the others as
    // horizontal ones. `make` receives the host because creating, adding and setting up all have
    // to happen under the same drawing switch.
    struct UndrawnCase {
        const char* name;
        std::function<RefPtr<PopupBase>(BaseLayer*)> make;
        std::function<void(PopupBase&)> use;
    };
    // Each popup as its scene makes it: put on the host at its layer, then set up.
    auto madeBy = [](auto create, int z, auto setUp) {
        // Captured by value, since the returned function is called long after madeBy's parameters
        // are gone.
        return [create, z, setUp](BaseLayer* host) {
            auto p = create();
            host->addChild(p, z);
            ((*p).*setUp)(host);
            return RefPtr<PopupBase>(p);
        };
    };
    const auto banner = madeBy(&PopupGameStart::create, VerticalPopup::kPopupZ, &PopupGameStart::createPopup);
    const auto endBanner = madeBy(&PopupGameEnd::create, VerticalPopup::kPopupZ, &PopupGameEnd::createPopup);
    const auto connection =
        madeBy(&PopupConnection::create, HorizontalPopup::kPopupZ, &PopupConnection::createPopup);
    // Both copies of the result are deferred, the drawn one too. The child count must still
    // differ, so the drawn copy has to hold something from the start that the undrawn one leaves
    // out.
    const auto result =
        madeBy(&PopupGameFinish::create, HorizontalPopup::kPopupZ, &PopupGameFinish::createPopupDeferred);
    const auto panel = madeBy(&PopupSubScore::create, HorizontalPopup::kPopupZ, &PopupSubScore::createPopup);
    const UndrawnCase cases[] = {
        {"start banner with two goals", banner,
         [](PopupBase& p) {
             auto& b = static_cast<PopupGameStart&>(p);
             b.setFirstValue({101, 3}, {4, 12}, 1, 0, 20);
             p.showPopup(nullptr, true);
         }},
        {"start banner of a score level, set up but not shown", banner,
         [](PopupBase& p) { static_cast<PopupGameStart&>(p).setFirstValue({}, {}, 3, 5000, 20); }},
        {"end banner, completed", endBanner,
         [](PopupBase& p) {
             static_cast<PopupGameEnd&>(p).setLevelComp();
             p.showPopup(nullptr, true);
         }},
        {"end banner, failed", endBanner,
         [](PopupBase& p) {
             static_cast<PopupGameEnd&>(p).setLevelFail();
             p.showPopup(nullptr, true);
         }},
        {"connection, a reward given while closed", connection,
         [](PopupBase& p) { static_cast<PopupConnection&>(p).setConnectRewardSuccess(); }},
        {"connection, connecting", connection,
         [](PopupBase& p) {
             p.showPopup(nullptr, true);
             static_cast<PopupConnection&>(p).setConnecting();
         }},
        {"result, failed", result,
         [](PopupBase& p) {
             static_cast<PopupGameFinish&>(p).setLevelFail(7, 1, 0);
             p.showPopup(nullptr, true);
         }},
        {"result, completed, set up but not shown", result,
         [](PopupBase& p) { static_cast<PopupGameFinish&>(p).setLevelComplate(900, 1); }},
        {"friends' scores", panel,
         [](PopupBase& p) {
             // The panel is shown before its scores arrive, so showing must build what
             // refreshScores fills.
             static_cast<PopupSubScore&>(p).showPopup();
             ScoresDM friendRow;
             friendRow.fuid = "f1";
             friendRow.fname = "Ann";
             friendRow.score = 1200;
             // The same row goes in twice; both copies must treat the repeated id alike.
             static_cast<PopupSubScore&>(p).refreshScores({friendRow, friendRow});
         }},
    };
    for (const UndrawnCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<PopupBase> drawn = c.make(host);
        // Drawing is off just while the second copy is made. It must be on again before the uses,
        // because the missing content is built at the first use that is drawn; the next case also
        // needs it on for its drawn copy.
        harness->director().setDrawn(false);
        RefPtr<PopupBase> undrawn = c.make(host);
        harness->director().setDrawn(true);
        expectTheSameOnceUsed(*drawn, *undrawn, c.use, "nothing that is only seen");
    }
}

TEST_F(PopupDeferredContentTest, ButtonsBuiltAtTheFirstOpeningAnswerTouches) {
    RefPtr<PopupExitGame> popup = PopupExitGame::create();
    host->addChild(popup, HorizontalPopup::kPopupZ);
    popup->createPopupDeferred(host);
    popup->showPopup(nullptr, true);
    // Lets the opening motion end, so that the button is at rest where the tap is aimed.
    harness->advance(1);
    Node* no = popup->getChildByTag(PopupExitGame::kTagNo);
    ASSERT_NE(no, nullptr);
    harness->tap(middleOf(no));
    // No time is advanced after the tap: isOpen must turn false with the press itself, not when
    // the closing motion ends.
    EXPECT_FALSE(popup->isOpen) << "\"No\" closes the popup";
}
