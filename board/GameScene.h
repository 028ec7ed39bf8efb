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
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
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
#include "engine/BalanceStatistics.h"
#include "engine/BoomObject.h"
#include "engine/MatchGrid.h"
#include "platform/input/Touch.h"
#include "platform/scene/ClippingRectangleNode.h"

namespace platform {
class MoveToThenCall;
}

class PopupExitGame;
class PopupGameEnd;
class PopupGameFinish;
class PopupLevelBuyEntity;
class PopupSubScore;
class PopupLifeRequest;
class PopupLevelBuyGold;
class TOVButton;

class GameScene final : public BaseLayer {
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
    // The move of moveList the hint shows and the automatic player takes: the largest weight, the
    // first of equals, and the first move when no weight is above 0. -1 for an empty list.
    int bestMoveIndex() const;
    virtual void setSelectObjectBack();
    virtual void removeSelectObjectBack();
    bool hintMarkersShown = false;  // markers may stand on the board: most moves come before the hint

    // --- match detection (engine/MatchDetection.cpp, engine/MatchGroups.cpp) ---
    // The lines of three or more through one cell: the horizontal run, then the vertical one.
    std::vector<platform::Vec2> boomControlPos(platform::Vec2 cell) const;
    // Whether `cell` is not yet in `cells`.
    static bool isLocationAdd(const std::vector<platform::Vec2>& cells, platform::Vec2 cell) {
        return std::find(cells.begin(), cells.end(), cell) == cells.end();
    }
    // The match check after a swap; true when a line was found (and burst).
    virtual bool boomControl(const std::vector<platform::Vec2>& cells);
    // Groups the cells, creates special objects, bursts the wave and schedules the next gravity pass.
    virtual void BoomObjects(const std::vector<platform::Vec2>& cells);
    // The lists a wave of BoomObjects works in, kept from wave to wave with their room.
    struct BurstScratch {
        std::vector<BoomObject> groups;
        BoomObject visited;
        std::vector<platform::RefPtr<GObject>> caught;
    } burstScratch;
    // The cells of the line searches' grid, kept from search to search with their room.
    MatchGrid::Storage matchGridCells;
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
    virtual void WoodStartEffect(platform::Vec2 cell, int colour);
    virtual void IronStartEffect(platform::Vec2 cell, int colour);
    virtual void BombStartEffect(platform::Vec2 cell, int colour);
    virtual void WoodEndEffect(platform::Node* sprite);
    virtual void IronEndEffect(platform::Node* sprite);
    virtual void BombEndEffect(platform::Node* sprite);
    // Releases of a key and of helium by a bursting key or helium balloon (engine/BurstReleases.cpp).
    virtual void startLockPick(platform::Vec2 cell, double delay);
    virtual void startHelium(platform::Vec2 cell, double delay);
    // Effects of special objects (engine/LineBombJokerEffects.cpp).
    virtual void BoomLineHorizontal(platform::Vec2 cell, int colour, double delay, bool showEffect);
    virtual void BoomLineVertical(platform::Vec2 cell, int colour, double delay, bool showEffect);
    virtual void BoomBomb(platform::Vec2 cell, int colour, double delay);
    virtual void BoomJokerNormal(GObject* joker, int colour, double delay, bool transformed);

