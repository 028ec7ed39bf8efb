// GameScene: which objects and background chunks show, and the window shift (at once, or animated
// by shifGameObject).
#include <algorithm>

#include "board/GameScene.h"
#include "platform/action/ActionInterval.h"
#include "ui/ScreenGame.h"

using namespace platform;

// Keeps what is drawn in step with the window. moveWindow shifts the board node and the
// background, updates the window's corners, then shows everything from the old window to the new
// one, so that neither edge is blank during a slide. hideLevelObject later trims this to the
// window and one cell around it.
void GameScene::showAllLevelObject(int margin, Vec2 from, Vec2 to) {
    const int minX = int(gcminx), maxX = int(gcmaxx), minY = int(gcminy), maxY = int(gcmaxy);
    const int x0 = std::min(std::max(0, minX - margin), int(from.x));
    const int y0 = std::min(std::max(0, minY - margin), int(from.y));
    // A margin that would pass the board's edge is dropped: with 20 columns, maxX 20 and margin 1,
    // the edge stays 20.
    const int x1 = std::max(maxX + margin > columns ? maxX : maxX + margin, int(to.x));
    const int y1 = std::max(maxY + margin > rows ? maxY : maxY + margin, int(to.y));
    for (int x = std::max(0, x0); x < std::min(x1, columns); ++x)
        for (int y = std::max(0, y0); y < std::min(y1, rows); ++y)
            if (GObject* o = getObject(x, y)) o->setVisible(true);
    if (gameBack) gameBack->refreshBack(x0, y0, x1, y1);
}

void GameScene::hideLevelObject() {
    const int x0 = std::max(0, int(gcminx) - 1), x1 = std::min(columns, int(gcmaxx) + 1);
    const int y0 = std::max(0, int(gcminy) - 1), y1 = std::min(rows, int(gcmaxy) + 1);
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y)
            if (GObject* o = getObject(x, y); o && (x < x0 || x >= x1 || y < y0 || y >= y1)) o->setVisible(false);
    if (!gameBack) return;
    gameBack->hideAllBack();
    gameBack->refreshBack(x0, y0, x1, y1);
}

void GameScene::shifGameObjectNoAnim(int dx, int dy) {
    moveWindow(dx, dy, 0);
    hideLevelObject();
}

void GameScene::moveWindow(int dx, int dy, double seconds) {
    // The old corners are saved before the window changes; showAllLevelObject needs them below.
    const Vec2 oldFrom(gcminx, gcminy), oldTo(gcmaxx, gcmaxy);
    // The nodes move against the window: dx = 2 takes them two cells left while gcminx grows by 2.
    const Vec2 by(-float(dx) * cellSize.width, -float(dy) * cellSize.height);
    auto move = [seconds](Node* node, Vec2 to) {
        if (seconds > 0) node->runAction(MoveTo::create(seconds, to));
        else node->setPosition(to);
    };
    if (boardNode) move(boardNode, boardNode->getPosition() + by);
    if (gameBack) move(gameBack, gameBack->getPosition() + by);
    gcminx += float(dx);
    gcmaxx += float(dx);
    // Rows count against dy: dy = 1 lowers both row limits by 1.
    gcminy -= float(dy);
    gcmaxy -= float(dy);
    // Placed after the update, since the end line follows the new gcminx.
    if (Node* marker = boardNode ? boardNode->getChildByTag(kTagEndLine) : nullptr)
        move(marker, getBalloonPos(gcminx, float(epointy)) + GameLayout::get().endLineOffset);
    showAllLevelObject(1, oldFrom, oldTo);
}
