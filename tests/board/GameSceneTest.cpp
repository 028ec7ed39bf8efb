#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "platform/system/FileUtils.h"
#include "tests/board/BoardTestSupport.h"
#include "tests/board/LevelTestSupport.h"

using namespace kelvara::test;

namespace {

// Keeps every hand-over as a value, so a test can count the calls as well as compare their
// contents. The scene only gets a pointer to it, so it has to exist before the hand-over falls
// due.
struct RecordingBanner : GameStartBanner {
    struct Call {
        std::vector<int> kinds, goals;
        int levelType, targetPoints, counterValue;
    };
    void setFirstValue(const std::vector<int>& kinds, const std::vector<int>& goals, int levelType, int targetPoints,
                       int counterValue) override {
        values.push_back({kinds, goals, levelType, targetPoints, counterValue});
    }
    // Folds both arguments into one flag: true needs a null origin and the lock together, so one
    // expected value checks both.
    void showPopup(Node* from, bool lock) override { shows.push_back(from == nullptr && lock); }
    std::vector<Call> values;
    std::vector<bool> shows;  // each: opened from the scene, behind the dimmer
};

// Each override notes a word and leaves the board alone, so any change to the objects during a
// test comes from the scene itself. The tests count these words to see which branch the move check
// took.
struct ScriptedEngine : MoveEngine {
    void globalMoveControl(GameScene& scene) override {
        calls.push_back("search");
        // Only the length of the list is set, which is what steers the move check here: 0 leads to
        // a shuffle or a loss, 2 to the branch where moves exist.
        scene.moveList.resize(size_t(movesFound));
    }
    void gravityStart(GameScene&) override { calls.push_back("gravity"); }
    void setSelectObjectBack(GameScene&) override { calls.push_back("hint"); }
    void playAutomaticMove(GameScene&) override { calls.push_back("auto"); }
    void loseForWantOfMoves(GameScene&) override { calls.push_back("lose"); }
    int count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
    int movesFound = 0;
    std::vector<std::string> calls;
};

class GameSceneTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // Saved after the base set-up and put back before the base tear-down, because playFile
        // replaces the paths of a shared instance and later tests would otherwise inherit them.
        previousPaths_ = FileUtils::getInstance().getSearchPaths();
    }
    void TearDown() override {
        FileUtils::getInstance().setSearchPaths(previousPaths_);
        BoardFixture::TearDown();
    }
    // Plays level file `name` found through `folder` (mode 0).
    GameScene* playFile(const std::string& folder, int number) {
        FileUtils::getInstance().setSearchPaths({folder});
        app->selectedLevel = number;
        app->levelFileName = "level" + std::to_string(number) + ".fml";
        app->playMode = 0;
        return showGame();
    }
    // Walks the board's own columns instead of asking for cells by index, so a level that was
    // refused and has no columns simply counts 0.
    static int objectCount(const GameScene& g) {
        int n = 0;
        for (const auto& column : g.board)
            for (const auto& o : column) n += o != nullptr;
        return n;
    }

private:
    std::vector<std::string> previousPaths_;
};

// The dots are filled while the board is built, so a level made from this picture ends up with 64
// objects unless a test changes a row.
BoardPicture eightByEight() {
    BoardPicture p = boardPicture();
    p.rows.assign(8, "........");
    return p;
}

}  // namespace

