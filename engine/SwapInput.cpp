// GameScene: touches on the board. A touch selects a cell; touching or sliding into a side
// neighbour of the selected cell starts the swap. Input counts only while `canTouch` is set, and
// the swap clears it, so one gesture makes at most one swap.
#include <cmath>

#include "board/GameScene.h"

using namespace platform;

namespace {
bool isSideNeighbour(Vec2 a, Vec2 b) {
    return (a.y == b.y && std::fabs(a.x - b.x) == 1) || (a.x == b.x && std::fabs(a.y - b.y) == 1);
}
}  // namespace

bool GameScene::hitCell(Vec2 location, Vec2& cell, Vec2& screenCell) const {
    const GAME_DEF& layout = GameLayout::get();
    const float s = layout.boardScale;
    const float fx = std::trunc(location.x - layout.boardOrigin.x) / (s * cellSize.width);
    const float column = std::trunc(fx + gcminx);
    const float fy = std::trunc(location.y - layout.boardOrigin.y) / (s * cellSize.height);
    const float ry = float(shwy) - fy;
    const float row = std::trunc(ry + gcminy);
    if (column < gcminx || column >= gcmaxx || row < gcminy || row >= gcmaxy) return false;
    cell = Vec2(column, row);
    screenCell = Vec2(std::trunc(fx), std::trunc(ry));
    return true;
}

bool GameScene::onTouchBegan(Touch* touch, Event*) {
    if (!canTouch) return false;
    Vec2 cell, screenCell;
    if (!hitCell(touch->getLocation(), cell, screenCell)) return true;
    const GObject* o = getObject(int(cell.x), int(cell.y));
    if (!o || (!powerUpSelecting && !o->isChangeableObject())) return true;
    if (selectedCell == Vec2(-1, -1) || powerUpSelecting) {
        setPointer(cell, screenCell);
    } else if (isSideNeighbour(cell, selectedCell)) {
        targetCell = cell;
        setChange(selectedCell, cell, false);
    } else {
        // The same cell, a diagonal or a far one becomes the new selection; nothing deselects.
        targetCell = cell;
        setPointer(cell, screenCell);
    }
    return true;
}

void GameScene::onTouchMoved(Touch* touch, Event*) {
    if (!canTouch || selectedCell == Vec2(-1, -1) || powerUpSelecting) return;
    Vec2 cell, screenCell;
    if (!hitCell(touch->getLocation(), cell, screenCell) || cell == selectedCell) return;
    const GObject* o = getObject(int(cell.x), int(cell.y));
    if (!o || !o->isChangeableObject() || !isSideNeighbour(cell, selectedCell)) return;
    targetCell = cell;
    setChange(selectedCell, cell, false);
}

void GameScene::setPointer(Vec2 cell, Vec2 screenCell) {
    if (Node* marker = getChildByTag(kTagSelectMarker)) {
        marker->setPosition(getBalloonPosCenterScala(screenCell.x, screenCell.y));
        marker->setVisible(true);
    }
    selectedCell = cell;
}

Vec2 GameScene::getBalloonPosCenterScala(float x, float y) const {
    const GAME_DEF& layout = GameLayout::get();
    const float s = layout.boardScale, w = cellSize.width, h = cellSize.height;
    return Vec2(layout.boardOrigin.x + s * w * x + s * w / 2,
                layout.boardOrigin.y + s * h * (float(shwy) - y - 1) + s * h / 2);
}