    // ==== special objects, combinations, keys and helium ====
    // (engine/LineBombJokerEffects.cpp, engine/ColourConversions.cpp, engine/LineEffects.cpp,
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
    // The window's cells that lie on the board (all of them: the window is kept on it), for the
    // passes that read every cell of the window column by column.
    struct CellRange {
        int x0, x1, y0, y1;
    };
    CellRange windowOnBoard() const {
        return {std::max(int(gcminx), 0), std::min(int(gcmaxx), boardColumns), std::max(int(gcminy), 0),
                std::min(int(gcmaxy), boardRows)};
    }
    virtual void shiftBottomControl(int column, int row, int way);
    // shiftBottomControl's fills of an empty cell: by a sinking or sideways way from up-stream,
    // and by the rising way from below or from a neighbouring column.
    void fillFromUpstream(int column, int row, int way);
    void fillRising(int column, int row);
    // The ways (bit per way) the objects of the window may have: those of a gravity pass's
    // objects and of the objects entering since; every way outside a cascade.
    unsigned fillWays = 0xFu;
    void addFillWay(int way) {
        if (way > 0 && way < 4) fillWays |= 1u << way;
    }
    // Whether the window may hold a hole of the board shape: as a gravity pass found it, and
    // always outside a cascade. Without one, a rising fill finds no neighbour to slide in from.
    bool windowMayHoldHoles = true;
    virtual void stepObject(GObject* object, bool arrived);
    // The step whose end stepObject is handling; the object's next step is the same action moved on.
    platform::MoveToThenCall* arrivedStep = nullptr;
    // The call at the end of a step of `object`: it hands that step to stepObject.
    platform::MoveToThenCall::Call stepArrival(GObject* object);
    virtual void shiftTopControl(GObject* object, int direction);
    virtual void shiftBottomControlAction(int column, int row, int direction);
    virtual void newStepObject(int column);
    virtual void newStepObjectOtherWay(int column, int row, int way);
    // Puts a new object at `start`, enters it in (column, row) and steps it into its cell in `seconds`.
    void enterNewObject(const platform::RefPtr<GObject>& object, int column, int row, platform::Vec2 start,
                        double seconds);
    void setGravityWaitTime(float seconds) {
        if (seconds > gravityWaitTime) gravityWaitTime = seconds;
    }
    // A pass whose objects moved can leave a gap a further pass fills (the cell a sinking weight
    // left, a slide skipped for a balloon that went elsewhere): the cascade check passes again
    // until a pass fills nothing. That idle pass hands the generator back as it found it.
    bool windowHasGap() const;
    // Whether an object of the window is still on its way. Mostly an object with the moving flag
    // stands in its own cell of the window; only when none does is the window looked through.
    bool windowHasMovingObject();
    // Sets an object's moving flag (every change of it goes through here) and keeps the list of
    // the objects that have it.
    void setMoving(GObject* object, bool moving);
    std::vector<platform::RefPtr<GObject>> movingObjects;
    void startRefillPass();
    void endIdleRefillPass();
    bool refillPassRunning = false;
    uint64_t randomBeforeRefill = 0;
    // The end of a cascade: the window follows the targets, then the end-of-move evaluation.
    virtual void endOfCascade();
    // Whether the level's goals are still open.
    bool goalsRemain() const;
    // The end-of-move evaluation once the board has settled (engine/MoveEnd.cpp).
    virtual void endOfMoveControl();

    // --- move search (engine/MoveSearch.cpp) ---
    virtual void globalMoveControl();
    // Empties moveList; the lists of cells of its moves serve the next search.
    void clearMoveList();
    std::vector<std::vector<platform::Vec2>> spareMoveCells;

    // --- cell geometry (board-node coordinates) ---
    platform::Vec2 getBalloonPos(float x, float y) const;
    platform::Vec2 getBalloonPosCenter(float x, float y) const;
    // The screen centre of a visible cell, counted from the window's first column and row.
    platform::Vec2 getBalloonPosCenterScala(float x, float y) const;
    // The object in cell (x, y), or nullptr when the cell is empty or off the board. Asked for
    // nearly every cell a search or a gravity pass looks at: the board's sides are kept beside it.
    GObject* getObject(int x, int y) const {
        if (unsigned(x) >= unsigned(boardColumns) || unsigned(y) >= unsigned(boardRows)) return nullptr;
        return board[size_t(x)][size_t(y)].get();
    }
    // Makes the board `columns` × `rows` empty cells (0 × 0: no board).
    void resetBoard(int columns, int rows) {
        boardColumns = std::max(columns, 0);
        boardRows = boardColumns ? std::max(rows, 0) : 0;
        board.assign(size_t(boardColumns), std::vector<platform::RefPtr<GObject>>(size_t(boardRows)));
    }

    // --- level and board ---
    std::unique_ptr<GameLevel> gameLevel;
    BoardGrid board;  // sized only by resetBoard, which keeps boardColumns and boardRows
    int boardColumns = 0, boardRows = 0;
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
    bool powerUpSelecting = false;  // a power-up waits for its cell or for the service
    int comboLevel = 0;             // waves of the current move, capped at 6
    // Specials created, for the balancing statistics.
    int jokerCounter = 0, bombCounter = 0, rocketCounter = 0;
    std::vector<platform::Vec2> labelCells;  // board positions that showed a point label in this wave
    bool objectsMoved = false;               // some object started a step in this gravity pass

    // Not owned. The start popup is null until it is built; init installs the game's move engine.
    GameStartBanner* startPopup = nullptr;
    MoveEngine* moveEngine = nullptr;

