#include <gtest/gtest.h>

#include <vector>

#include "app/GameApp.h"
#include "app/ScreenClass.h"
#include "ui/ScreenGame.h"

using namespace platform;

namespace {
struct Screen {
    GameApp app;
    Screen(int type, float scale) {
        app.screenType = type;
        app.scaleFactor = scale;
    }
};
}  // namespace

// The 8 × 8 window and its clipping margin lie on the screen of every type, leaving the header
// and footer at least a fifth of the longer side.
TEST(GameLayout, TheBoardFitsEveryScreenWithRoomForHeaderAndFooter) {
    for (int type = 0; type <= 13; ++type) {
        const ScreenClass screen = screenClassOfType(type <= 5 ? type : 4 + type % 2);
        Screen app(type, screen.scaleFactor);
        const GAME_DEF def = ScreenGame::GET_DEFINATION();
        SCOPED_TRACE(type);
        EXPECT_EQ(def.cellSize, Size(80 * screen.scaleFactor, 80 * screen.scaleFactor));
        const float k = def.boardScale;
        const Rect clip = def.clipRegion;
        const float left = def.boardOrigin.x + clip.getMinX() * k, right = def.boardOrigin.x + clip.getMaxX() * k;
        const float bottom = def.boardOrigin.y + clip.getMinY() * k, top = def.boardOrigin.y + clip.getMaxY() * k;
        EXPECT_GE(left, 0);
        EXPECT_GE(bottom, 0);
        EXPECT_LE(right, screen.designSize.width);
        EXPECT_LE(top, screen.designSize.height);
        EXPECT_LE(clip.getMinX(), 0);
        EXPECT_GE(clip.getMaxX(), 8 * def.cellSize.width) << "the whole window shows";
        const float window = 8 * def.cellSize.width * k;
        const float longer = screen.isLandscape ? screen.designSize.width : screen.designSize.height;
        EXPECT_GE(longer - window, longer / 5);
        EXPECT_EQ(def.backgroundPosition, Vec2(screen.designSize.width / 2, screen.designSize.height / 2));
    }
    Screen none(14, 1.0f);
    EXPECT_EQ(ScreenGame::GET_DEFINATION().cellSize, Size(0, 0));
    EXPECT_EQ(ScreenGame::GET_DEFINATION().boardScale, 0);
}

// The footer lies on the screen beside the board's window, and its buttons inside the footer
// while the menu is open and outside the screen while it rests; the gold and life bar shows at its
// open place and is out of sight at its closed one.
TEST(GameLayout, FooterMenuAndBarFitEveryScreen) {
    for (int type = 0; type <= 5; ++type) {
        const ScreenClass screen = screenClassOfType(type);
        Screen app(type, screen.scaleFactor);
        const GAME_DEF def = ScreenGame::GET_DEFINATION();
        SCOPED_TRACE(type);
        const Size design = screen.designSize;
        const GAME_FOOTER_DEF& f = def.footer;
        const Rect footer(f.position, f.size);
        EXPECT_GE(footer.getMinX(), 0);
        EXPECT_GE(footer.getMinY(), 0);
        EXPECT_LE(footer.getMaxX(), design.width + 0.01f);
        EXPECT_LE(footer.getMaxY(), design.height + 0.01f);
        const float windowEdge = screen.isLandscape ? def.boardOrigin.x + 8 * def.cellSize.width * def.boardScale
                                                    : def.boardOrigin.y;
        if (screen.isLandscape)
            EXPECT_GE(footer.getMinX(), windowEdge - 0.01f) << "beside the board";
        else
            EXPECT_LE(footer.getMaxY(), windowEdge + 0.01f) << "below the board";
        // A button's box scaled about its middle, in screen space.
        auto onScreen = [&](const DEF_BUTTON& b, Vec2 at) {
            const Vec2 middle = f.position + at + Vec2(b.size.width / 2, b.size.height / 2);
            const Size s(b.size.width * b.scale, b.size.height * b.scale);
            return Rect(middle.x - s.width / 2, middle.y - s.height / 2, s.width, s.height);
        };
        const Rect screenBox(0, 0, design.width, design.height);
        std::vector<DEF_BUTTON> open(f.menuButtons.begin(), f.menuButtons.end());
        open.push_back(f.menuButton);
        for (const DEF_BUTTON& b : open) {
            const Rect r = onScreen(b, b.position);
            EXPECT_TRUE(footer.containsPoint(Vec2(r.getMidX(), r.getMidY())));
            EXPECT_GE(r.getMinX(), -0.01f);
            EXPECT_LE(r.getMaxX(), design.width + 0.01f);
            EXPECT_GE(r.getMinY(), -0.01f);
        }
        for (size_t i = 0; i < 3; ++i)
            EXPECT_FALSE(onScreen(f.menuButtons[i], f.menuRestPositions[i]).intersectsRect(screenBox)) << i;

        const GAME_LIFEGOLD_DEF& g = def.lifeGold;
        EXPECT_TRUE(screenBox.containsPoint(g.openPosition));
        EXPECT_LE(g.openPosition.y + g.size.height, design.height + 0.01f);
        EXPECT_FALSE(Rect(g.closedPosition.x + 0.5f, g.closedPosition.y + 0.5f, g.size.width - 1, g.size.height - 1)
                         .intersectsRect(screenBox))
            << "out of sight when closed";
    }
}
