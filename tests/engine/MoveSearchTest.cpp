#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/MatchGrid.h"
#include "tests/board/GoalsTestSupport.h"
#include "tests/engine/EngineTestSupport.h"

using namespace kelvara::test;

class MoveSearchTest : public EngineFixture {};

TEST_F(MoveSearchTest, ListsAMoveFromTheCellWhoseObjectMakesTheLine) {
    play(enginePicture({"1215",
                        "6178",
                        "5687",
                        "7856"}));
    // The 2 of (1, 0) moved down makes nothing, so the pair is listed once, from (1, 1).
    ASSERT_EQ(g->moveList.size(), 1u);
    const MoveObject& m = g->moveList[0];
    EXPECT_EQ(m.fromCell, Vec2(1, 1));
    EXPECT_EQ(m.toCell, Vec2(1, 0));
    EXPECT_EQ(m.moveType, 0);
    EXPECT_EQ(m.cells, (std::vector<Vec2>{{1, 0}, {0, 0}, {2, 0}}));
    harness->advance(2.9);
    EXPECT_EQ(g->boardNode->getChildByTag(900), nullptr);
    harness->advance(0.1);
    ASSERT_NE(g->boardNode->getChildByTag(900), nullptr) << "the hint shows 3 s later";
    EXPECT_EQ(g->boardNode->getChildByTag(900)->getPosition(), g->getBalloonPosCenter(1, 1));
    for (int tag : {901, 902, 903}) EXPECT_NE(g->boardNode->getChildByTag(tag), nullptr) << tag;
    g->removeSelectObjectBack();
    for (int tag = 900; tag <= 909; ++tag) EXPECT_EQ(g->boardNode->getChildByTag(tag), nullptr);
}

TEST_F(MoveSearchTest, ABoardWithoutMovesShufflesAndTheTwelfthEmptySearchEndsTheAttempt) {
    play(enginePicture({"123",
                        "456",
                        "789"}));
    RecordingEndPopups popups;
    g->endBanner = &popups;
    EXPECT_EQ(g->shuffleCount, 1) << "no move: shuffled";
    EXPECT_FALSE(g->canTouch);
    for (int i = 0; i < 10; ++i) harness->advance(0.61);
    EXPECT_EQ(g->shuffleCount, GameScene::kMaxShuffles);
    EXPECT_TRUE(popups.calls.empty()) << "still shuffling";
    harness->advance(0.61);
    EXPECT_EQ(popups.calls, (std::vector<std::string>{"banner fail", "show"})) << "the twelfth empty search ends it";
    harness->advance(5);
    EXPECT_EQ(g->shuffleCount, GameScene::kMaxShuffles) << "no shuffle after the end";
    EXPECT_FALSE(g->canTouch);
    g->endBanner = nullptr;
}

// The searches find lines on the window's match values read once; they must be the lines the
// board gives, cell for cell and in order, on a board as it stands and after any swap, with the
// cells of the grid before kept (as the scene keeps them) and after the window changes its shape.
TEST_F(MoveSearchTest, TheMatchGridGivesTheBoardsLinesBeforeAndAfterEverySwap) {
    // Three clouds of one kind in a row match by value but are no line.
    play(enginePicture({"1121K1",
                        "2CCC13",
                        "11w311",
                        "3T1322",
                        "111c22"}));
    MatchGrid::Storage kept;
    auto expectSame = [&](const std::string& when) {
        std::map<std::pair<int, int>, std::vector<Vec2>> fromGrid;
        MatchGrid(*g, kept).forEachCellInLine([&](int x, int y, const LineRuns& runs) {
            fromGrid[{x, y}] = lineCells(x, y, runs);
        });
        for (int x = int(g->gcminx); x < int(g->gcmaxx); ++x)
            for (int y = int(g->gcminy); y < int(g->gcmaxy); ++y) {
                const auto it = fromGrid.find({x, y});
                ASSERT_EQ(it == fromGrid.end() ? std::vector<Vec2>{} : it->second,
                          g->boomControlPos(Vec2(float(x), float(y))))
                    << when << ", cell " << x << ", " << y;
            }
    };
    expectSame("as built");
    for (int x = 0; x < g->columns; ++x)
        for (int y = 0; y < g->rows; ++y)
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                if (x + dx >= g->columns || y + dy >= g->rows) continue;
                g->setChangeNoAnim(Vec2(float(x), float(y)), Vec2(float(x + dx), float(y + dy)));
                expectSame("swapped " + std::to_string(x) + ", " + std::to_string(y));
                g->setChangeNoAnim(Vec2(float(x), float(y)), Vec2(float(x + dx), float(y + dy)));
            }
    // A narrower, then a lower window: the line at the right edge and the lines of the top row end.
    g->gcmaxx = float(g->columns - 1);
    expectSame("without the last column");
    g->gcminy = 1;
    g->gcmaxx = float(g->columns);
    expectSame("without the first row");
}

