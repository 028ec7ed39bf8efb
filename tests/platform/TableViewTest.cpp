#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/TableView.h"
#include "tests/support/Harness.h"

using namespace platform;
using kelvara::test::Harness;

namespace {

constexpr Size kView{200, 100};
constexpr Vec2 kOrigin{40, 60};

// Counts the cells alive, to see which ones the table lets go.
class CountedCell : public TableViewCell {
public:
    static inline int alive = 0;
    CountedCell() { ++alive; }
    ~CountedCell() override { --alive; }
};

// Cells 60 across or 40 down, as wide or high as the view; reuses queued cells unless told not to, and records what the table asks and tells.
struct List : TableViewDataSource, TableViewDelegate {
    int count = 20;
    bool reuse = true;
    int built = 0;
    std::vector<int> asked;
    std::vector<int> touched;
    int scrolls = 0;
    std::function<void(TableView*)> onScroll;
    std::function<void(TableView*)> onTouched;
    std::function<void(TableView*)> onCell;

    int numberOfCellsInTableView(TableView*) override { return count; }
    Size tableCellSizeForIndex(TableView* table, int) override {
        return table->getDirection() == TableViewDirection::Horizontal ? Size(60, kView.height) : Size(kView.width, 40);
    }
    RefPtr<TableViewCell> tableCellAtIndex(TableView* table, int index) override {
        asked.push_back(index);
        if (onCell) onCell(table);
        RefPtr<TableViewCell> cell = reuse ? table->dequeueCell() : nullptr;
        if (!cell) {
            cell = makeRef<CountedCell>();
            ++built;
        }
        return cell;
    }
    void tableCellTouched(TableView* table, TableViewCell* cell) override {
        touched.push_back(cell->getIndex());
        if (onTouched) onTouched(table);
    }
    void scrollViewDidScroll(TableView* table) override {
        ++scrolls;
        if (onScroll) onScroll(table);
    }
};

// A table of 20 cells in a 200 × 100 view at (40, 60) on a shown scene, measured along its axis:
// 60 units a cell across, 40 down.
struct Rig {
    List list;
    Harness h;
    TableViewDirection direction;
    RefPtr<TableView> table;
    int nextTouch = 1000;

    explicit Rig(TableViewDirection d) : direction(d) {
        RefPtr<Scene> scene = Scene::create();
        h.show(scene);
        table = TableView::create(&list, kView);
        table->setDirection(d);
        table->setDelegate(&list);
        table->setPosition(kOrigin);
        scene->addChild(table);
        table->reloadData();
    }

    bool horizontal() const { return direction == TableViewDirection::Horizontal; }
    float cellLength() const { return horizontal() ? 60 : 40; }
    float viewLength() const { return horizontal() ? kView.width : kView.height; }
    // The finger's move that scrolls `d` towards the end of the list.
    Vec2 forward(float d) const { return horizontal() ? Vec2(-d, 0) : Vec2(0, d); }
    // How far the list is scrolled from its start, and the most it can be.
    float scrolled() const {
        Vec2 o = table->getContentOffset();
        return horizontal() ? -o.x : o.y - table->getMinOffset().y;
    }
    float end() const {
        return horizontal() ? -table->getMinOffset().x : table->getMaxOffset().y - table->getMinOffset().y;
    }
    Vec2 offsetScrolledBy(float d) const { return horizontal() ? Vec2(-d, 0) : Vec2(0, table->getMinOffset().y + d); }
    void scrollTo(float d) { table->setContentOffset(offsetScrolledBy(d)); }
    // The window point at `along` units into the view from its start, across its middle.
    Vec2 inView(float along) const {
        return horizontal() ? Vec2(kOrigin.x + along, kOrigin.y + kView.height / 2)
                            : Vec2(kOrigin.x + kView.width / 2, kOrigin.y + kView.height - along);
    }
    Vec2 centre() const { return inView(viewLength() / 2); }
    std::vector<int> liveIndices() const {
        std::vector<int> live;
        for (int i = 0; i < table->numberOfCells(); ++i)
            if (table->cellAtIndex(i)) live.push_back(i);
        return live;
    }
    // A finger moving by `move` over `seconds` in `moves` even steps, then lifting.
    void flick(Vec2 from, Vec2 move, double seconds, int moves = 6) {
        int id = ++nextTouch;
        h.director().touchBegan(id, from);
        for (int k = 1; k <= moves; ++k) {
            h.advance(seconds / moves);
            h.director().touchMoved(id, from + move * (float(k) / float(moves)));
        }
        h.director().touchEnded(id, from + move);
    }
};

void advanceInSteps(Harness& h, double seconds, double step) {
    for (double left = seconds; left > 1e-12; left -= step) h.advance(std::min(step, left));
}

std::string directionName(const ::testing::TestParamInfo<TableViewDirection>& info) {
    return info.param == TableViewDirection::Horizontal ? "Horizontal" : "Vertical";
}

class TableViewTest : public ::testing::TestWithParam<TableViewDirection> {
protected:
    Rig rig{GetParam()};
    TableView& table = *rig.table;
    List& list = rig.list;
};

// Each case builds its own rigs, one after another.
class TableViewClockTest : public ::testing::TestWithParam<TableViewDirection> {};

}  // namespace

