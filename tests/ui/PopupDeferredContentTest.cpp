// Popups made without their content (as the game scene makes the ones it seldom opens) build it the
// first time they are set up or shown, and from then on look and answer as popups built whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/scene/Label.h"
#include "tests/ui/PopupFixture.h"
#include "ui/PopupGameFinish.h"
#include "ui/PopupLevelBuyEntity.h"
#include "ui/PopupLevelBuyGold.h"
#include "ui/TOVButton.h"

using namespace kelvara::test;

namespace {

// Everything a look is made of, child by child in drawing order.
std::string describe(const Node& n, int depth = 0) {
    char line[256];
    std::snprintf(line, sizeof line, "%*stag %d z %d %s at (%.2f, %.2f) size %.1f x %.1f scale %.3f/%.3f turn %.1f alpha %d actions %zu",
                  depth * 2, "", n.getTag(), n.getLocalZOrder(), n.isVisible() ? "shown" : "hidden", n.getPositionX(),
                  n.getPositionY(), n.getContentSize().width, n.getContentSize().height, n.getScaleX(), n.getScaleY(),
                  n.getRotation(), int(n.getOpacity()), n.getNumberOfRunningActions());
    std::string out = line;
    if (auto* label = dynamic_cast<const Label*>(&n)) out += " \"" + label->getString() + "\"";
    if (auto* button = dynamic_cast<const TOVButton*>(&n)) out += button->isEnabled ? " enabled" : " disabled";
    out += "\n";
    for (const auto& child : n.getChildren()) out += describe(*child, depth + 1);
    return out;
}

struct Case {
    const char* name;
    std::function<RefPtr<HorizontalPopup>()> create;
    std::function<void(HorizontalPopup&)> use;
};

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
    RefPtr<HorizontalPopup> add(const Case& c, bool whole) {
        RefPtr<HorizontalPopup> p = c.create();
        host->addChild(p, HorizontalPopup::kPopupZ);
        if (whole)
            p->createPopup(host);
        else
            p->createPopupDeferred(host);
        return p;
    }
};

}  // namespace

TEST_F(PopupDeferredContentTest, ContentBuiltAtFirstUseMatchesContentBuiltWithThePopup) {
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
             show(p);
             as<PopupInfo>(p).setNotMoreStep();
         }},
        {"leave the level", [] { return RefPtr<HorizontalPopup>(PopupExitGame::create()); }, show},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<HorizontalPopup> whole = add(c, true);
        RefPtr<HorizontalPopup> deferred = add(c, false);
        EXPECT_LT(deferred->getChildrenCount(), whole->getChildrenCount()) << "the content waits for its first use";
        c.use(*whole);
        c.use(*deferred);
        // Within the opening slide: at rest a completed result throws confetti at random places.
        harness->advance(0.2);
        EXPECT_EQ(describe(*deferred), describe(*whole));
        whole->removeFromParent();
        deferred->removeFromParent();
    }
}

TEST_F(PopupDeferredContentTest, ButtonsBuiltAtTheFirstOpeningAnswerTouches) {
    RefPtr<PopupExitGame> popup = PopupExitGame::create();
    host->addChild(popup, HorizontalPopup::kPopupZ);
    popup->createPopupDeferred(host);
    popup->showPopup(nullptr, true);
    harness->advance(1);
    Node* no = popup->getChildByTag(PopupExitGame::kTagNo);
    ASSERT_NE(no, nullptr);
    harness->tap(middleOf(no));
    EXPECT_FALSE(popup->isOpen) << "\"No\" closes the popup";
}
