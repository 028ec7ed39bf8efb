#pragma once
// The scene of one level attempt. This header holds the board: creation of the scene and its node
// tree, reading the level into the scene, filling and building the board of GObjects and its
// background, which cells are visible, the start of play and the check that a move exists. The
// operations split over GameSceneCreate.cpp (creation, node tree, scene life cycle),
// GameSceneLoad.cpp (loadLevel), GameSceneFill.cpp (fillBalloon), GameSceneBoard.cpp
// (initObjects, cell geometry, the start banner), GameSceneVisibility.cpp (visible objects and
// chunks, the window shift without animation) and GameSceneShuffle.cpp (validPlayGame,
// mixObjects); the move engine's operations live in engine/, one file per stage.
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
#include "engine/BoomObject.h"
#include "platform/input/Touch.h"
#include "platform/scene/ClippingRectangleNode.h"

class GameScene : public BaseLayer {
public:
    // Node tags of the scene.
    enum Tag {
        kTagSelectMarker = 10,
        kTagEndLine = 42,     // inside the board node
        kTagBackground = 43,
        kTagBoardClip = 47,
        kTagStartPopup = 48,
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
    // While the start popup does not exist: scenes built from now on get a stand-in banner that
    // lets play begin (the desktop executable turns it on; tests bring their own banners).
    static void useStandInStartBanner(bool on);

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
    // Called by the start banner when it closes: the attempt's first gravity pass.
    virtual void closeGameStartPopup();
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
    // The same in max(|dx|, |dy|) × 0.25 s, then a gravity pass (engine/WindowShift.cpp).
    virtual void shifGameObject(int dx, int dy);
    // Where the window's first column and row go to show a target at (x, y).
    platform::Vec2 getTargetShiftLocation(int x, int y) const;

    // --- moves ---
    // Asks the move engine for the possible moves; shuffles when there are none.
    virtual void validPlayGame();
    virtual void mixObjects();
    // Swaps the objects of two cells in the board at once, without sound or animation.
    virtual void setChangeNoAnim(platform::Vec2 first, platform::Vec2 second);

    // --- swap input (engine/SwapInput.cpp, engine/SwapOutcome.cpp) ---
    bool onTouchBegan(platform::Touch* touch, platform::Event* event) override;
    void onTouchMoved(platform::Touch* touch, platform::Event* event) override;
    // The window cell under a touch location and its screen cell; false outside the window.
    bool hitCell(platform::Vec2 location, platform::Vec2& cell, platform::Vec2& screenCell) const;
    virtual void setPointer(platform::Vec2 cell, platform::Vec2 screenCell);
    // Swaps the objects of two cells in 0.2 s, then decides the outcome (setEndChange).
    virtual void setChange(platform::Vec2 first, platform::Vec2 second, bool isReturn);
    virtual void setEndChange(bool isReturn);
    // A valid swap uses up one move of a move level.
    virtual void countMove();
    // Classifies a swap that put `moved` where the found lines are; -1 when it is no move.
    int getMoveType(int verticalCount, int horizontalCount, const GObject* moved, const GObject* partner) const;

    // --- the hint (engine/MoveHint.cpp) ---
    virtual void setSelectObjectBack();
    virtual void removeSelectObjectBack();

    // --- match detection (engine/MatchDetection.cpp, engine/MatchGroups.cpp) ---
    // The lines of three or more through one cell: the horizontal run, then the vertical one.
    std::vector<platform::Vec2> boomControlPos(platform::Vec2 cell) const;
    static bool isLocationAdd(const std::vector<platform::Vec2>& cells, platform::Vec2 cell);
    // The match check after a swap; true when a line was found (and burst).
    virtual bool boomControl(const std::vector<platform::Vec2>& cells);
    // Groups the cells, creates special objects, bursts the wave and schedules the next gravity pass.
    virtual void BoomObjects(const std::vector<platform::Vec2>& cells);
    static std::vector<BoomObject> clearBoomObjects(std::vector<BoomObject> groups, platform::Vec2 cell);
    // The cascade check after a gravity pass; ends the cascade when nothing bursts.
    virtual void boomControlReq();

    // --- bursts (engine/BurstNeighbours.cpp, engine/BurstPoints.cpp, engine/BurstEffects.cpp) ---
    virtual void setAroundBoom(platform::Vec2 cell, double delay);
    virtual void setlocationAroundBoom(platform::Vec2 cell, double delay);
    // Awards comboLevel × value at a board-node position with a rising label; a position that
    // already showed a label in this wave awards nothing.
    virtual void startPointAnim(platform::Vec2 position, int value, int colour, double delay, bool unique);
    virtual void setSpecialPointAnim(platform::Vec2 cell, int value, int colour, bool vertical, double delay,
                                     bool unique);
    virtual void endPointAnim(platform::Node* label);
    // The one way points reach the score.
    virtual void addPoint(int amount, double delay);
    virtual void WoodStartEffect(platform::Vec2 cell, int colour);
    virtual void IronStartEffect(platform::Vec2 cell, int colour);
    virtual void BombStartEffect(platform::Vec2 cell, int colour);
    virtual void WoodEndEffect(platform::Node* sprite);
    virtual void IronEndEffect(platform::Node* sprite);
    virtual void BombEndEffect(platform::Node* sprite);
    // Counts a bursting object for the collecting goals.
    virtual void targetBalloonControl(GObject* object);
    // Releases of a key and of helium by a bursting key or helium balloon (engine/BurstReleases.cpp).
    virtual void startLockPick(platform::Vec2 cell, double delay);
    virtual void startHelium(platform::Vec2 cell, double delay);
    // Effects of special objects (engine/SpecialEffects.cpp).
    virtual void BoomLineHorizontal(platform::Vec2 cell, int colour, double delay, bool showEffect);
    virtual void BoomLineVertical(platform::Vec2 cell, int colour, double delay, bool showEffect);
    virtual void BoomBomb(platform::Vec2 cell, int colour, double delay);
    virtual void BoomJokerNormal(GObject* joker, int colour, double delay, bool transformed);