// The scrolled distance every quarter second after a flick: the same for every step size.
TEST_P(TableViewClockTest, FlickCoastsOrBouncesToTheSameOffsetsWhateverTheClockStep) {
    auto trace = [&](float startAt, double step) {
        Rig rig(GetParam());
        rig.scrollTo(startAt);
        rig.flick(rig.centre(), rig.forward(120), 0.1);
        std::vector<float> out;
        for (int k = 0; k < 16; ++k) {
            advanceInSteps(rig.h, 0.25, step);
            out.push_back(rig.scrolled());
        }
        EXPECT_FALSE(rig.table->isMoving());
        return out;
    };
    float end = Rig(GetParam()).end();

    // From the start the list coasts on after the finger lets go, slower and slower, and rests.
    std::vector<float> coast = trace(0, 1.0 / 60);
    EXPECT_GT(coast.front(), 120 + 60);
    for (size_t k = 1; k < coast.size(); ++k) {
        EXPECT_GE(coast[k], coast[k - 1]);
        if (k >= 2) {
            EXPECT_LE(coast[k] - coast[k - 1], coast[k - 1] - coast[k - 2]) << k;
        }
    }
    EXPECT_LT(coast.back(), end);
    EXPECT_EQ(coast[coast.size() - 1], coast[coast.size() - 2]);

    // Near the end it runs past the end, comes back and rests exactly on it.
    std::vector<float> bounce = trace(end - 300, 1.0 / 60);
    EXPECT_GT(*std::max_element(bounce.begin(), bounce.end()), end);
    EXPECT_EQ(bounce.back(), end);

    for (double step : {0.01, 0.05, 0.037, 0.25, 1.0}) {
        EXPECT_EQ(trace(0, step), coast) << "step " << step;
        EXPECT_EQ(trace(end - 300, step), bounce) << "step " << step;
    }
}

TEST_P(TableViewTest, PulledPastAnEndTheListFollowsAtHalfRateAndSpringsBack) {
    rig.h.drag(rig.centre(), rig.centre() - rig.forward(60));
    EXPECT_EQ(rig.scrolled(), -30);
    EXPECT_TRUE(table.isMoving());
    rig.h.advance(1);
    EXPECT_EQ(rig.scrolled(), 0);
    EXPECT_FALSE(table.isMoving());

    rig.scrollTo(rig.end());
    rig.h.drag(rig.centre(), rig.centre() + rig.forward(60));
    EXPECT_EQ(rig.scrolled(), rig.end() + 30);
    rig.h.advance(1);
    EXPECT_EQ(rig.scrolled(), rig.end());

    // A drag that takes no time leaves no speed behind.
    rig.scrollTo(100);
    rig.h.drag(rig.centre(), rig.centre() + rig.forward(50));
    EXPECT_EQ(rig.scrolled(), 150);
    EXPECT_FALSE(table.isMoving());
}