// Each starter level builds a full board; the window starts where the level says, and exactly
// the objects of the window widened by one cell show.
TEST_F(GameSceneTest, EveryStarterLevelBuildsAFullBoardAtItsStartingWindow) {
    for (int n = 1; n <= kStarterLevels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        // The same level is parsed separately here, as the reference the built scene is compared
        // with.
        auto level = loadLevel(starterLevelText(n));
        GameScene* g = playFile(std::string(KELVARA_SOURCE_DIR) + "/content/", n);
        ASSERT_NE(g, nullptr);
        EXPECT_FALSE(g->tampered);
        EXPECT_EQ(g->refusedReason, "");
        ASSERT_EQ(g->columns, int(level->totx));
        ASSERT_EQ(g->rows, int(level->toty));
        EXPECT_EQ(objectCount(*g), g->columns * g->rows) << "no cell without object";

        // The start point gives the window's left column and its lower row bound. The window moves
        // there and keeps its size, which is why the two differences below must match those of the
        // level. Rows grow downwards and gcmaxy is exclusive, so the lowest row shown is gcmaxy -
        // 1.
        EXPECT_EQ(g->gcminx, level->spointx);
        EXPECT_EQ(g->gcmaxy, level->spointy);
        EXPECT_EQ(g->gcmaxx - g->gcminx, level->gcmaxx - level->gcminx);
        EXPECT_EQ(g->gcmaxy - g->gcminy, level->gcmaxy - level->gcminy);
        // The board node puts the window's lower-left corner at the clipping node's origin.
        const Vec2 corner = g->boardNode->getPosition() + g->getBalloonPos(g->gcminx, g->gcmaxy - 1);
        EXPECT_EQ(corner, Vec2(0, 0));
        EXPECT_EQ(g->gameBack->getPosition(), g->boardNode->getPosition() - Vec2(40, 40));

        // The widening stops at the board's edge. With a window from 0 to 8 on ten columns, x0
        // stays 0 and x1 becomes 9, so columns 0 to 8 show.
        const int x0 = std::max(0, int(g->gcminx) - 1), x1 = std::min(g->columns, int(g->gcmaxx) + 1);
        const int y0 = std::max(0, int(g->gcminy) - 1), y1 = std::min(g->rows, int(g->gcmaxy) + 1);
        for (int x = 0; x < g->columns; ++x)
            for (int y = 0; y < g->rows; ++y) {
                GObject* o = g->getObject(x, y);
                ASSERT_NE(o, nullptr);
                EXPECT_EQ(o->posX, x);
                EXPECT_EQ(o->posY, y);
                EXPECT_EQ(o->isVisible(), x >= x0 && x < x1 && y >= y0 && y < y1) << x << "," << y;
                EXPECT_EQ(o->isLock(), level->ex1[size_t(x)][size_t(y)] > 0);
                EXPECT_EQ(o->isLockKey(), level->ex2[size_t(x)][size_t(y)]);
            }
        // One step over each edge, and one over the far corner, must give null and not read
        // outside the board.
        for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {g->columns, 0}, {0, g->rows}, {g->columns, g->rows}})
            EXPECT_EQ(g->getObject(x, y), nullptr) << "off the board: " << x << "," << y;
        Node* endLine = g->boardNode->getChildByTag(GameScene::kTagEndLine);
        ASSERT_NE(endLine, nullptr);
        // The end line shows only for level types 0 and 1.
        EXPECT_EQ(endLine->isVisible(), level->leveltype <= 1);
    }
}

TEST_F(GameSceneTest, ExtrasBoughtGoIntoTheBudgetOfTheirCounter) {
    struct Case {
        int countertype, maxpoint;
        int counter, extraStepLeft, extraTimeLeft;
    };
    // Every case starts from a budget of 20: 20 + 2 moves gives 22 and 20 + 7 seconds gives 27. In
    // the last one maxpoint 0 refuses the level, so the counter stays at 20 and both extras remain
    // stored.
    const Case cases[] = {
        {0, 1000, 22, 0, 7},   // moves: the two extra moves go in, the seconds stay stored
        {1, 1000, 27, 2, 0},   // seconds
        {0, 0, 20, 2, 7},      // a refused level takes nothing
    };
    for (const Case& c : cases) {
        // Set again for each case, because building a level uses up the extra that matches its
        // counter.
        app->user.extraStep = 2;
        app->user.extraTime = 7;
        BoardPicture p = eightByEight();
        p.gcnt = 20;
        p.countertype = c.countertype;
        p.maxpoint = c.maxpoint;
        GameScene* g = playText(levelText(p));
        EXPECT_EQ(g->gameCounter, c.counter) << c.countertype;
        EXPECT_EQ(g->startCounter, c.counter) << c.countertype;
        EXPECT_EQ(app->user.extraStep, c.extraStepLeft) << c.countertype;
        EXPECT_EQ(app->user.extraTime, c.extraTimeLeft) << c.countertype;
    }
}

