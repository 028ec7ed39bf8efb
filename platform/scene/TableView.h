#pragma once
// A scrolling list of cells along one axis, cut to its view rectangle. A data source tells how many
// cells there are, how large each is, and builds each one; a delegate hears taps on cells and every
// change of the offset. Only the cells that show are alive; cells scrolled out wait in a queue for
// the data source to reuse. Dragging, inertia, the bounce at the ends and animated offsets are driven
// by touches and the director's clock, so a headless run gives the same offsets for the same input.
#include <deque>
#include <map>
#include <vector>

#include "platform/input/Touch.h"
#include "platform/scene/ClippingRectangleNode.h"
#include "platform/scene/ScrollMotion.h"
#include "platform/scene/TableViewCell.h"

namespace platform {

class TableView;

enum class TableViewDirection { Horizontal, Vertical };

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
    // The size of cell `index`; its extent along the axis decides where the next cell starts.
    virtual Size tableCellSizeForIndex(TableView* table, int index) = 0;
    // The cell to show `index`: a new one, or one from dequeueCell() filled again.
    virtual RefPtr<TableViewCell> tableCellAtIndex(TableView* table, int index) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    // A touch that began and ended on `cell` without dragging the list.
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    // The offset has changed (a drag, inertia, a bounce, a set offset, a reload that moved it).
    // The delegate may set the offset again from here.
    virtual void scrollViewDidScroll(TableView*) {}
};

class TableView : public ClippingRectangleNode {
public:
    using Direction = TableViewDirection;

    // A touch that moves less than this (in the table's units) from where it began is a tap.
    static constexpr float kTapSlop = 10;

    // A vertical table showing `viewSize`; it asks `dataSource` (not owned) for cells at reloadData().
    static RefPtr<TableView> create(TableViewDataSource* dataSource, Size viewSize);
    TableView();

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Not owned; nullptr hears nothing.
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    TableViewDelegate* getDelegate() const { return delegate_; }

    // Horizontal lists run from the left, vertical ones from the top. A change takes effect at the
    // next reloadData(), which then shows the start of the list.
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }

    // The visible rectangle (0, 0, size) of the table's own space; also its content size.
    void setViewSize(Size size);
    Size getViewSize() const { return getContentSize(); }
    void setContentSize(Size size) override { setViewSize(size); }

    // Asks the data source again for the count, the sizes and the shown cells. The offset is kept,
    // clamped to the new range unless a finger or a motion is moving it (they bring it back in);
    // a list that showed its start, or that was never loaded, shows its start.
    void reloadData();
    // reloadData() that leaves the content where it was, also for a list showing its start (a
    // picture arriving for one row must not move the list under the finger's eyes).
    void reloadDataKeepingOffset();
    // The number of cells at the last reload.
    int numberOfCells() const { return count_; }

    // Where the content's lower-left corner lies in the view; the other axis is always 0. A
    // horizontal list shows its first cell at offset 0 and scrolls on towards negative offsets; a
    // vertical list shows its first cell at the top at getMinOffset() and its last cell at the
    // bottom at offset 0.
    Vec2 getContentOffset() const;
    // Moves the content to `offset`, clamped to the range, and stops inertia, bounce and any earlier
    // animated move. Animated, the content eases there over ScrollMotion::kEasedMoveSeconds.
    void setContentOffset(Vec2 offset, bool animated = false);
    // The range of offsets the content rests in.
    Vec2 getMinOffset() const;
    Vec2 getMaxOffset() const;
    // True while the content moves by itself (inertia, bounce, an animated move).
    bool isMoving() const { return motion_.isMoving(); }
    // True while a finger holds the list.
    bool isDragging() const { return touchId_ != kNoTouch; }

    // A cell scrolled out of view, for the data source to fill again; nullptr when none waits.
    RefPtr<TableViewCell> dequeueCell();
    // The live cell showing `index`, or nullptr when that cell is not in view. A shown cell sits in
    // its slot with anchor (0, 0) and the slot's size, at the z-order the data source gave it.
    TableViewCell* cellAtIndex(int index) const;

    void onEnter() override;
    // The listener's callbacks: a touch inside the view is claimed and swallowed; one that moves
    // no further than kTapSlop taps the cell under it; a drag scrolls, and letting go hands the
    // finger's speed to inertia.
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

private:
    static constexpr int kNoTouch = -1;
    static constexpr int kMotionActionTag = 0x7AB1E;

    float along(Vec2 v) const { return direction_ == Direction::Horizontal ? v.x : v.y; }
    Vec2 offsetAlong(float a) const { return direction_ == Direction::Horizontal ? Vec2(a, 0) : Vec2(0, a); }
    float viewLength() const;
    float totalLength() const;
    ScrollRange range() const;
    float startOffset() const;
    bool showsStart() const;
    float keptOffset(bool atStart) const;

    // Brings the live cells in line with the data and the offset, then tells the delegate if the
    // offset differs from `before`.
    void settleCells(Vec2 before, bool reload);
    // Calls that arrive from the data source's callbacks while it works are deferred until the
    // pass is done.
    void refresh(bool reload);
    void readData();
    void resizeContainer();
    bool isInView(int index) const;
    void placeVisibleCells();
    void adopt(RefPtr<TableViewCell> cell, int index);
    void enqueue(TableViewCell* cell);
    Rect slotRect(int index) const;

    void moveContent(float offset);
    void dragTo(Vec2 local);
    void letGo(float velocity);
    void startTicking();
    void stopMotion();
    void onMotionTick();
    TableViewCell* cellUnder(Vec2 local) const;
    double timeline() const;

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    Direction direction_ = Direction::Vertical;
    RefPtr<Node> container_;

    int count_ = 0;
    std::vector<Size> sizes_;
    std::vector<float> starts_;  // distance of each cell from the start of the list; one more at the end
    std::map<int, RefPtr<TableViewCell>> live_;
    std::deque<RefPtr<TableViewCell>> queue_;
    bool loaded_ = false;
    bool directionChanged_ = false;
    bool refreshing_ = false, refreshAgain_ = false, reloadPending_ = false;

    ScrollMotion motion_;
    VelocityTracker tracker_;
    int touchId_ = kNoTouch;
    Vec2 touchStart_, touchLast_;
    bool tapping_ = false;
    bool listening_ = false;
};

}  // namespace platform
