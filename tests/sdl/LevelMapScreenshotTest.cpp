// Screenshots of the level map (its first page and a middle page), of the level popup and of the
// buy popup for a gate over it, rendered off-screen with the generated art of each size class in
// both orientations. The pictures are written to the build's screenshot folder for a look; the
// checks say what every one of them must show.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/sdl/OffscreenRenderer.h"
#include "tests/sdl/ImageMean.h"
#include "tests/ui/LevelMapFixture.h"
#include "ui/PopupLevelBuyEntity.h"

using namespace platform;
using namespace kelvara::test;

namespace {

// How far the pixels of a window box stray from its mean: plain areas are near 0, text is not.
double spread(const Image& img, const Rect& r) {
    const Mean m = meanOf(img, int(r.getMinX()), int(r.getMinY()), int(r.getMaxX()), int(r.getMaxY()));
    double sum = 0;
    int n = 0;
    for (int y = std::max(0, int(r.getMinY())); y < std::min(img.height, int(r.getMaxY())); ++y)
        for (int x = std::max(0, int(r.getMinX())); x < std::min(img.width, int(r.getMaxX())); ++x) {
            const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
            sum += std::abs(p[0] - m.r) + std::abs(p[1] - m.g) + std::abs(p[2] - m.b);
            ++n;
        }
    return n ? sum / n : 0;
}

class LevelMapScreenshotTest : public LevelMapFixture {
protected:
    Image render(const std::string& name) {
        const Size frame = harness->director().getOpenGLView().getFrameSize();
        OffscreenRenderer picture(int(frame.width), int(frame.height));
        EXPECT_TRUE(picture.isReady());
        picture.drawFrame(harness->director());
        std::filesystem::create_directories(KELVARA_SCREENSHOT_DIR);
        EXPECT_TRUE(picture.savePng(std::string(KELVARA_SCREENSHOT_DIR) + "/" + name + ".png"));
        return picture.readImage();
    }
    // A node's content box in window pixels (rows from the top).
    Rect windowBox(const Node* n) const {
        const Size& s = n->getContentSize();
        const View& view = harness->director().getOpenGLView();
        const Vec2 a = view.designToWindow(n->convertToWorldSpace(Vec2(0, 0)));
        const Vec2 b = view.designToWindow(n->convertToWorldSpace(Vec2(s.width, s.height)));
        return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    void expectInside(const Rect& box, Size frame) {
        EXPECT_GE(box.getMinX(), -1);
        EXPECT_LE(box.getMaxX(), frame.width + 1);
        EXPECT_GE(box.getMinY(), -1);
        EXPECT_LE(box.getMaxY(), frame.height + 1);
    }
    // A player at level 6 with stars behind them and friends around them.
    void fillPlayer() {
        app->user.level = 6;
        app->user.life = 3;
        app->user.timeStamp = int(harness->now()) + 2 * 1800 + 425;
        app->user.gold = 1250;
        app->messageCount = 3;
        for (int level = 1; level < 6; ++level) app->guestScores.stars[size_t(level)] = 1 + level % 3;
        const char* ids[] = {"AB12C-9D3F1-00000-11111-2222233333", "ZZ19C-9D3F1-00000-11111-2222233333",
                             "K2P4X-9D3F1-00000-11111-2222233333", "1000042"};
        int levels[] = {6, 6, 3, 6};
        for (int i = 0; i < 4; ++i) {
            GameFriendsDM f;
            f.fuid = ids[i];
            f.fname = "Friend";
            f.level = levels[i];
            app->arrayGameFriends.push_back(f);
        }
    }
};

struct Window {
    const char* name;
    Size frame;
};
const Window kWindows[] = {
    {"480x320", {480, 320}}, {"320x480", {320, 480}}, {"1280x720", {1280, 720}}, {"720x1280", {720, 1280}}};

}  // namespace

// The first page with the current level centred, a middle page, and the level popup; the status
// bar's counters, the messages button and the menu show on every one, inside the window.
TEST_F(LevelMapScreenshotTest, MapPagesAndLevelPopup) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        app.reset();
        harness.reset();
        startApp(w.frame);
        if (HasFatalFailure()) return;
        fillPlayer();
        showMap();
        if (HasFatalFailure()) return;
        harness->advance(2);
        const Image first = render(std::string("map_first_") + w.name);
        Node* bar = map->getChildByTag(LevelScene::kTagStatusBar);
        for (int tag : {int(LevelScene::kTagTimer), int(LevelScene::kTagGold), int(LevelScene::kTagLives)}) {
            expectInside(windowBox(bar->getChildByTag(tag)), w.frame);
            EXPECT_GT(spread(first, windowBox(bar->getChildByTag(tag))), 15) << "counter " << tag << " shows";
        }
        for (int tag : {int(LevelScene::kTagMessages), int(LevelScene::kTagMenu)})
            expectInside(windowBox(map->getChildByTag(tag)), w.frame);
        TOVButton* current = levelButton(6);
        ASSERT_NE(current, nullptr);
        expectInside(windowBox(current), w.frame);
        EXPECT_GT(spread(first, windowBox(current)), 15) << "the current level shows";

        map->PressMenu(nullptr);
        harness->advance(1);
        render(std::string("map_menu_") + w.name);
        for (int tag : {int(LevelScene::kTagMenuEffect), int(LevelScene::kTagMenuMusic), int(LevelScene::kTagMenuExit)})
            expectInside(windowBox(map->getChildByTag(tag)), w.frame);
        map->PressMenu(nullptr);

        map->showLevel(4);
        harness->advance(1.5);
        const Image popup = render(std::string("map_popup_") + w.name);
        PopupLevelPlay* p = levelPopup();
        expectInside(windowBox(p), w.frame);
        for (int tag : {int(PopupLevelPlay::kTagTitle), int(PopupLevelPlay::kTagPlay), PopupLevelPlay::kTagGoalRow + 2,
                        int(PopupLevelPlay::kTagSlot), PopupLevelPlay::kTagSlot + 4})
            EXPECT_GT(spread(popup, windowBox(p->getChildByTag(tag))), 15) << "popup child " << tag << " shows";
        p->closePopup(true, false);
        harness->advance(1.5);

        // A gate bought with gold, offered over the map at the map's price.
        map->showGiveLock(nullptr, 4);
        harness->advance(1.5);
        const Image gate = render(std::string("map_buy_gate_") + w.name);
        PopupLevelBuyEntity* buy = map->buyPopup;
        expectInside(windowBox(buy), w.frame);
        for (int tag : {int(PopupLevelBuyEntity::kTagTitle), int(PopupLevelBuyEntity::kTagHelpLock),
                        int(PopupLevelBuyEntity::kTagBuy), int(PopupLevelBuyEntity::kTagExplanation)})
            EXPECT_GT(spread(gate, windowBox(buy->getChildByTag(tag))), 15) << "buy popup child " << tag << " shows";
        buy->pressClosePopup(nullptr);
        harness->advance(1.5);

        map->floatLevel(70);
        harness->advance(2);
        const Image middle = render(std::string("map_middle_") + w.name);
        TOVButton* far = levelButton(70);
        ASSERT_NE(far, nullptr);
        expectInside(windowBox(far), w.frame);
        EXPECT_GT(spread(middle, windowBox(far)), 15) << "a middle level shows";
    }
}