// A tampered level is built and left 3 s after it shows; a level that cannot be played is not
// built, says why, and is left the same way.
TEST_F(GameSceneTest, TamperedAndUnplayableLevelsAreLeftAfterThreeSeconds) {
    std::string tampered = starterLevelText(1);
    // The 9 is the length of the text searched for. Only the budget changes, and the file keeps
    // its length. If the level no longer held this text, replace would throw and the test would
    // stop here instead of running on an unchanged file.
    tampered.replace(tampered.find("\"gcnt\":30"), 9, "\"gcnt\":99");
    std::ofstream(harness->dataFolder() + "level1.fml") << tampered;

    BoardPicture noMaxpoint = eightByEight(), emptyCell = eightByEight(), unknown = eightByEight(), oneColour = boardPicture();
    noMaxpoint.maxpoint = 0;
    // The X stands at column 3 of row 3 and stays empty, hence cell (3, 3) in the expected reason.
    emptyCell.rows[3] = "...X....";
    unknown.rows[0] = "?.......";
    // One row of three cells with 4 as the only value in both pools: the first two cells take it,
    // a third would complete a line, so nothing fits cell (2, 0).
    oneColour.rows = {"..."};
    oneColour.genp = oneColour.botp = {{4, 1}};
    struct Case {
        const char* what;
        std::string text;  // "" for the tampered file
        const char* reason;
    };
    const Case cases[] = {
        {"tampered", "", ""},
        {"maxpoint 0", levelText(noMaxpoint), "\"maxpoint\" is 0"},
        {"empty after filling", levelText(emptyCell), "cell (3, 3) is left without object after filling"},
        {"unknown kind", levelText(unknown), "cell (0, 0) holds kind 145"},
        {"pool cannot avoid a line", levelText(oneColour), "no value the general table gives fits cell (2, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty text selects the tampered file and also serves as the expected value of the
        // tampered flag below.
        GameScene* g = c.text.empty() ? playFile(harness->dataFolder(), 1) : playText(c.text);
        EXPECT_EQ(g->tampered, c.text.empty());
        EXPECT_NE(g->refusedReason.find(c.reason), std::string::npos) << g->refusedReason;
        if (c.text.empty()) {
            // The changed level still gets its full 8 × 8 board; only a refused one stays without
            // objects.
            EXPECT_EQ(objectCount(*g), 64);
        } else {
            EXPECT_EQ(objectCount(*g), 0);
            EXPECT_EQ(g->getObject(0, 0), nullptr) << "no board is left to read";
            EXPECT_EQ(log.find(LogLevel::Error, {"cannot be played", c.reason}).size(), 1u);
        }
        // The delay counts from the moment the scene shows, and part of it has passed once the
        // level is playing, so the change comes between 2.8 and 2.9 further seconds.
        harness->advance(2.8);
        EXPECT_EQ(app->sceneKind, kGameScene);
        harness->advance(0.1);
        EXPECT_EQ(app->sceneKind, kLevelScene);
        EXPECT_NE(harness->find<ProbeLayer>({0}), nullptr) << "through the loading scene";
    }
}

// A level file above the cap is not read at all: the scene takes it as a missing file.
TEST_F(GameSceneTest, LevelFileAboveTheCapIsRefusedUnread) {
    // The level text itself is good and only blanks follow it, so its size is the one reason to
    // refuse the file. It exceeds the cap by exactly the length of the level text.
    std::ofstream(harness->dataFolder() + "level1.fml") << starterLevelText(1) << std::string(GameLevel::kMaxFileBytes, ' ');
    GameScene* g = playFile(harness->dataFolder(), 1);
    EXPECT_EQ(log.find(LogLevel::Error, {"level1.fml", std::to_string(GameLevel::kMaxFileBytes)}).size(), 1u);
    // A file taken as missing sets the same flag as a changed one, but here no board is built.
    EXPECT_TRUE(g->tampered);
    EXPECT_EQ(objectCount(*g), 0);
}

TEST_F(GameSceneTest, StartBannerGetsTheGoalsAndBudget035SecondsAfterTheBoardIsBuilt) {
    BoardPicture p = eightByEight();
    p.rows[7] = "...T....";
    p.leveltype = 1;
    p.gcnt = 25;
    p.extra = {{"tcount", "1"}, {"targetpoint", "0"}};
    p.collect = {{2, 15}};
    app->playMode = 1;
    // In mode 1 the level comes from this text and not from a file. The scene is created by hand
    // because the banner has to be in place before the scene shows and its clock starts.
    app->testLevelText = levelText(p);
    RefPtr<Scene> scene = GameScene::createScene();
    auto* g = scene->getChildByTag<GameScene>(0);
    RecordingBanner banner;
    g->startPopup = &banner;
    harness->show(scene);
    harness->advance(0.34);
    EXPECT_TRUE(banner.values.empty());
    harness->advance(0.01);
    ASSERT_EQ(banner.values.size(), 1u);
    // The two lists run in parallel: kind 101 goes with the 1 from "tcount", and colour 2 with the
    // 15 to collect. The target goal comes first.
    EXPECT_EQ(banner.values[0].kinds, (std::vector<int>{101, 2}));
    EXPECT_EQ(banner.values[0].goals, (std::vector<int>{1, 15}));
    EXPECT_EQ(banner.values[0].levelType, 1);
    EXPECT_EQ(banner.values[0].targetPoints, 0);
    EXPECT_EQ(banner.values[0].counterValue, 25);
    EXPECT_EQ(banner.shows, std::vector<bool>{true});

    // A retry builds the board again and hands over again.
    g->initObjects();
    harness->advance(0.35);
    EXPECT_EQ(banner.values.size(), 2u);
}

TEST_F(GameSceneTest, MoveCheckShufflesElevenTimesThenLosesAndShowsTheHintWhenMovesExist) {
    BoardPicture p = eightByEight();
    p.rows[2] = "..T.....";
    GameScene* g = playText(levelText(p));
    // Kept so that it can be put back at the end of the test: the scripted engine is a local
    // object, and the scene must not be left pointing at it.
    MoveEngine* installed = g->moveEngine;
    ASSERT_NE(installed, nullptr) << "every game scene has the move engine";
    ScriptedEngine engine;
    g->moveEngine = &engine;
    GObject* target = g->getObject(2, 2);
    // Holding the object pointers shows whether a shuffle rearranges the existing objects or
    // replaces them with new ones.
    std::set<GObject*> before;
    for (auto& column : g->board)
        for (auto& o : column) before.insert(o.get());
    // The engine reports no moves yet, so every check shuffles. The gravity pass falls between
    // 0.59 and 0.61 s later, so just before it round n has seen n - 1 passes.
    for (int shuffle = 1; shuffle <= GameScene::kMaxShuffles; ++shuffle) {
        g->validPlayGame();
        EXPECT_EQ(g->shuffleCount, shuffle);
        harness->advance(0.59);
        EXPECT_EQ(engine.count("gravity"), shuffle - 1);
        harness->advance(0.02);
        EXPECT_EQ(engine.count("gravity"), shuffle) << "a gravity pass 0.6 s after the shuffle";
    }
    std::set<GObject*> after;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            GObject* o = g->getObject(x, y);
            after.insert(o);
            // A shuffle has to update three things together: the board's cell, the object's own
            // cell and its place on screen. If one lagged behind, the object would be drawn or
            // looked up in the wrong cell.
            EXPECT_EQ(o->getPos(), Vec2(float(x), float(y)));
            EXPECT_EQ(o->getPosition(), g->getBalloonPos(float(x), float(y)));
        }
    EXPECT_EQ(after, before) << "the same objects, shuffled";
    EXPECT_EQ(g->getObject(2, 2), target) << "targets stay";

    // With the shuffles used up, the next check loses. It neither raises the count nor schedules
    // another gravity pass, which the full second of waiting confirms.
    g->validPlayGame();
    EXPECT_EQ(engine.count("lose"), 1);
    EXPECT_EQ(g->shuffleCount, GameScene::kMaxShuffles);
    harness->advance(1);
    EXPECT_EQ(engine.count("gravity"), GameScene::kMaxShuffles);

    // Once moves exist, the check opens the board to touch and sets the shuffle count back to 0,
    // so a later shortage has all its shuffles again.
    engine.movesFound = 2;
    g->validPlayGame();
    EXPECT_TRUE(g->canTouch);
    EXPECT_TRUE(g->movesAvailable);
    EXPECT_EQ(g->shuffleCount, 0);
    EXPECT_EQ(g->moveList.size(), 2u);
    // The hint is due 3 s after a check. The second check comes at 2.9 s, so 5.8 s after the first
    // there is still no hint; 0.2 s later, 3.1 s after the second, exactly one appears.
    harness->advance(2.9);
    g->validPlayGame();  // a new check cancels the pending hint
    harness->advance(2.9);
    EXPECT_EQ(engine.count("hint"), 0);
    harness->advance(0.2);
    EXPECT_EQ(engine.count("hint"), 1);
    EXPECT_EQ(engine.count("auto"), 0) << "the automatic player moves only in the balancing run";
    g->moveEngine = installed;
}

