// GameScene: building the board, the cell geometry and the hand-off to the start banner.
#include <cstdio>

#include "app/GameApp.h"
#include "board/GameScene.h"
#include "platform/base/Log.h"
#include "platform/system/Director.h"

using namespace platform;

// Turns the loaded level into a playable board. initObjects drives the work: it clears the
// previous attempt, creates the board node, lets fillBalloon settle the random cells, has
// buildObjects make an object for each cell, and at the end schedules the start banner. A step
// that cannot go on leaves a text in refusedReason, and refuseLevel then takes the half-built
// scene down again. The position helpers at the end turn cells into points from cellSize and
// boardHeight, so both are set before anything is placed.
void GameScene::initObjects() {
    if (boardClip) boardClip->stopAllActions();
    keysAllowed = heliumAllowed = false;
    loadLevel();
    buildGoalList();
    selectedCell = targetCell = Vec2(-1, -1);

    const GAME_DEF& layout = GameLayout::get();
    cellSize = layout.cellSize;
    boardClip->setPosition(layout.boardOrigin);
    boardClip->setScale(layout.boardScale);
    boardClip->setClippingRegion(layout.clipRegion);
    // Must follow loadLevel and precede buildObjects, because getBalloonPos measures rows down
    // from this height. With 9 rows of height 40 it is 360.
    boardHeight = float(rows) * cellSize.height;

    clearBoard();
    RefPtr<Node> node = Node::create();
    node->setContentSize(Size(float(columns) * cellSize.width, boardHeight));
    node->setPosition(boardNodeOrigin());
    boardNode = node.get();
    boardClip->addChild(node, 11);
    RefPtr<Sprite> spiral = Sprite::createWithSpriteFrameName("sprial.png");
    spiral->setOpacity(0);
    spiral->setPosition(layout.clipRegion.getMidX(), layout.clipRegion.getMidY());
    boardClip->addChild(spiral, 12, kTagSpiral);

    // A reason recorded before the fill ends the build here. refuseLevel clears again, which also
    // removes the board node and the spiral added just above.
    if (!refusedReason.empty()) {
        refuseLevel(refusedReason);
        return;
    }
    // Sizes the board for the new level first, since buildObjects stores its objects by plain
    // index.
    resetBoard(columns, rows);
    const std::vector<std::vector<int>> grid = fillBalloon();
    // The reason is tested before buildObjects runs: when fillBalloon gives up, its grid is filled
    // up to the failing cell and must not be turned into objects.
    if (!refusedReason.empty() || !buildObjects(grid)) {
        refuseLevel(refusedReason);
        return;
    }
    placeEndLine();

    RefPtr<GameBack> back = GameBack::create();
    // The back is one cell larger than the board on every side. A board of 7 by 9 cells gets a
    // back of 9 by 11, moved one cell left and down so that the two stay centred on each other.
    back->initParams(Size(float(columns + 2) * cellSize.width, float(rows + 2) * cellSize.height), board, *gameLevel);
    back->setPosition(boardNodeOrigin() - Vec2(cellSize.width, cellSize.height));
    gameBack = back.get();
    boardClip->addChild(back, 0);

    showAllLevelObject(1, Vec2(gcminx, gcminy), Vec2(gcmaxx, gcmaxy));
    // The shift runs as soon as one of the distances is positive. With gcminx 0, spointx 3, gcmaxy
    // 9 and spointy 9 it is called with (3, 0).
    const int dx = spointx - int(gcminx), dy = int(gcmaxy) - spointy;
    if (dx > 0 || dy > 0) shifGameObjectNoAnim(dx, dy);

    boomWaitTime = 0.35f;
    points = shownPoints = stars = 0;
    continueCount = 1;
    // Both flags mark stages still to come in this attempt. levelFailed and levelCompleted use up
    // the first, playLeftStep the second.
    endBannerPending = bonusPending = true;
    movesAvailable = false;
    canTouch = false;
    shuffleCount = 0;
    resetAttemptGoals();
    scheduleOnce([this] { StartPopupGameStart(); }, t(kStartBannerDelay));
}

// Walks the board's own vectors instead of columns and rows, because loadLevel has already run
// when initObjects calls this. An empty board and null nodes are accepted, so it can be called
// twice in a row.
void GameScene::clearBoard() {
    for (auto& column : board)
        for (auto& o : column)
            if (o) o->removeObject();
    resetBoard(0, 0);
    if (boardNode) boardNode->removeFromParent();
    boardNode = nullptr;
    if (gameBack) gameBack->removeFromParent();
    gameBack = nullptr;
    if (boardClip) boardClip->removeChildByTag(kTagSpiral);
}