TEST_P(TableViewTest, OnlyShownCellsLiveAndACellScrolledOutIsReused) {
    std::vector<int> first = rig.horizontal() ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{0, 1, 2};
    EXPECT_EQ(rig.liveIndices(), first);
    TableViewCell* top = table.cellAtIndex(0);
    int built = list.built;

    // One and a half cells on in one move: cell 0 leaves, one new index comes in and gets its node.
    rig.h.drag(rig.centre(), rig.centre() + rig.forward(1.5f * rig.cellLength()), 1);
    std::vector<int> now = rig.horizontal() ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{1, 2, 3};
    EXPECT_EQ(rig.liveIndices(), now);
    EXPECT_EQ(table.cellAtIndex(now.back()), top);
    EXPECT_EQ(top->getIndex(), now.back());
    EXPECT_EQ(list.built, built);
    EXPECT_EQ(top->getParent(), table.getChildren().front().get());
}

TEST_P(TableViewTest, CellsBuiltAfreshEveryTimeDoNotPileUp) {
    list.reuse = false;
    for (float d = 0; d <= rig.end(); d += 10) {
        rig.scrollTo(d);
        EXPECT_LE(CountedCell::alive, 2 * int(rig.liveIndices().size())) << "at " << d;
    }
}

TEST_P(TableViewTest, ReloadKeepsTheOffsetAndClampsItIntoAShorterList) {
    rig.scrollTo(5 * rig.cellLength());
    Vec2 before = table.getContentOffset();
    int scrolls = list.scrolls;

    list.count = 30;
    list.asked.clear();
    table.reloadData();
    EXPECT_EQ(table.getContentOffset(), before);
    EXPECT_EQ(list.scrolls, scrolls);
    // A vertical list is laid out from the top, so the same offset now shows later rows.
    std::vector<int> shown = rig.horizontal() ? std::vector<int>{5, 6, 7, 8} : std::vector<int>{15, 16, 17};
    EXPECT_EQ(rig.liveIndices(), shown);
    EXPECT_EQ(list.asked, shown);

    list.count = 6;
    table.reloadData();
    EXPECT_EQ(table.getContentOffset(), rig.horizontal() ? Vec2(-160, 0) : Vec2(0, -140));
    EXPECT_EQ(list.scrolls, scrolls + 1);

    // A list showing its start keeps showing it as it grows.
    rig.scrollTo(0);
    list.count = 30;
    table.reloadData();
    EXPECT_EQ(rig.scrolled(), 0);
    EXPECT_EQ(rig.liveIndices().front(), 0);
}

// A list that changes while the table builds its cells: the change waits until the pass is done.
TEST_P(TableViewTest, AReloadFromInsideACellCallbackEndsWithTheNewCells) {
    rig.scrollTo(5 * rig.cellLength());
    list.onCell = [&](TableView* t) {
        list.onCell = nullptr;
        list.count = 2;
        t->reloadData();
    };
    list.count = 30;
    table.reloadData();
    EXPECT_EQ(table.numberOfCells(), 2);
    EXPECT_EQ(rig.liveIndices(), (std::vector<int>{0, 1}));
    for (int i : {0, 1}) {
        EXPECT_EQ(table.cellAtIndex(i)->getIndex(), i);
        EXPECT_EQ(table.cellAtIndex(i)->getParent(), table.getChildren().front().get());
    }
    EXPECT_EQ(table.getChildren().front()->getChildrenCount(), 2u);
}

