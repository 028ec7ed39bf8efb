#pragma once
// The scene of one level attempt. This header holds the board: creation of the scene and its node
// tree, reading the level into the scene, filling and building the board of GObjects and its
// background, which cells are visible, the start of play and the check that a move exists. The
// operations split over GameSceneCreate.cpp (creation, node tree, scene life cycle),
// GameSceneLoad.cpp (loadLevel), GameSceneFill.cpp (fillBalloon), GameSceneBoard.cpp
// (initObjects, cell geometry, the start banner), GameSceneVisibility.cpp (visible objects and
// chunks, the window shift without animation) and GameSceneShuffle.cpp (validPlayGame,
// mixObjects).
//
// Cells: column x from 0 at the left, row y from 0 at the top; objects rise towards row 0. The
// active window is gcminx <= x < gcmaxx, gcminy <= y < gcmaxy.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseLayer.h"
#include "board/GObject.h"
#include "board/GameBack.h"
#include "board/GameLevel.h"
#include "board/GameStartBanner.h"
#include "board/MoveEngine.h"
#include "board/MoveObject.h"
#include "platform/scene/ClippingRectangleNode.h"

class GameScene : public BaseLayer {
public:
    // Node tags of the scene.
    enum Tag {
        kTagSelectMarker = 10,
        kTagEndLine = 42,     // inside the board node
        kTagBackground = 43,
        kTagBoardClip = 47,
        kTagSpiral = 800,     // inside the board clipping node
    };
    static constexpr int kObjectZ = 10;
    static constexpr double kStartBannerDelay = 0.35;
    static constexpr double kLeaveRefusedLevelAfter = 3;
    static constexpr int kMaxShuffles = 11;
    static constexpr int kHintTag = 950;
    static constexpr double kHintDelay = 3;
    static constexpr double kShuffleSeconds = 0.6;
    static constexpr int kStepTag = 1000;  // an object's step into its cell

    // A scene holding a new game scene layer (tag 0) for the application's level; nullptr
    // without a running application.
    static platform::RefPtr<platform::Scene> createScene();
    // Makes createScene the factory of scene kind 4.
    static void registerScene();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    // Compares two kind codes by colour where they have one (0-119, 180-199), otherwise whole.
    static bool isSameType(int a, int b);

    // --- building the board ---
    // Reads the application's level into the scene (and decides whether it can be played).
    virtual void loadLevel();
    // The level's grid with every random cell drawn, free of ready lines where the rules reach.
    virtual std::vector<std::vector<int>> fillBalloon();
    // Builds the board for the level; also restarts the level in place.
    virtual void initObjects();
    // Opens the start banner with the goals and the budget.
    virtual void StartPopupGameStart();
    // Leaves the level for the level map.
    virtual void exitLevelSel();

    // --- visibility and the window ---
    // Shows the objects (and background chunks) of the window widened by `margin`, extended to
    // include the cells from..to.
    virtual void showAllLevelObject(int margin, platform::Vec2 from, platform::Vec2 to);
    // Hides the objects and chunks outside the window widened by one cell.
    virtual void hideLevelObject();
    // Moves the window by dx columns and dy rows towards row 0 at once.
    virtual void shifGameObjectNoAnim(int dx, int dy);

    // --- moves ---
    // Asks the move engine for the possible moves; shuffles when there are none.
    virtual void validPlayGame();
    virtual void mixObjects();
    // Swaps the objects of two cells in the board at once, without sound or animation.
    virtual void setChangeNoAnim(platform::Vec2 first, platform::Vec2 second);

    // --- cell geometry (board-node coordinates) ---
    platform::Vec2 getBalloonPos(float x, float y) const;
    platform::Vec2 getBalloonPosCenter(float x, float y) const;
    // The object in cell (x, y), or nullptr when the cell is empty or off the board.
    GObject* getObject(int x, int y) const;

    // --- level and board ---
    std::unique_ptr<GameLevel> gameLevel;
    BoardGrid board;
    platform::Node* boardNode = nullptr;               // parent of the objects
    GameBack* gameBack = nullptr;
    platform::ClippingRectangleNode* boardClip = nullptr;
    int columns = 0, rows = 0;
    int shwx = 0, shwy = 0, sftx = 0, sfty = 0, spointx = 0, spointy = 0, epointy = 0;
    float gcminx = 0, gcmaxx = 0, gcminy = 0, gcmaxy = 0;
    platform::Size cellSize;
    float boardHeight = 0;

    // --- level rules copied from the level ---
    int countertype = 0, leveltype = 0, targetpoint = 0, maxpoint = 0;
    int tcount = 0, tcount1 = 0, tcount2 = 0, tcount3 = 0;
    int tratio1 = 0, tratio1_1 = 0, tratio1_2 = 0, tratio1_3 = 0;
    int tratio2 = 0, tratio2_1 = 0, tratio2_2 = 0, tratio2_3 = 0;
    int tratio3 = 0;
    std::array<int, 3> starPercents{};
    int flag1 = 1, flag2 = 1;
    std::vector<LevelEntry> collectobject;
    // The automatic player's weights and the balancing settings: the scene's defaults, or in
    // mode 2 the level's "simset".
    LevelSimSettings weights;

    // --- goals and counters ---
    std::vector<int> goalKinds;  // 101-104 targets of kinds 1-4, or a balloon colour
    std::vector<int> goalCounts;
    std::vector<int> goalProgress;
    int gameCounter = 0;   // moves or seconds left
    int startCounter = 0;  // the budget the level started with
    int continueCount = 1;
    int points = 0, shownPoints = 0, stars = 0;
    bool endBannerPending = true, bonusPending = true, movesAvailable = false;

    // --- play state ---
    int playMode = 0;  // 0 play, 1 test play, 2 balancing run
    bool canTouch = false;
    int shuffleCount = 0;
    bool tampered = false;  // the level file failed its integrity check
    // Why the level cannot be played ("" when it can); such a level has no board and is left
    // like a tampered one.
    std::string refusedReason;
    bool keysAllowed = false, heliumAllowed = false;
    float boomWaitTime = 0.35f;
    platform::Vec2 selectedCell{-1, -1}, targetCell{-1, -1};
    std::vector<MoveObject> moveList;

    // Not owned; null until the parts that provide them are installed.
    GameStartBanner* startPopup = nullptr;
    MoveEngine* moveEngine = nullptr;

private:
    void buildNodeTree();
    void clearBoard();
    // Builds the objects of `grid`; false (board cleared, reason set) when a cell cannot hold one.
    bool buildObjects(const std::vector<std::vector<int>>& grid);
    void buildGoalList();
    void placeEndLine();
    void refuseLevel(const std::string& reason);
    // Where the board node stands in the clipping node for the present window.
    platform::Vec2 boardNodeOrigin() const;
    double t(double seconds) const { return seconds / speed; }
};