    // ===== goals, counters, scoring and the header they drive =====
    // GameSceneHud.cpp (header, goal display, counter label), GameSceneHudScore.cpp (score display
    // and stars), GameSceneGoals.cpp (collection and flights, shine), GameSceneTargetActions.cpp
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
    // counter, goal display and, in the balancing mode, the run counter. Run by initObjects;
    // replaces a previous header. While nothing is drawn, the header, the footer and the gold and
    // life bar are their layers alone.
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
    // The balancing run's counter, "run/runs" ("%d/%d").
    std::string iterationText() const;

    // Score: points grow at once; the display counts up after `delay`.
    virtual void addPoint(int amount, double delay);
    virtual void refreshPointStart(int total, int shown);
    virtual void refreshPointStartSel(int step);
    // The stars `score` earns on this level's scale.
    int starsOf(int score) const;
    virtual void refreshPoint(int value);

    // A bursting object counts for every goal of its kind.
    virtual void targetBalloonControl(GObject* object);
    // The flight of a collected object from `cell` to the icon of goal kind `kind`.
    virtual void startTarget(platform::Vec2 cell, int kind, bool shine, int order);
    virtual void endTarget(platform::Sprite* picture, int kind, bool shine);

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
    void setLevelResume() override;
    // A purchase popup closed: bought extras go into the running attempt.
    void refreshScene() override;

    virtual void volumeBackgroundMusicDesc(float volume);
    virtual void volumeBackgroundMusicAsc(float volume);
    virtual void CloseHeaderFooter();
    virtual void OpenHeaderFooter();
    // How far the header and the footer move to leave the screen.
    platform::Vec2 headerAway() const;
    platform::Vec2 footerAway() const;

    int budgetLeft = 0;    // the level's own budget left; differs from gameCounter only in mode 2
    int collectOrder = 0;  // spaces the flights of one wave; the gravity pass sets it to 0
    int moveWaveCount = 0;  // waves of the current move, uncapped (counted in the balancing run)
    platform::Node* header = nullptr;  // child, tag 46
    // Not owned; null until the popups and the engine's bursts are installed.
    GameEndBanner* endBanner = nullptr;
    GameFinishPopup* finishPopup = nullptr;
    FriendsScorePanel* scorePanel = nullptr;
    BurstEngine* burstEngine = nullptr;
    // ===== end of goals, counters and scoring =====

    // ===== balancing run: move weights, the automatic player and the end of each run =====
    // engine/MoveWeights.cpp (getSimPoint), engine/AutomaticPlayer.cpp, engine/BalanceRun.cpp.
    // The weight of a listed move for the automatic player: the weight of its type plus, for each
    // cell, its kind, case, clouds, nearness to the open targets and the open colour goals.
    int getSimPoint(int moveType, const std::vector<platform::Vec2>& cells) const;
    // Whether a goal of kind `kind` is still below its count.
    bool goalOpen(int kind) const;
    // The move of moveList the automatic player takes: bestMoveIndex, or with "isdumy" one drawn
    // with the game's generator. -1 for an empty list.
    int chooseAutomaticMove() const;
    // Mode 2: makes the chosen move (in a time level after 0.5 s / speed); input stays off.
    virtual void playAutomaticMove();
    // Counts a resolution wave of the move for the statistics (`wave` false ends the move's
    // count); counted while the run is in play, so the leftover bonus adds none.
    void countBalanceWave(bool wave);
    // The in-game ends of a run (mode 2). balanceRunWon: the goals are met, before the leftover
    // bonus (moves left, waves and specials of the run); balanceRunScored: the final score after
    // the bonus, then the next run; balanceRunOutOfMoves: the automatic player's moves ran out;
    // balanceRunMixFail: no move after the shuffles. After the last run both result files are
    // written. Each ends one run at most once; a call out of turn is refused with a log line.
    virtual void balanceRunWon();
    virtual void balanceRunScored(int finalScore);
    virtual void balanceRunOutOfMoves();
    virtual void balanceRunMixFail();
    // Records an ended run (or hands it to the listener) and goes on to the next run or the files.
    void endBalanceRun(const BalanceRunResult& result);
    // Rebuilds the level for the next run with fresh counters.
    void startNextBalanceRun();
    // The prefix of the result files: the application's, else the "simset" "name", else "balance".
    std::string balanceResultPrefix() const;
    // Why that prefix would put the files outside their folder, or "" when it is a plain name.
    std::string getBalancePrefixProblem() const;
    // Where the result files went after the last run ("" until then, or when one failed).
    std::string balanceStepFile, balancePointFile;
    // Set by a caller that plays one run per scene (the balancing command): each ended run goes to
    // it instead of the statistics, and the scene stops there.
    std::function<void(const BalanceRunResult&)> balanceRunListener;
    // The statistics of the whole balancing run, made at the first run's end from the level.
    std::unique_ptr<BalanceStatistics> balanceStatistics;
    BalanceRunResult balanceRun;  // the figures of the run being played
    bool balanceRunWaitsForScore = false;
    bool balanceRunEnded = false;  // the run has ended and the next one has not begun
    // ===== end of the balancing run =====

