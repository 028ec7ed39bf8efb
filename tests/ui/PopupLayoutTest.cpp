// The information and exit popups laid out with the generated art in both orientations of every
// size class: the popup stays inside the window, every text fits its box, and the parts keep
// apart (title, picture, message panel, buttons).
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/scene/Label.h"
#include "tests/support/NodeBoxes.h"
#include "tests/ui/PopupFixture.h"

using namespace kelvara::test;

namespace {

// Opens each popup in six window sizes and compares the boxes of its parts on the screen. The
// tests gather named boxes and pass them to check(), which holds them against the window, the
// background, the header and each other. Text is measured by its letters rather than by its
// label's box. Every window size restarts the application, so node pointers taken in one round
// must not be used in the next.
class PopupLayoutTest : public PopupFixture {
protected:
    // Checks the open popup: in the window, its texts in their boxes, its `parts` (each a box
    // on the screen with a name) apart.
    void check(const HorizontalPopup& popup, const std::vector<std::pair<std::string, Rect>>& parts) {
        // The window is taken in design units, the space in which the nodes are laid out, not in
        // the pixels of the frame passed to open().
        const Size window = app->designSize;
        const Rect background = box(popup.getChildByTag(popup.backgroundTag));
        const Rect header = box(popup.getChildByTag(PopupBase::kTagHeader));
        // The header is joined to the background because it may reach beyond it; both together
        // must stay inside the window.
        EXPECT_TRUE(inside(background.unionWithRect(header), Rect(0, 0, window.width, window.height)))
            << show(background.unionWithRect(header));
        for (const auto& [name, r] : parts) {
            EXPECT_TRUE(inside(r, background)) << name << " " << show(r) << " on the background " << show(background);
            EXPECT_FALSE(overlaps(r, header)) << name << " under the header";
        }
        expectApart(parts);
        for (const RefPtr<Node>& child : popup.getChildren()) {
            const auto* label = dynamic_cast<const Label*>(child.get());
            // Children that are not labels, and labels without text, have no letters to measure.
            if (!label || label->getString().empty()) continue;
            EXPECT_TRUE(label->getFont()) << label->getString();
            // Both boxes are in the label's own coordinates, so the content box starts at zero and
            // the popup's position plays no part.
            EXPECT_TRUE(inside(letters(*label), Rect(Vec2(), label->getContentSize())))
                << "\"" << label->getString() << "\" " << show(letters(*label)) << " fits its box " << show(Rect(Vec2(), label->getContentSize()));
        }
    }
    // Measures the letters in the label's own space and then moves that box to the screen, where
    // it can be compared with the boxes of other nodes. The tag must belong to a label of the
    // popup, since the result is used without a null check.
    Rect labelLetters(const Node* popup, int tag) {
        const auto* label = popup->getChildByTag<Label>(tag);
        return onScreen(label, letters(*label));
    }
};

const Size kWindows[] = {{320, 240}, {240, 320}, {480, 320}, {320, 480}, {1280, 720}, {720, 1280}};

}  // namespace

TEST_F(PopupLayoutTest, TheInformationPopupFitsEveryMessageOnEveryScreen) {
    void (PopupInfo::*messages[])() = {&PopupInfo::setNotConnection, &PopupInfo::setFacebookLogout,
                                       &PopupInfo::setNotMoreStep,   &PopupInfo::setSendedMessage,
                                       &PopupInfo::setNotMoreTime,   &PopupInfo::setNotMorePowerup};
    for (Size frame : kWindows) {
        SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
        // Replaces the application, the host and both popups, so info is read anew from the
        // fixture in each round.
        open(frame);
        ASSERT_FALSE(HasFatalFailure());
        info->showPopup(nullptr, true);
        // The boxes are meaningful only once the popup has come to rest; during the slide it may
        // still lie outside the window.
        harness->advance(1);
        // The picture is looked up by the name of its sprite frame among the popup's children.
        Node* picture = nullptr;
        for (const RefPtr<Node>& c : info->getChildren())
            if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->getSpriteFrameName() == "info.png") picture = s;
        ASSERT_NE(picture, nullptr);
        for (auto message : messages) {
            (info->*message)();
            // The panel is the third entry and is read below as parts[2]; buttons are only
            // appended, so that index holds.
            std::vector<std::pair<std::string, Rect>> parts = {
                {"title", labelLetters(info, PopupInfo::kTagTitle)},
                {"picture", box(picture)},
                {"panel", box(info->getChildByTag(PopupInfo::kTagArea))},
            };
            // Only the buttons shown for the current message take part, so a hidden one cannot
            // count as an overlap.
            for (int tag : {int(PopupInfo::kTagOk), int(PopupInfo::kTagYes), int(PopupInfo::kTagNo)})
                if (info->getChildByTag(tag)->isVisible()) parts.push_back({"button " + std::to_string(tag), box(info->getChildByTag(tag))});
            check(*info, parts);
            // The message lies on the panel on purpose, so it is tested apart from the parts,
            // which must not overlap.
            EXPECT_TRUE(inside(labelLetters(info, PopupInfo::kTagMessage), parts[2].second)) << "the message on its panel";
        }
    }
}

TEST_F(PopupLayoutTest, TheExitPopupFitsOnEveryScreen) {
    for (Size frame : kWindows) {
        SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
        open(frame);
        ASSERT_FALSE(HasFatalFailure());
        exit->showPopup(nullptr, true);
        harness->advance(1);
        Node* heart = nullptr;
        Node* minus = nullptr;
        // The heart is recognised by its frame name and the lost life by its text "-1". Both must
        // be found before their boxes are measured.
        for (const RefPtr<Node>& c : exit->getChildren()) {
            if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->getSpriteFrameName() == "popup_broke_heart.png") heart = s;
            if (auto* l = dynamic_cast<Label*>(c.get()); l && l->getString() == "-1") minus = l;
        }
        ASSERT_NE(heart, nullptr);
        ASSERT_NE(minus, nullptr);
        const Rect panel = box(exit->getChildByTag(PopupExitGame::kTagArea));
        check(*exit, {{"title", labelLetters(exit, PopupExitGame::kTagTitle)},
                      {"heart", box(heart)},
                      {"-1", onScreen(minus, letters(*static_cast<Label*>(minus)))},
                      {"panel", panel},
                      {"yes", box(exit->getChildByTag(PopupExitGame::kTagYes))},
                      {"no", box(exit->getChildByTag(PopupExitGame::kTagNo))},
                      {"close", box(exit->getChildByTag(PopupExitGame::kTagClose))}});
        // As with the information popup, the question is kept out of the separated parts because
        // it belongs on top of the panel.
        EXPECT_TRUE(inside(labelLetters(exit, PopupExitGame::kTagMessage), panel)) << "the question on its panel";
    }
}