namespace {
// The moves of the board as the swaps themselves give them: each swap made on the board, its lines
// read cell by cell with boomControlPos, weighed, and undone.
std::vector<MoveObject> movesSwappingTheBoard(GameScene& g) {
    std::vector<MoveObject> moves;
    const int x0 = int(g.gcminx), x1 = int(g.gcmaxx), y0 = int(g.gcminy), y1 = int(g.gcmaxy);
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y) {
            const GObject* o = g.getObject(x, y);
            if (!o || !o->isChangeableObject() || o->isLock() || o->isLockKey() || o->isLowBalloon() ||
                o->isWeightObject())
                continue;
            for (auto [nx, ny] : {std::pair{x - 1, y}, std::pair{x + 1, y}, std::pair{x, y + 1}, std::pair{x, y - 1}}) {
                if (nx < x0 || nx >= x1 || ny < y0 || ny >= y1) continue;
                const GObject* partner = g.getObject(nx, ny);
                if (!partner || !partner->isChangeableObject()) continue;
                const Vec2 from{float(x), float(y)}, to{float(nx), float(ny)};
                g.setChangeNoAnim(from, to);
                std::vector<Vec2> cells;
                for (Vec2 c : g.boomControlPos(to))
                    if (GameScene::isLocationAdd(cells, c)) cells.push_back(c);
                int vertical = 0, horizontal = 0;
                for (Vec2 c : cells) {
                    vertical += c.x == to.x;
                    horizontal += c.y == to.y;
                }
                const int type = g.getMoveType(vertical, horizontal, o, partner);
                if (type != -1) {
                    MoveObject m;
                    m.cells = cells.empty() ? std::vector<Vec2>{from, to} : cells;
                    m.fromCell = from;
                    m.toCell = to;
                    m.moveType = type;
                    m.simPoint = g.getSimPoint(type, m.cells);
                    moves.push_back(m);
                }
                g.setChangeNoAnim(from, to);
            }
        }
    return moves;
}

// The search lists exactly the moves the swaps make, in their order, with their lines, types and
// weights.
void expectTheMovesOfTheSwaps(GameScene& g) {
    g.moveList.clear();
    g.globalMoveControl();
    const std::vector<MoveObject> expected = movesSwappingTheBoard(g);
    ASSERT_EQ(g.moveList.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const MoveObject &m = g.moveList[i], &e = expected[i];
        EXPECT_EQ(m.fromCell, e.fromCell) << i;
        EXPECT_EQ(m.toCell, e.toCell) << i;
        EXPECT_EQ(m.moveType, e.moveType) << i;
        EXPECT_EQ(m.cells, e.cells) << i;
        EXPECT_EQ(m.simPoint, e.simPoint) << i;
    }
}
}  // namespace

// A board of every kind of cell in a window smaller than the board, a target among the swapped
// objects.
TEST_F(MoveSearchTest, ListsTheMovesTheSwapsThemselvesMakeInTheirOrder) {
    BoardPicture p = enginePicture({"1212312",
                                    "2H1J12V",
                                    "31B1wC3",
                                    "1T2c131",
                                    "2113#22",
                                    "1J12B21",
                                    "1121313"});
    p.legend['H'] = 21;
    p.legend['V'] = 42;
    p.legend['B'] = 61;
    p.legend['J'] = 121;
    // The cased 1 would make a line moved left; it stays.
    p.cases = {"", "", "", "", "", "", "...1.2"};
    p.padlocks = {"", "", "", "", "", "", ".L"};
    p.leveltype = 0;  // the target counts: the weights read the targets
    p.collect = {{161, 1}};
    p.extra = {{"gcminx", "0"}, {"gcmaxx", "6"}, {"gcminy", "1"}, {"gcmaxy", "7"}, {"spointx", "0"},
               {"spointy", "7"}, {"shwx", "6"}, {"shwy", "6"}};
    g = playText(levelText(p));
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->gcmaxx, 6) << "the window leaves out the last column";
    expectTheMovesOfTheSwaps(*g);
    EXPECT_GT(g->moveList.size(), 5u) << "a board with moves of several kinds";
    const bool targetMoves = std::any_of(g->moveList.begin(), g->moveList.end(), [](const MoveObject& m) {
        return m.toCell == Vec2(1, 3) && m.cells.size() > 2;
    });
    EXPECT_TRUE(targetMoves) << "a line made by moving a balloon into the target's cell";
}

// No cloud can be swapped in play; one that could is weighed where its swap leaves it: beside
// the moved balloon's cell (1, 0), no longer beside (0, 0) and (2, 0).
TEST_F(MoveSearchTest, ASwappedCloudIsWeighedWhereTheSwapLeavesIt) {
    g = playText(levelText(enginePicture({"1C11",
                                          "2134",
                                          "3421",
                                          "4213"})));
    ASSERT_NE(g, nullptr);
    g->getObject(1, 0)->changeable = true;
    expectTheMovesOfTheSwaps(*g);
    const auto up = std::find_if(g->moveList.begin(), g->moveList.end(),
                                 [](const MoveObject& m) { return m.fromCell == Vec2(1, 1) && m.toCell == Vec2(1, 0); });
    ASSERT_NE(up, g->moveList.end());
    EXPECT_EQ(up->simPoint,
              g->weights.movePoint4 + 4 * g->weights.movePointObjectNormal + g->weights.movePointObjectAroundCloud);
}
