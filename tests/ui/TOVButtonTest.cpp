// The push button: a press released inside calls the handler once; anything else calls nothing.
#include <gtest/gtest.h>

#include "platform/scene/Label.h"
#include "tests/ui/PopupFixture.h"
#include "ui/TOVButton.h"

using namespace kelvara::test;

namespace {

// The object whose member function the buttons call.
class Target : public Node {
public:
    // Records -1 for a sender that is not a TOVButton, so a wrong sender shows up as a wrong value
    // rather than a missing press.
    void press(Node* sender) {
        auto* button = dynamic_cast<TOVButton*>(sender);
        presses.push_back(button ? button->value : -1);
        // Read before onPress runs, because that hook may remove the button; the button must not
        // be touched after it.
        if (button) normalShownAtCall = button->getButtonSprite()->isVisible();
        if (onPress) onPress();
    }
    std::vector<int> presses;  // the value of each button that called
    // Stays false when no press arrives, so a check for true also fails if the handler was never
    // called.
    bool normalShownAtCall = false;
    // Empty unless a test sets it; calling an empty std::function throws, hence the check in
    // press.
    std::function<void()> onPress;
};

class TOVButtonTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        open();
        // A fatal failure inside open() leaves only open() itself, so SetUp has to look for it
        // before it uses host.
        ASSERT_FALSE(HasFatalFailure());
        RefPtr<Target> t = makeRef<Target>();
        host->addChild(t);
        // A plain pointer is enough: the scene holds the object as its child after the local
        // reference ends.
        target = t.get();
    }
    // A 120 × 42 button centred at `centre` of the scene, calling Target::press.
    TOVButton* addButton(Vec2 centre, const char* highlight = "popup_button_blueh.png", bool swallow = true,
                         int z = 5) {
        RefPtr<TOVButton> b = TOVButton::create();
        DEF_BMP_LABEL caption;
        caption.fontFile = "fonts/fnt_sblue_40.fnt";
        caption.scale = 0.5f;
        caption.size = Size(200, 60);
        caption.position = Vec2(60, 21);
        caption.anchor = Vec2(0.5f, 0.5f);
        // A null highlight makes a button with just the normal picture. The caption sits at (60,
        // 21), the middle of the 120 × 42 face.
        b->initWithFileName("popup_button_blue.png", highlight, Size(120, 42), buttonHandler(&Target::press), target,
                            true, caption, "OK", swallow);
        // The position is the lower left corner, so half the size is taken off: a centre of (240,
        // 160) gives (180, 139), and the button covers x 180 to 300 and y 139 to 181.
        b->setPosition(centre - Vec2(60, 21));
        host->addChild(b, z);
        return b.get();
    }
    Target* target = nullptr;
};

}  // namespace

TEST_F(TOVButtonTest, OnlyAPressReleasedInsideCallsTheHandlerOnce) {
    const Vec2 c(240, 160);
    // The offsets are chosen against the half size of 60 × 21: (50, 15) is still inside, while
    // (61, 0) and (0, 30) are outside. Sliding out ends the press for good, even if the finger
    // returns, and a cancelled touch counts like a release at its last point.
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // began, moves..., ended
        bool cancelled;
        size_t calls;
    } cases[] = {
        {"a tap", {c, c}, false, 1},
        {"a press that moves inside", {c, c + Vec2(50, 15), c + Vec2(-50, -15)}, false, 1},
        {"a press released outside", {c, c + Vec2(61, 0)}, false, 0},
        {"a press that slides out and back in", {c, c + Vec2(0, 30), c}, false, 0},
        {"a press that begins outside and ends inside", {c + Vec2(0, 30), c}, false, 0},
        {"a cancelled press still inside", {c, c}, true, 1},
        {"a cancelled press outside", {c, c + Vec2(70, 0)}, true, 0},
    };
    // One button serves all the cases, so each must leave it at rest for the next.
    TOVButton* button = addButton(c);
    button->value = 7;
    int id = 100;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        target->presses.clear();
        Director& d = harness->director();
        // A new id for each case keeps its touch apart from the earlier ones.
        d.touchBegan(++id, k.path.front());
        // Sends the points between the first and the last; a path of two points sends no move.
        for (size_t i = 1; i + 1 < k.path.size(); ++i) d.touchMoved(id, k.path[i]);
        if (k.cancelled) d.getTouchDispatcher().touchCancelled(id, k.path.back());
        else d.touchEnded(id, k.path.back());
        EXPECT_EQ(target->presses.size(), k.calls);
        if (k.calls) {
            EXPECT_EQ(target->presses.front(), 7) << "the handler reads the button's value";
        }
        EXPECT_FALSE(button->isPressed);
        EXPECT_TRUE(button->getButtonSprite()->isVisible()) << "back at rest";
        EXPECT_FALSE(button->getButtonSpriteH()->isVisible());
        // Lets the motion started by the release finish before the next press.
        harness->advance(1);
    }
}