TEST_F(GameSceneTest, LockLayerFadesInAboveTheSceneAndBackBelowIt) {
    GameScene* g = playText(levelText(eightByEight()));
    ASSERT_NE(g->lockLayer, nullptr);
    EXPECT_EQ(g->lockLayer->getLocalZOrder(), BaseLayer::kLockHiddenZ);
    EXPECT_EQ(g->lockLayer->getOpacity(), 0);
    g->showLockLayer();
    // The layer rises at once, before its fade has run, whereas closing keeps it on top until the
    // fade is over. Lowering it earlier would hide the rest of the fade behind the scene.
    EXPECT_EQ(g->lockLayer->getLocalZOrder(), BaseLayer::kLockShownZ);
    harness->advance(0.3);
    EXPECT_EQ(g->lockLayer->getOpacity(), BaseLayer::kLockShownOpacity);
    g->closeLockLayer();
    harness->advance(0.29);
    EXPECT_EQ(g->lockLayer->getLocalZOrder(), BaseLayer::kLockShownZ);
    harness->advance(0.02);
    EXPECT_EQ(g->lockLayer->getOpacity(), 0);
    EXPECT_EQ(g->lockLayer->getLocalZOrder(), BaseLayer::kLockHiddenZ);
}

// Entering unconnected starts a sync at once; a failed sync is tried again 30 s later; a
// successful one starts the message poll every 30 s.
TEST_F(GameSceneTest, TheSceneStartsTheSyncRetriesItAndPollsMessages) {
    ScriptedTransport& service = harness->transport();
    // Both helpers count calls since the test began, so the expected numbers below are running
    // totals.
    auto syncs = [&] { return service.callsTo("config.php").size(); };
    auto polls = [&] { return service.callsTo("getmessages.php").size(); };
    GameScene* g = playText(levelText(eightByEight()));
    EXPECT_EQ(syncs(), 1u);
    // No responder is set yet, so the first sync fails. The retry falls between 29.9 and 30.1 s
    // after it.
    harness->advance(29.9);
    EXPECT_EQ(syncs(), 1u);
    harness->advance(0.2);
    EXPECT_EQ(syncs(), 2u);

    // The service answers from now on: the next attempt connects and the poll follows.
    service.setResponder([](const HttpCall& c) {
        // One responder serves the whole exchange: the configuration call gets a host, and every
        // other call gets a player id.
        return ScriptedTransport::ok(c.url.ends_with("config.php") ? R"({"host":"http://s/"})" : R"({"fuid":"G-1"})");
    });
    harness->advance(31);
    EXPECT_TRUE(app->isConnected);
    EXPECT_NE(g->getActionByTag(BaseLayer::kMessagePollTag), nullptr);
    // The first poll comes a full interval after connecting and not at once, so 30 s give one poll
    // and 60 s give two.
    harness->advance(30);
    EXPECT_EQ(polls(), 1u);
    harness->advance(30);
    EXPECT_EQ(polls(), 2u);
    // Two failed attempts and the successful one: once connected, the scene stops retrying.
    EXPECT_EQ(syncs(), 3u);
}