    // ===== the footer, the in-game menu, the gold and life bar and the re-layout =====
    // GameSceneMenu.cpp (footer, menu and its toggles), GameSceneHudLifeGold.cpp (the bar),
    // GameSceneLayout.cpp (screenSizeChanged).
    enum HudTag {
        kTagMenuButton = 13,   // in the footer
        kTagFooter = 45,
        kTagLifeGold = 56,
        kTagLifeTime = 57,     // in the bar
        kTagGoldLabel = 58,
        kTagLifeLabel = 59,
        kTagEffectButton = 61,  // in the footer
        kTagMusicButton = 62,
        kTagExitButton = 63,
    };
    static constexpr int kHudSlideTag = 60;
    static constexpr int kLifeGoldZ = 150;
    static constexpr double kRelayoutRetry = 0.1;

    // Builds the footer (tag 45) at its layout place with the menu closed.
    void buildFooter();
    // Puts the footer's panel and buttons at their layout places for the present menu state.
    void placeFooter();
    // The menu button: opens the menu (effects, music, exit) in the power-up buttons' place, or
    // closes it again. Only while the board accepts input and no power-up waits for its cell.
    virtual void PressMenu(platform::Node* button);
    virtual void closeFooterPowerUp();
    virtual void openFooterPowerUp();
    // While a power-up waits for its cell the menu button and the menu leave the footer, and come
    // back afterwards.
    virtual void hideMenu();
    virtual void showMenu();
    virtual void PressMenuEffect(platform::Node* button);
    virtual void PressMenuMusic(platform::Node* button);
    virtual void PressMenuExitBtn(platform::Node* button);

    // Builds the gold and life bar (tag 56) at its closed place.
    void buildLifeGold();
    virtual void OpenLifeGold();
    virtual void CloseLifeGold();
    void RefreshLife() override;
    void RefreshGold(bool shine) override;
    // The plus buttons of the bar: a life (when some are missing) and gold.
    virtual void pressLifePlus(platform::Node* button);
    virtual void pressGoldPlus(platform::Node* button);
    // A popup released the dimmer: the bar leaves with it.
    void closeLockLayer() override;
    // A rewarded video ended; the user sync answered.
    void GiveLifeVideo() override;
    void GetUsersComplate(bool ok) override;

    // Lays the scene out again for the application's new screen class (after a turn).
    void screenSizeChanged() override;

    platform::Node* footer = nullptr;    // child, tag 45
    platform::Node* lifeGold = nullptr;  // child, tag 56
    bool powerBarShown = true;           // the power-up buttons show, the menu is closed
    bool lifeGoldShown = false;
    bool headerFooterAway = false;       // the header and footer have left after an ended attempt
    // ===== end of the footer, menu, bar and re-layout =====

    // ===== power-ups in play (GameScenePowerUps.cpp) =====
    // The footer's five slots chosen by the level's "powupp": codes 0 and 1 buy 5 moves or 25
    // seconds, 2 to 8 use power-up 1 to 7 from the stock on a chosen cell; -1 is a locked slot.
    enum PowerUpTag {
        kTagPowerUpSlot = 14,      // 14 to 18, in the footer
        kTagPowerUpOk = 80,
        kTagPowerUpCancel = 81,
        kTagPowerUpPicture = 90,   // 90 to 96: the large pictures of power-ups 1 to 7
        kTagPowerUpBadge = 5,      // on a slot's picture
    };
    static constexpr int kPowerUpSlots = 5;
    // Rebuilds the slots for the level (the large pictures and the two buttons are made once).
    void buildPowerUpBar();
    // Each slot's caption (the stock) and badge from the player's stock.
    void refreshPowerUps();
    // Puts the slots, pictures and buttons at their places for the present state, at once.
    void placePowerUps();
    virtual void openPowerUps();
    virtual void closePowerUps();
    // A slot: a stocked power-up waits for its cell; any other opens its purchase.
    virtual void PressPowerup(platform::Node* button);
    virtual void openPowerUpOkCancel(int code);
    virtual void closePowerUpOkCancel();
    virtual void PressPowerUpCancel(platform::Node* button);
    // Asks the service to grant the use on the selected cell.
    virtual void PressPowerUpOk(platform::Node* button);
    // The grant: the stock becomes the service's, then the effect on the cell.
    virtual void onhttpPowerUpOk(platform::HttpRequest* client, const platform::HttpResponse& response);
    // The stock of power-up code `code` (2 to 8); 0 for the other codes.
    int powerUpStock(int code) const;
    int powerUpCode = -1;  // the power-up in use, -1 when none
    net::RequestSlot powerUpRequest;
    // ===== end of power-ups =====