// The click sound and the squeeze come with an animated press; the highlight swap comes always.
TEST_F(TOVButtonTest, APressSqueezesTheShownPictureAndClicksWhenAnimated) {
    struct Case {
        const char* what;
        bool highlight, animated;
    } cases[] = {{"with a highlight", true, true}, {"without one", false, true}, {"not animated", true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TOVButton* b = addButton(Vec2(240, 160), k.highlight ? "popup_button_blueh.png" : nullptr);
        b->isAnimated = k.animated;
        // Drops earlier sounds, so the list checked below belongs to this press.
        audio->clear();
        harness->director().touchBegan(1, Vec2(240, 160));
        Sprite* shown = k.highlight ? b->getButtonSpriteH() : b->getButtonSprite();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        if (k.highlight) {
            EXPECT_FALSE(b->getButtonSprite()->isVisible()) << "the normal picture waits hidden";
        }
        // Two samples of the squeeze: down to 0.9 after 0.05 s, then back up to 0.95 at 0.1 s,
        // where the picture is still smaller than at rest. Without animation it stays at 1.
        harness->advance(0.05);
        EXPECT_FLOAT_EQ(shown->getScale(), k.animated ? 0.9f : 1.0f);
        harness->advance(0.05);
        EXPECT_FLOAT_EQ(shown->getScale(), k.animated ? 0.95f : 1.0f);
        EXPECT_EQ(audio->played(), k.animated ? std::vector<std::string>{"all_button_click.mp3"}
                                              : std::vector<std::string>{});
        harness->director().touchEnded(1, Vec2(240, 160));
        EXPECT_TRUE(b->getButtonSprite()->isVisible());
        harness->advance(0.1);
        EXPECT_FLOAT_EQ(b->getButtonSprite()->getScale(), 1.0f) << "rolled back";
        // The next case puts its button in the same place, so this one must be gone to keep it
        // from sharing the touch.
        b->removeFromParent();
    }
}

TEST_F(TOVButtonTest, AHiddenOrDisabledButtonTakesNoPress) {
    TOVButton* b = addButton(Vec2(240, 160));
    // Each state is put back before the next is tried, so disabling and hiding must each block a
    // tap alone. Both taps are covered by the one check that nothing was recorded.
    b->isEnabled = false;
    harness->tap(Vec2(240, 160));
    b->isEnabled = true;
    b->setVisible(false);
    harness->tap(Vec2(240, 160));
    b->setVisible(true);
    EXPECT_TRUE(target->presses.empty());

    // Disabled while pressed: the release does nothing and the pressed look stays.
    harness->director().touchBegan(1, Vec2(240, 160));
    b->isEnabled = false;
    harness->director().touchEnded(1, Vec2(240, 160));
    EXPECT_TRUE(target->presses.empty());
    EXPECT_TRUE(b->getButtonSpriteH()->isVisible());
}

// The button drawn on top takes the touch; the one below hears of it only when the top one lets
// touches through.
TEST_F(TOVButtonTest, OverlappingButtonsTheTopOneFirst) {
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow ? "swallowing" : "letting through");
        TOVButton* below = addButton(Vec2(240, 160), "popup_button_blueh.png", true, 5);
        below->value = 1;
        // Ten units to the right of the lower button and one higher in z order: they cover x 180
        // to 300 and 190 to 310, so the tap at 245 lands on both.
        TOVButton* above = addButton(Vec2(250, 160), "popup_button_blueh.png", swallow, 6);
        above->value = 2;
        target->presses.clear();
        harness->tap(Vec2(245, 160));
        // The order counts as well: the top button is heard first, then the one below.
        const std::vector<int> heard = swallow ? std::vector<int>{2} : std::vector<int>{2, 1};
        EXPECT_EQ(target->presses, heard);
        // Buttons left over from the first round would hear the second round's tap too.
        below->removeFromParent();
        above->removeFromParent();
    }
}

TEST_F(TOVButtonTest, TheHandlerRunsAfterTheRollBackAndMayRemoveTheButton) {
    TOVButton* b = addButton(Vec2(240, 160));
    // The removal happens inside the button's own call to its handler, so the button must last
    // until that call returns even though the scene has let go of it.
    target->onPress = [b] { b->removeFromParent(); };
    harness->tap(Vec2(240, 160));
    EXPECT_EQ(target->presses.size(), 1u);
    EXPECT_TRUE(target->normalShownAtCall);
}

TEST_F(TOVButtonTest, CaptionUnderBothPicturesAndThePictureSwaps) {
    TOVButton* b = addButton(Vec2(240, 160));
    // Set after creation, the text has to reach the separate label under each picture, or the
    // caption would change back during a press.
    b->setLabelString("Retry");
    for (Sprite* picture : {b->getButtonSprite(), b->getButtonSpriteH()}) {
        auto* caption = picture->getChildByTag<Label>(TOVButton::kTagCaption);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getString(), "Retry");
    }
    // This puts the highlight frame on the normal sprite itself, unlike a press, which hides one
    // sprite and shows the other. The sprite must keep its place in the middle of the button.
    b->setHlight();
    EXPECT_EQ(b->getButtonSprite()->getSpriteFrameName(), "popup_button_blueh.png");
    EXPECT_EQ(b->getButtonSprite()->getPosition(), Vec2(60, 21));
    b->setNormal();
    EXPECT_EQ(b->getButtonSprite()->getSpriteFrameName(), "popup_button_blue.png");
}