    // ==== special objects, combinations, keys and helium ====
    // (engine/SpecialEffects.cpp, engine/SpecialConversions.cpp, engine/LineEffects.cpp,
    // engine/Combinations.cpp, engine/BurstReleases.cpp, engine/Shine.cpp)
    // One object hit by a rocket's line: it fires (a special) and bursts, without hitting around.
    virtual void BoomLineSel(GObject* object, int colour, double delay);
    // Turn every object of `colour` in the window into rockets (bombs), key or helium balloons,
    // 0.3 s apart; each returns the delay it reached.
    virtual float BoomJokerLineVertHorzBomb(int colour, bool bombs);
    virtual float BoomJokerSetKey(int colour);
    virtual float BoomJokerSetHelium(int colour);
    // The joker + joker sweep: everything of the window that bursts, except clouds.
    virtual void BoomJokerAll();
    // The flash along a row (or a column) and its two rockets; `wide` for the combinations.
    virtual void LineEffect(platform::Vec2 cell, int colour, bool vertical, double delay, bool wide);
    virtual void LineEffectStartRocket(platform::Vec2 cell, int colour, bool vertical, bool wide);
    virtual void LineEffectEnd(platform::Node* sprite);
    virtual void LineEffectEndRocket(platform::Node* sprite);
    // Starts the combination of the swapped pair when it is one; false for an ordinary swap.
    virtual bool startCombination();
    virtual void comboJoker(GObject* joker, GObject* partner);
    virtual void comboRocketRocket(GObject* p, GObject* q);
    virtual void comboRocketBomb(GObject* q);
    virtual void comboBombBomb(GObject* p, GObject* q);
    // Arrivals of a key at a padlock and of helium at a low balloon, and releases that found none.
    virtual void endLockPick(GObject* object, platform::Node* key);
    virtual void endLockPickNull(platform::Node* key);
    virtual void endLockPickSprite(platform::Node* sprite);
    virtual void endHelium(GObject* object, platform::Node* helium);
    virtual void endHeliumNull(platform::Node* helium);
    virtual void endHeliumSprite(platform::Node* sprite);
    void playKeyRelease();
    void playheliumRelease();
    // A turning shine flash at `position` in `parent`, `duration` to grow and as long to go.
    virtual void addShine(platform::Node* parent, platform::Vec2 position, double delay, double duration, int z);
    virtual void endShine(platform::Node* sprite);
    // Targets already chosen in this wave by flying keys and helium (emptied by every gravity pass).
    std::vector<platform::Vec2> claimedPadlocks, claimedLowBalloons;
    // ==== end of special objects, combinations, keys and helium ====

    // --- gravity and refill (engine/GravityPass.cpp, engine/GravitySteps.cpp, engine/GravityRefill.cpp) ---
    virtual void gravityStart();
    virtual void shiftBottomControl(int column, int row, int way);
    virtual void stepObject(GObject* object, bool arrived);
    virtual void shiftTopControl(GObject* object, int direction);
    virtual void shiftBottomControlAction(int column, int row, int direction);
    virtual void newStepObject(int column);
    virtual void newStepObjectOtherWay(int column, int row, int way);
    void setGravityWaitTime(float seconds) {
        if (seconds > gravityWaitTime) gravityWaitTime = seconds;
    }
    // The end of a cascade: the window follows the targets, then the end-of-move evaluation.
    virtual void endOfCascade();
    // Whether the level's goals are still open.
    bool goalsRemain() const;
    // The end-of-move evaluation once the board has settled (engine/MoveEnd.cpp).
    virtual void endOfMoveControl();

    // --- move search (engine/MoveSearch.cpp) ---
    virtual void globalMoveControl();

    // --- cell geometry (board-node coordinates) ---
    platform::Vec2 getBalloonPos(float x, float y) const;
    platform::Vec2 getBalloonPosCenter(float x, float y) const;
    // The screen centre of a visible cell, counted from the window's first column and row.
    platform::Vec2 getBalloonPosCenterScala(float x, float y) const;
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
    float gravityWaitTime = 0;
    platform::Vec2 selectedCell{-1, -1}, targetCell{-1, -1};
    std::vector<MoveObject> moveList;
    bool powerUpSelecting = false;  // a power-up waits for its cell
    int comboLevel = 0;             // waves of the current move, capped at 6
    // Specials created, for the balancing statistics.
    int jokerCounter = 0, bombCounter = 0, rocketCounter = 0;
    std::vector<platform::Vec2> labelCells;  // board positions that showed a point label in this wave
    bool objectsMoved = false;               // some object started a step in this gravity pass

    // Not owned. The start popup is null until it is built; init installs the game's move engine.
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
    // Moves the board, the background and the end line by a window shift in `seconds` (0: at once)
    // and shows the objects of the old window widened by one.
    void moveWindow(int dx, int dy, double seconds);
    // Builds one special object at `seed` for a creating group (engine/MatchGroups.cpp).
    void createSpecialAt(platform::Vec2 seed, int code, bool hiddenFirst);
    // The obstacle effect sprite of wood, iron and bomb bursts.
    void startObstacleEffect(platform::Vec2 cell, const char* framePattern, int frames);
    // Where the board node stands in the clipping node for the present window.
    platform::Vec2 boardNodeOrigin() const;
    double t(double seconds) const { return seconds / speed; }
};