    // ===== the result popups, the information and exit popups (GameScenePopups.cpp) =====
    static constexpr int kTagEndPopup = 49;
    static constexpr int kTagFinishPopup = 50;
    static constexpr int kTagExitPopup = 64;
    static constexpr int kTagBuyPopup = 54;
    static constexpr int kExitPopupZ = 20002;
    static constexpr int kBuyPopupZ = 20002;
    // The buy popup for a life, a gate, more moves or seconds, or a power-up pack, at the
    // in-level prices; the one for the power-up bar brings the gold and life bar in.
    void showGiveLife(platform::Node* from) override;
    void showGiveLock(platform::Node* from, int level) override;
    void showGivePowerUp(platform::Node* from, int code, int level, int count) override;
    // The gold popup, from the popup that found the gold short (or from the gold counter).
    void showBuyGold(platform::Node* from) override;
    static constexpr int kTagBuyGoldPopup = 55;
    PopupLevelBuyGold* buyGoldPopup = nullptr;  // child, tag 55
    PopupLevelBuyEntity* buyPopup = nullptr;     // child, tag 54
    PopupGameEnd* gameEndPopup = nullptr;        // child, tag 49
    PopupGameFinish* gameFinishPopup = nullptr;  // child, tag 50
    // The back key asks whether to leave the level, while the board accepts input.
    void pressBackSimulate() override;
    // The information popup with the message of a refused purchase or of a missing connection.
    void showNotMoreStep(platform::Node* from) override;
    void showNotMoreTime(platform::Node* from) override;
    void showNotMorePowerUp(platform::Node* from) override;
    void showConnectionNotPowerUp(platform::Node* from) override;
    PopupExitGame* exitPopup = nullptr;  // child, tag 64
    // The friends' scores of the played level beside the result popup: asked for as the popup
    // opens, and brought by either score answer.
    static constexpr int kTagScorePanel = 53;
    static constexpr int kScorePanelZ = 20001;
    void showSubScorePopup() override;
    void closeSubScorePopup() override;
    void onhttpSendScoresCompleted(platform::HttpRequest* client, const platform::HttpResponse& response) override;
    void onhttpGetScoresCompleted(platform::HttpRequest* client, const platform::HttpResponse& response) override;
    void FBImageLoaded(const char* id) override;
    PopupSubScore* subScorePopup = nullptr;  // child, tag 53
    // The popup asking friends for a life. Built the first time it is asked for, so that the
    // balancing runs, which never open it, do not build it with every scene.
    static constexpr int kTagLifeRequestPopup = 65;
    void showRequestLife(platform::Node* from) override;
    PopupLifeRequest* lifeRequestPopup = nullptr;  // child, tag 65, once asked for
    // ===== end of the popups =====

private:
    // The slots, pictures and buttons of the power-up bar, and the bar's plates, buttons and
    // counters: only seen and touched, so only built while the scene is drawn.
    void buildPowerUpButtons();
    void buildLifeGoldContent();
    // Makes the result popups, the information, exit and buy popups, hidden, once with the scene.
    void createPopups();
    void showBuy(platform::Node* from, int mode, int level, int count);
    // Leaves the power-up state: no cell chosen, the menu and the bar back.
    void leavePowerUp();
    // The burst of a pin or gloves on `object` at `cell`, then a gravity pass.
    void burstWithPowerUp(GObject* object, platform::Vec2 cell);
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

    // Gravity steps (engine/GravityPass.cpp, engine/GravitySteps.cpp).
    // The fills of a cell an object left: shiftBottomControl by way 0, then ways 1 to 3.
    void fillLeftCell(int column, int row);
    // Whether shiftTopControl may slide `object` by `direction`: it rises, stands still and the
    // cell up beside it lies in the window, empty. Mostly it does not.
    bool slideCellFree(const GObject* object, int direction) const;
};
