#include <gtest/gtest.h>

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
