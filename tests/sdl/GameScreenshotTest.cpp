// Screenshots of the game scene with the generated art, rendered off-screen: what a player sees of
// the board and the header, in a landscape and a portrait window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board/GameScene.h"
#include "platform/scene/Label.h"
#include "platform/scene/SpriteFrameCache.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/system/FileUtils.h"
#include "tests/support/BoardPicture.h"
#include "tests/sdl/ArtGameFixture.h"
#include "tests/sdl/ImageMean.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

using namespace platform;
using namespace kelvara::test;

namespace {

// The middle half of a sprite frame as stored in its sheet (unrotated frames).
Mean meanOfFrame(const std::string& name) {
    RefPtr<SpriteFrame> f = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!f || !f->getTexture()) return {};
    const Rect& r = f->getRect();
    return meanOf(f->getTexture()->getImage(), int(r.getMinX() + r.size.width / 4), int(r.getMinY() + r.size.height / 4),
                  int(r.getMaxX() - r.size.width / 4), int(r.getMaxY() - r.size.height / 4));
}

class GameScreenshotTest : public ArtGameFixture {
protected:
    // The board once the start banner has gone.
    void show(const BoardPicture& p, Size frame) {
        playWithArt(p, frame);
        if (!HasFatalFailure()) untilPlay();
    }
    Image render() {
        const Size frame = harness->director().getOpenGLView().getFrameSize();
        OffscreenRenderer picture(int(frame.width), int(frame.height));
        EXPECT_TRUE(picture.isReady());
        picture.drawFrame(harness->director());
        return picture.readImage();
    }
    // A cell's box in window pixels (rows from the top), shrunk by `inset` of its size on each side.
    Rect cellBox(int x, int y, float inset) const {
        const Vec2 a = scene->boardNode->convertToWorldSpace(scene->getBalloonPos(float(x), float(y)));
        const Vec2 b = scene->boardNode->convertToWorldSpace(scene->getBalloonPos(float(x), float(y)) +
                                                              Vec2(scene->cellSize.width, scene->cellSize.height));
        const View& view = harness->director().getOpenGLView();
        const Vec2 wa = view.designToWindow(a), wb = view.designToWindow(b);
        const float x0 = std::min(wa.x, wb.x), x1 = std::max(wa.x, wb.x), y0 = std::min(wa.y, wb.y),
                    y1 = std::max(wa.y, wb.y);
        const float dx = (x1 - x0) * inset, dy = (y1 - y0) * inset;
        return Rect(x0 + dx, y0 + dy, x1 - x0 - 2 * dx, y1 - y0 - 2 * dy);
    }
    Mean meanIn(const Image& img, const Rect& r) {
        return meanOf(img, int(r.getMinX()), int(r.getMinY()), int(r.getMaxX()), int(r.getMaxY()));
    }

    LogCapture log;
};

// Colours 1 and 2 in a pattern without lines, and a hole at (3, 3).
BoardPicture boardWithHole() {
    BoardPicture p;
    p.rows = {"12121212", "21212121", "12121212", "212#2121", "12121212", "21212121", "12121212", "21212121"};
    p.genp = p.botp = {{1, 1}, {2, 1}};
    return p;
}

TEST_F(GameScreenshotTest, BoardShowsBalloonsCheckerboardAndTheOutlineOfAHoleInBothOrientations) {
    for (Size frame : {Size(1280, 720), Size(720, 1280)}) {
        SCOPED_TRACE(frame.width > frame.height ? "landscape" : "portrait");
        show(boardWithHole(), frame);
        if (HasFatalFailure()) return;
        const Image img = render();

        // A balloon's colour at its cell centre is the colour of its picture in the sheet.
        const Mean red = meanIn(img, cellBox(0, 0, 0.3f)), other = meanIn(img, cellBox(1, 0, 0.3f));
        EXPECT_LT(red.distance(meanOfFrame("o1.png")), 90) << "colour 1 at (0, 0)";
        EXPECT_LT(other.distance(meanOfFrame("o2.png")), 90) << "colour 2 at (1, 0)";
        EXPECT_GT(red.distance(other), 60) << "the two colours look different";

        // Between the balloons (a cell's corner) the checkerboard alternates from cell to cell.
        auto corner = [&](int x, int y) {
            const Rect c = cellBox(x, y, 0.0f);
            const float w = c.size.width, h = c.size.height;
            return meanOf(img, int(c.getMinX() + 0.08f * w), int(c.getMinY() + 0.08f * h), int(c.getMinX() + 0.14f * w),
                          int(c.getMinY() + 0.14f * h));
        };
        const Mean corner0 = corner(4, 4), corner1 = corner(5, 4);
        EXPECT_GT(corner0.distance(corner1), 6) << "checkerboard";

        // The hole shows no balloon and no checkerboard square: the outline piece of a cell
        // surrounded on all four sides.
        const Mean hole = meanIn(img, cellBox(3, 3, 0.3f));
        EXPECT_GT(hole.distance(red), 60);
        EXPECT_GT(hole.distance(other), 60);
        EXPECT_GT(std::min(hole.distance(corner0), hole.distance(corner1)), 6);
        app.reset();
        harness.reset();
    }
}

TEST_F(GameScreenshotTest, HeaderShowsTheScoreText) {
    show(boardWithHole(), Size(1280, 720));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(scene->header, nullptr);
    auto* score = scene->header->getChildByTag<Label>(GameScene::kTagScoreLabel);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getString(), "0");
    // Where the label stands, the picture changes with its text.
    const Rect box = score->getBoundingBox();
    const Vec2 a = harness->director().getOpenGLView().designToWindow(scene->header->convertToWorldSpace(box.origin));
    const Vec2 b = harness->director().getOpenGLView().designToWindow(
        scene->header->convertToWorldSpace(Vec2(box.getMaxX(), box.getMaxY())));
    const int x0 = int(std::min(a.x, b.x)) - 20, x1 = int(std::max(a.x, b.x)) + 20;
    const int y0 = int(std::min(a.y, b.y)) - 4, y1 = int(std::max(a.y, b.y)) + 4;
    const Mean before = meanOf(render(), x0, y0, x1, y1);
    score->setString("88888");
    const Mean after = meanOf(render(), x0, y0, x1, y1);
    EXPECT_GT(before.distance(after), 3) << "the score text is drawn";
}

}  // namespace
