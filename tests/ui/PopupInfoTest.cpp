// The information popup's six messages and two button sets, and the exit popup's answers.
#include <gtest/gtest.h>

#include "platform/scene/Label.h"
#include "tests/ui/PopupFixture.h"

using namespace kelvara::test;

namespace {

// Drives the information and exit popups through their setters and through taps on their buttons,
// and judges them by label text, visible buttons, application state and the calls noted by the
// recording scene. Each test gets a freshly opened application with both popups hidden. A popup
// has to be shown before it is given a message, and the clock is moved on by a second where the
// slide must be over before a tap or a check.
class PopupInfoTest : public PopupFixture {
protected:
    void SetUp() override {
        // The base SetUp saves the file search paths before open() replaces them, so this order
        // lets TearDown restore the earlier ones.
        PopupFixture::SetUp();
        open();
    }
    std::string message() const { return info->getChildByTag<Label>(PopupInfo::kTagMessage)->getString(); }
    // Which of OK, Yes and No show.
    std::string buttons() const {
        // Every name carries a trailing space, so the expected strings end in one too, as in "Yes
        // No ".
        std::string out;
        if (info->getChildByTag(PopupInfo::kTagOk)->isVisible()) out += "OK ";
        if (info->getChildByTag(PopupInfo::kTagYes)->isVisible()) out += "Yes ";
        if (info->getChildByTag(PopupInfo::kTagNo)->isVisible()) out += "No ";
        return out;
    }
};

}  // namespace

TEST_F(PopupInfoTest, EachMessageShowsItsTextAndItsButtons) {
    struct Case {
        void (PopupInfo::*set)();
        const char* text;
        const char* buttons;
    } cases[] = {
        {&PopupInfo::setNotConnection, "For using this feature it is necessary to have an Internet connection.", "OK "},
        {&PopupInfo::setFacebookLogout, "Do you want to exit from Facebook?", "Yes No "},
        {&PopupInfo::setNotMoreStep, "You can not  buy more move now!", "OK "},
        {&PopupInfo::setSendedMessage, "Your message has been sent!", "OK "},
        {&PopupInfo::setNotMoreTime, "You can not  buy more time now!", "OK "},
        {&PopupInfo::setNotMorePowerup, "You can not  buy more power up now!", "OK "},
    };
    EXPECT_EQ(buttons(), "") << "none before a message";
    EXPECT_EQ(info->getChildByTag<Label>(PopupInfo::kTagTitle)->getString(), "Message");
    // The popup is opened once for all cases, so each setter must also undo the button set of the
    // one before: after the logout question with Yes and No, the next message has to bring back OK
    // alone.
    info->showPopup(nullptr, true);
    for (const Case& c : cases) {
        (info->*c.set)();
        EXPECT_EQ(message(), c.text);
        EXPECT_EQ(buttons(), c.buttons) << c.text;
    }
}

// A message given while the popup is closed is lost; the next opening shows the last one given
// while it was open.
TEST_F(PopupInfoTest, AMessageCountsOnlyWhileThePopupIsOpen) {
    info->showPopup(nullptr, true);
    info->setFacebookLogout();
    info->closePopup(true, false);
    // Lets the closing motion finish, so that the next message meets a popup that is fully closed.
    harness->advance(1);
    info->setNotMoreStep();
    info->showPopup(nullptr, true);
    EXPECT_EQ(message(), "Do you want to exit from Facebook?");
    EXPECT_EQ(buttons(), "Yes No ");
}

TEST_F(PopupInfoTest, YesLogsOutThenClosesAndTheHostHearsOfTheMotion) {
    info->showPopup(nullptr, true);
    info->setFacebookLogout();
    harness->advance(1);
    // The tap point is worked out only after the slide, since the button moves with the popup.
    harness->tap(middleOf(info->getChildByTag(PopupInfo::kTagYes)));
    harness->advance(1);
    // The exact list also fixes the order: the opening is reported in full before the logout, and
    // the logout comes before both closing calls.
    EXPECT_EQ(host->calls, (std::vector<std::string>{"showLockLayer", "eventshowEndConnectionPopup", "facebookLogout",
                                                     "eventcloseConnectionPopup", "closeLockLayer"}));
    EXPECT_FALSE(info->isVisible());

    // The recorder keeps adding to its list, so it is emptied to let the second round, answered
    // with No, be compared on its own. That round differs only in lacking the logout.
    host->calls.clear();
    info->showPopup(nullptr, true);
    info->setFacebookLogout();
    harness->advance(1);
    harness->tap(middleOf(info->getChildByTag(PopupInfo::kTagNo)));
    harness->advance(1);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"showLockLayer", "eventshowEndConnectionPopup",
                                                     "eventcloseConnectionPopup", "closeLockLayer"}));
}

// "Yes" leaves for the level map through the loading scene and keeps the life the attempt took.
TEST_F(PopupInfoTest, ExitYesLeavesForTheMapAndKeepsTheLifeSpent) {
    app->setMinusLife();  // the attempt's life, taken when it started
    // Read after the life was taken, so equality at the end means that leaving neither gives it
    // back nor takes another.
    const int lives = app->user.life;
    app->setLayerBusy(false);
    exit->showPopup(nullptr, true);
    harness->advance(1);
    auto* yes = exit->getChildByTag<TOVButton>(PopupExitGame::kTagYes);
    harness->tap(middleOf(yes));
    // Checked with no time passed since the tap: the target scene is set by the press itself, not
    // at the end of a transition.
    EXPECT_EQ(app->sceneKind, kLevelScene);
    EXPECT_TRUE(app->isBusy) << "on the way through the loading scene";
    EXPECT_FALSE(yes->isEnabled) << "pressed once";
    harness->advance(1);
    EXPECT_EQ(app->user.life, lives);
}

TEST_F(PopupInfoTest, ExitNoReturnsToTheLevelAndAPressWhileLeavingDoesNothing) {
    app->setLayerBusy(false);
    exit->showPopup(nullptr, true);
    harness->advance(1);
    harness->tap(middleOf(exit->getChildByTag(PopupExitGame::kTagNo)));
    // isOpen drops at the press, while the popup stays visible until its slide ends. The second
    // tap is aimed into that gap.
    EXPECT_FALSE(exit->isOpen);
    harness->advance(0.2);
    ASSERT_TRUE(exit->isVisible()) << "still sliding out";
    harness->tap(middleOf(exit->getChildByTag(PopupExitGame::kTagYes)));
    EXPECT_NE(app->sceneKind, kLevelScene);
    harness->advance(1);
    EXPECT_FALSE(exit->isVisible());
    // Exactly one unlock shows that the ignored press did not start a second closing.
    EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(), "closeLockLayer"), 1);
}