// Works in two passes, a check and then the creation. On false refusedReason names the first bad
// cell. The grid, ex1 and ex2 are indexed directly, so each must cover columns by rows, and
// gameLevel must be set.
bool GameScene::buildObjects(const std::vector<std::vector<int>>& grid) {
    auto cellName = [](int x, int y) { return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")"; };
    // Check every cell first, so that a refused level leaves no half-built board behind.
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) {
            const int v = grid[size_t(x)][size_t(y)];
            if (v == 0) {
                refusedReason = cellName(x, y) + " is left without object after filling";
                return false;
            }
            if (!GObject::isKnownCode(v)) {
                refusedReason = cellName(x, y) + " holds kind " + std::to_string(v) + ", which no board object has";
                return false;
            }
            const int caseLevel = gameLevel->ex1[size_t(x)][size_t(y)];
            if (caseLevel < -1 || caseLevel > 2) {
                refusedReason = cellName(x, y) + " has the case value " + std::to_string(caseLevel) +
                                " in \"ex1\" (it must be -1, 0, 1 or 2)";
                return false;
            }
        }

    const GAME_DEF& layout = GameLayout::get();
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) {
            RefPtr<GObject> o = GObject::create();
            o->initParams(grid[size_t(x)][size_t(y)], cellSize, this, layout);
            o->setPosition(getBalloonPos(float(x), float(y)));
            o->setPos(x, y);
            const int caseLevel = gameLevel->ex1[size_t(x)][size_t(y)];
            // The value -1 means no case. 0 is a real case value, so this cannot be shortened to a
            // truth test like the one for ex2 below.
            if (caseLevel != -1) o->setLock(caseLevel, false, 0);
            if (gameLevel->ex2[size_t(x)][size_t(y)]) o->setLockKey(false, 0);
            // Objects start hidden; initObjects calls showAllLevelObject for the window once all
            // of them exist.
            o->setVisible(false);
            board[size_t(x)][size_t(y)] = o;
            boardNode->addChild(o, kObjectZ);
        }
    return true;
}

// The argument may be refusedReason itself, as in the calls from initObjects, so that field must
// keep its text until the log line has read it.
void GameScene::refuseLevel(const std::string& reason) {
    refusedReason = reason;
    clearBoard();
    KERROR("level %d cannot be played: %s; it is left 3 s after the scene shows",
           GameApp::getInstance() ? GameApp::getInstance()->selectedLevel : 0, reason.c_str());
    // A scene that is already shown leaves from here; a new one leaves when it is entered.
    if (isRunning()) scheduleOnce([this] { exitLevelSel(); }, kLeaveRefusedLevelAfter);
}

// Goals live in three parallel lists that share one index: kind, wanted count and progress. Level
// types other than 0, 1 and 2 leave them empty.
void GameScene::buildGoalList() {
    goalKinds.clear();
    goalCounts.clear();
    if (leveltype == 0 || leveltype == 1) {
        const int counts[4] = {tcount, tcount1, tcount2, tcount3};
        for (int k = 0; k < 4; ++k)
            if (counts[k] > 0) {
                // Targets get kinds from 101 up, by position and not by order of entry. Counts of
                // 2, 0, 1, 0 give the kinds 101 and 103 with the wanted counts 2 and 1.
                goalKinds.push_back(101 + k);
                goalCounts.push_back(counts[k]);
            }
    }
    if (leveltype == 1 || leveltype == 2)
        for (const LevelEntry& e : collectobject) {
            // Type 1 has its targets in the list already, so collectobject fills just the places
            // left up to four.
            if (goalKinds.size() >= 4) break;
            goalKinds.push_back(e.i);
            goalCounts.push_back(e.p);
        }
    goalProgress.assign(goalKinds.size(), 0);
}

void GameScene::placeEndLine() {
    if (!nodesAreDrawn()) return;  // the line the targets must reach is only seen
    char frame[32];
    std::snprintf(frame, sizeof frame, "topl%d_%d.png", flag1, flag2);
    RefPtr<Sprite> marker = Sprite::createWithSpriteFrameName(frame);
    marker->setAnchorPoint(Vec2(0, 0.5f));
    // The left middle of the marker goes to the lower edge of row epointy, plus the layout's
    // offset. endMoveEvaluation collects targets down to that same row.
    marker->setPosition(getBalloonPos(gcminx, float(epointy)) + GameLayout::get().endLineOffset);
    marker->setVisible(leveltype == 0 || leveltype == 1);
    boardNode->addChild(marker, 21, kTagEndLine);
}

void GameScene::StartPopupGameStart() {
    if (!startPopup) {
        KWARN("start banner: this build has no start popup; play does not begin");
        return;
    }
    startPopup->setFirstValue(goalKinds, goalCounts, leveltype, targetpoint, startCounter);
    startPopup->showPopup(nullptr, true);
}

// Moves the node so that the window's left column and last row, gcmaxy - 1, start at the clip's
// origin. With 12 rows of height 40 and gcmaxy 9 the y is -120; row 8 lies at 120 inside the node,
// which adds up to 0.
Vec2 GameScene::boardNodeOrigin() const {
    return Vec2(-gcminx * cellSize.width, (gcmaxy - float(rows)) * cellSize.height);
}

// Gives the lower left corner of a cell inside boardNode. Rows count downwards while y grows
// upwards: with boardHeight 360 and cell height 40, row 0 is at 320 and row 8 at 0.
Vec2 GameScene::getBalloonPos(float x, float y) const {
    return Vec2(x * cellSize.width, boardHeight - y * cellSize.height - cellSize.height);
}

Vec2 GameScene::getBalloonPosCenter(float x, float y) const {
    return getBalloonPos(x, y) + Vec2(cellSize.width / 2, cellSize.height / 2);
}