TEST_P(TableViewTest, ATapTouchesTheCellUnderTheFingerADragDoesNot) {
    std::vector<std::string> below;
    RefPtr<Node> ground = Node::create();
    ground->setContentSize(Size(480, 320));
    RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        below.push_back("began");
        return true;
    };
    ground->addTouchListener(listener);
    rig.h.scene()->addChild(ground, -1);
    const float L = rig.cellLength();

    rig.h.tap(rig.inView(1.5f * L));
    // Scrolled by two and a half cells, the view's first units show cell 2.
    rig.scrollTo(2.5f * L);
    rig.h.tap(rig.inView(10));
    // A finger that wobbles a little still taps; one that moves further drags.
    rig.h.drag(rig.inView(L), rig.inView(L) + rig.forward(5), 2);
    rig.h.drag(rig.inView(L), rig.inView(L) + rig.forward(2 * TableView::kTapSlop), 2);
    EXPECT_EQ(list.touched, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(below.empty());

    // Outside the view the touch is left to the nodes below.
    rig.h.tap(kOrigin - Vec2(5, 5));
    EXPECT_EQ(list.touched.size(), 3u);
    EXPECT_EQ(below, (std::vector<std::string>{"began"}));
}

TEST_P(TableViewTest, ATapHandlerMayRemoveTheTable) {
    list.onTouched = [](TableView* t) { t->removeFromParent(); };
    rig.table = nullptr;  // the scene holds the last reference
    rig.h.tap(rig.inView(10));
    rig.h.advance(1);
    EXPECT_EQ(list.touched, (std::vector<int>{0}));
    EXPECT_TRUE(rig.h.scene()->getChildren().empty());
}

TEST_P(TableViewTest, SetOffsetJumpsOrEasesAndStaysInRange) {
    int scrolls = list.scrolls;
    rig.scrollTo(200);
    EXPECT_EQ(rig.scrolled(), 200);
    EXPECT_EQ(list.scrolls, scrolls + 1);

    table.setContentOffset(rig.offsetScrolledBy(400), true);
    EXPECT_EQ(rig.scrolled(), 200);
    rig.h.advance(ScrollMotion::kEasedMoveSeconds / 2);
    // Eased out: past half way at half time.
    EXPECT_GT(rig.scrolled(), 300);
    EXPECT_LT(rig.scrolled(), 400);
    rig.h.advance(ScrollMotion::kEasedMoveSeconds / 2);
    EXPECT_EQ(rig.scrolled(), 400);
    EXPECT_FALSE(table.isMoving());

    rig.scrollTo(1e5f);
    EXPECT_EQ(rig.scrolled(), rig.end());
    table.setContentOffset(rig.offsetScrolledBy(-1e5f), true);
    rig.h.advance(1);
    EXPECT_EQ(rig.scrolled(), 0);

    // A finger stops the move and holds the list where it is.
    table.setContentOffset(rig.offsetScrolledBy(400), true);
    rig.h.advance(0.1);
    float caught = rig.scrolled();
    rig.h.director().touchBegan(7, rig.centre());
    rig.h.advance(1);
    EXPECT_EQ(rig.scrolled(), caught);
    rig.h.director().touchEnded(7, rig.centre());
}

// The level map keeps its list from scrolling past a limit of its own by setting the offset back.
TEST_P(TableViewTest, ADelegateMayHoldTheListAtALimitFromTheScrollCallback) {
    list.onScroll = [&](TableView*) {
        if (rig.scrolled() > 300) rig.scrollTo(300);
    };
    rig.h.drag(rig.centre(), rig.centre() + rig.forward(500));
    EXPECT_EQ(rig.scrolled(), 300);
    rig.scrollTo(200);
    rig.flick(rig.centre(), rig.forward(150), 0.1);
    rig.h.advance(3);
    EXPECT_EQ(rig.scrolled(), 300);
    EXPECT_FALSE(table.isMoving());
}

TEST_P(TableViewTest, AScaledTableScrollsInItsOwnUnits) {
    table.setScale(2);
    rig.h.drag(rig.centre(), rig.centre() + rig.forward(80));
    EXPECT_EQ(rig.scrolled(), 40);
}

INSTANTIATE_TEST_SUITE_P(Directions, TableViewTest,
                         ::testing::Values(TableViewDirection::Horizontal, TableViewDirection::Vertical), directionName);
INSTANTIATE_TEST_SUITE_P(Directions, TableViewClockTest,
                         ::testing::Values(TableViewDirection::Horizontal, TableViewDirection::Vertical), directionName);
