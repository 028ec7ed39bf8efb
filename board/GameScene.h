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
#include "board/BurstEngine.h"
#include "board/GObject.h"
#include "board/GameEndPopups.h"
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

    // ===== goals, counters, scoring and the header they drive =====
    // GameSceneHud.cpp (header, goal display, counter label), GameSceneHudScore.cpp (score display
    // and stars), GameSceneGoals.cpp (collection and flights, shine), GameSceneGoalsSpecial.cpp
    // (the special targets' actions), GameSceneGoalsEnd.cpp (end-of-move evaluation, clock,
    // purchases, resumption), GameSceneGoalsBonus.cpp (the leftover bonus).
    enum HeaderTag {
        kTagCounterLabel = 11,
        kTagIterationLabel = 22,
        kTagStar = 23,  // 23, 24, 25: the earned stars
        kTagScoreLabel = 26,
        kTagRing = 28,
        kTagCounterGloss = 40,
        kTagHeader = 46,
        kTagScoreCaption = 70,
        kTagCounterBack = 71,
        kTagPointBack = 74,
        kTagTargetPointBack = 150,
        kTagTargetPointLabel = 151,
        kTagGoalIcon = 530,  // + goal index, for each of these five
        kTagGoalLabel = 534,
        kTagGoalBack = 538,
        kTagGoalTick = 542,
        kTagGoalMetLabel = 546,
    };
    static constexpr int kCountingTag = 41;
    static constexpr int kClockTag = 110;
    static constexpr int kMusicFadeTag = 10003;
    static constexpr int kFlightZ = 108;
    static constexpr int kBoardShineZ = 102;
    static constexpr double kCountingStepSeconds = 0.03;

    // Arms the goals' state for a new attempt (budget, counters, clock) and builds the header.
    // initObjects runs it once the board is built.
    virtual void resetAttemptGoals();
    // A gravity pass `seconds` from now (already divided by speed).
    void startGravityPassAfter(double seconds);
    // Builds the header (tag 46) for the present attempt: pictures, ring at 33 %, score, stars,
    // counter and goal display. Run by initObjects; replaces a previous header.
    virtual void buildHeader();
    // Rebuilds the goal display from goalKinds/goalCounts/goalProgress.
    virtual void buildGoalDisplay();
    // Where goal i's element of the kind centred at `centre` stands (header space).
    platform::Vec2 goalElementPosition(platform::Vec2 centre, int i) const;
    virtual void refreshTargetCounter();
    // Shows `value` in the counter label (moves, or mm:ss in a time level) with a squash.
    virtual void refreshGameCounter(int value);
    // The counter label's text for `value` seconds or moves.
    std::string gameCounterText(int value) const;

    // Score: points grow at once; the display counts up after `delay`.
    virtual void addPoint(int amount, double delay);
    virtual void refreshPointStart(int total, int shown);
    virtual void refreshPointStartSel(int step);
    virtual void refreshPoint(int value);

    // A bursting object counts for every goal of its kind.
    virtual void targetBalloonControl(GObject* object);
    // The flight of a collected object from `cell` to the icon of goal kind `kind`.
    virtual void startTarget(platform::Vec2 cell, int kind, bool shine, int order);
    virtual void endTarget(platform::Sprite* picture, int kind, bool shine);
    // A "shine.png" flash at `position` in `parent`.
    virtual void addShine(platform::Node* parent, platform::Vec2 position, double delay, double duration, int z);

    // The special targets act on their neighbours; returns the time that takes.
    virtual double targetLastControl();
    // Run when a move's cascade has ended and the window has followed the targets.
    virtual void endMoveEvaluation();
    bool goalsMet() const;
    // The failure end; `stopClock` is false when the attempt ends for want of moves.
    virtual void levelFailed(bool stopClock);
    virtual void levelCompleted();
    // One pass of the leftover bonus.
    virtual void playLeftStep();

    // The clock of a time level.
    virtual void gamecounterminus();
    void startGameClock();
    void stopGameClock();

    // The start popup and the end banner have gone; a resumption after a purchase.
    virtual void closeGameStartPopup();
    virtual void closeGameEndPopup();
    virtual void setLevelResume();
    // A purchase popup closed: bought extras go into the running attempt.
    void refreshScene() override;

    virtual void volumeBackgroundMusicDesc(float volume);
    virtual void volumeBackgroundMusicAsc(float volume);
    virtual void CloseHeaderFooter();
    virtual void OpenHeaderFooter();

    int budgetLeft = 0;    // the level's own budget left; differs from gameCounter only in mode 2
    int collectOrder = 0;  // spaces the flights of one wave; the gravity pass sets it to 0
    // Shared with the move engine (keep one copy when merging): the wave count of the move, the
    // per-move wave counter and the further wait before the next gravity pass.
    int comboLevel = 0;
    int moveWaveCount = 0;
    float gravityWaitTime = 0;
    platform::Node* header = nullptr;  // child, tag 46
    // Not owned; null until the popups and the engine's bursts are installed.
    GameEndBanner* endBanner = nullptr;
    GameFinishPopup* finishPopup = nullptr;
    FriendsScorePanel* scorePanel = nullptr;
    BurstEngine* burstEngine = nullptr;
    // ===== end of goals, counters and scoring =====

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
