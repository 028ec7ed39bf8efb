/*
 * Scrolls a list of cells by moving one container node, and keeps cells only for the part in view.
 * Sizes come from the data source and are summed into start positions; changes of offset, view
 * size or data end in settleCells(), which brings the visible cells up to date and then tells the
 * delegate if the offset moved. Cells that leave the view go to a queue for the data source to
 * reuse. Touches drag the container, and after release a repeating tick carries any motion on.
 * Callbacks can call back into the table, so a refresh asked for during another is left to the
 * outer one.
 */
#include "platform/scene/TableView.h"

#include <algorithm>

#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/action/ActionInterval.h"
#include "platform/base/Log.h"
#include "platform/system/Director.h"

namespace platform {

RefPtr<TableView> TableView::create(TableViewDataSource* dataSource, Size viewSize) {
    RefPtr<TableView> table = makeRef<TableView>();
    table->setDataSource(dataSource);
    table->setViewSize(viewSize);
    return table;
}

// The single 0 makes the total length of a list not yet loaded 0.
TableView::TableView() : container_(Node::create()), starts_{0} { addChild(container_); }

void TableView::setDirection(Direction direction) {
    if (direction == direction_) return;
    direction_ = direction;
    // The starts stay summed along the old axis until the next readData(), and the flag makes that
    // load open at the list's start, as the old offset means nothing on the new axis.
    directionChanged_ = true;
}

void TableView::setViewSize(Size size) {
    // Both are read before the size changes, because the start offset of a vertical list depends
    // on the view's height.
    Vec2 before = getContentOffset();
    bool atStart = showsStart();
    ClippingRectangleNode::setContentSize(size);
    setClippingRegion(Rect(0, 0, size.width, size.height));
    resizeContainer();
    container_->setPosition(offsetAlong(keptOffset(atStart)));
    settleCells(before, false);
}

void TableView::reloadDataKeepingOffset() {
    const Vec2 offset = getContentOffset();
    reloadData();
    // reloadData() may put a list that showed its start back at the new start; this returns to the
    // old offset, clamped to the new range.
    setContentOffset(offset);
}

void TableView::reloadData() { settleCells(getContentOffset(), true); }

// --- offsets ---

Vec2 TableView::getContentOffset() const { return container_->getPosition(); }

void TableView::setContentOffset(Vec2 offset, bool animated) {
    // Moving the content can call the delegate, which may release the table; the reference keeps
    // it alive to the end of the call.
    RefPtr<TableView> keep(this);
    stopMotion();
    float from = along(getContentOffset());
    float to = range().clamp(along(offset));
    if (animated && to != from) {
        motion_.moveTo(from, to);
        startTicking();
        return;
    }
    moveContent(to);
}

Vec2 TableView::getMinOffset() const { return offsetAlong(range().min); }
Vec2 TableView::getMaxOffset() const { return offsetAlong(range().max); }

float TableView::viewLength() const {
    return direction_ == Direction::Horizontal ? getViewSize().width : getViewSize().height;
}

float TableView::totalLength() const { return starts_.back(); }

ScrollRange TableView::range() const {
    // A view of 300 over a list of 1000 gives -700: both directions then run from -700 to 0. A
    // list of 200 gives 100, which pins a horizontal list at 0 and a vertical one at 100.
    float shortBy = viewLength() - totalLength();
    if (direction_ == Direction::Horizontal) return {std::min(0.0f, shortBy), 0};
    // A vertical list hangs from the top: a short one keeps its first cell at the top edge.
    return {shortBy, std::max(0.0f, shortBy)};
}

float TableView::startOffset() const { return direction_ == Direction::Horizontal ? range().max : range().min; }

bool TableView::showsStart() const {
    return !loaded_ || directionChanged_ || along(getContentOffset()) == startOffset();
}

float TableView::keptOffset(bool atStart) const {
    if (atStart) return startOffset();
    float offset = along(getContentOffset());
    // A drag or a running motion may stand past an end, and clamping it there would make the
    // content jump.
    return isDragging() || isMoving() ? offset : range().clamp(offset);
}

// --- cells ---

RefPtr<TableViewCell> TableView::dequeueCell() {
    if (queue_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = queue_.front();
    queue_.pop_front();
    return cell;
}

TableViewCell* TableView::cellAtIndex(int index) const {
    auto it = live_.find(index);
    return it == live_.end() ? nullptr : it->second.get();
}

void TableView::settleCells(Vec2 before, bool reload) {
    RefPtr<TableView> keep(this);
    refresh(reload);
    // A nested call leaves the telling to the outer one, which sees the whole change.
    if (refreshing_ || !delegate_ || getContentOffset() == before) return;
    delegate_->scrollViewDidScroll(this);
}

void TableView::refresh(bool reload) {
    if (refreshing_) {
        // A nested call only leaves a note; the loop of the running call does the work, so the
        // cell lists do not change under it.
        reloadPending_ = reloadPending_ || reload;
        refreshAgain_ = true;
        return;
    }
    refreshing_ = true;
    reloadPending_ = reload;
    do {
        refreshAgain_ = false;
        if (reloadPending_) {
            reloadPending_ = false;
            readData();
        }
        placeVisibleCells();
    } while (refreshAgain_ || reloadPending_);
    refreshing_ = false;
    // The queue never needs more cells than a view holds; a data source that builds new cells
    // every time would otherwise fill it for ever.
    while (queue_.size() > live_.size()) queue_.pop_front();
}

void TableView::readData() {
    bool atStart = showsStart();
    // Collected first, since enqueue() erases from `live_` and would upset a loop over it.
    std::vector<TableViewCell*> shown;
    for (auto& [index, cell] : live_) shown.push_back(cell.get());
    for (TableViewCell* cell : shown) enqueue(cell);

    count_ = dataSource_ ? std::max(0, dataSource_->numberOfCellsInTableView(this)) : 0;
    sizes_.assign(size_t(count_), Size());
    // One entry more than cells: lengths 40 and 60 give 0, 40, 100, so cell i spans entries i to i
    // + 1 and the last entry is the total.
    starts_.assign(size_t(count_) + 1, 0);
    for (int i = 0; i < count_; ++i) {
        Size s = dataSource_->tableCellSizeForIndex(this, i);
        sizes_[size_t(i)] = Size(std::max(0.0f, s.width), std::max(0.0f, s.height));
        float length = direction_ == Direction::Horizontal ? sizes_[size_t(i)].width : sizes_[size_t(i)].height;
        starts_[size_t(i) + 1] = starts_[size_t(i)] + length;
    }
    loaded_ = true;
    directionChanged_ = false;
    resizeContainer();
    container_->setPosition(offsetAlong(keptOffset(atStart)));
}

void TableView::resizeContainer() {
    Size view = getViewSize();
    container_->setContentSize(direction_ == Direction::Horizontal ? Size(totalLength(), view.height)
                                                                   : Size(view.width, totalLength()));
}

bool TableView::isInView(int index) const {
    // The view's stretch of the list, measured from its start.
    float offset = along(getContentOffset());
    // In a vertical list offset -700 (list 1000, view 300) gives 0, the top, and offset 0 gives
    // 700, the last stretch.
    float from = direction_ == Direction::Horizontal ? -offset : totalLength() + offset - viewLength();
    float to = from + viewLength();
    return starts_[size_t(index)] < to && starts_[size_t(index) + 1] > from;
}

void TableView::placeVisibleCells() {
    std::vector<TableViewCell*> gone;
    for (auto& [index, cell] : live_)
        if (index >= count_ || !isInView(index)) gone.push_back(cell.get());
    // Out first, so the data source can reuse them for the cells coming in.
    for (TableViewCell* cell : gone) enqueue(cell);

    for (int i = 0; i < count_; ++i) {
        if (refreshAgain_ || reloadPending_) return;  // the data source moved or reloaded us: start over
        if (!isInView(i) || live_.count(i)) continue;
        // A reload asked for inside this call is only noted, so the sizes still fit index i when
        // the cell is adopted.
        adopt(dataSource_->tableCellAtIndex(this, i), i);
    }
}

void TableView::adopt(RefPtr<TableViewCell> cell, int index) {
    if (!cell) {
        KERROR("table view: the data source gave no cell for index %d", index);
        return;
    }
    if (cell->index_ != TableViewCell::kNoIndex || cell->getParent()) {
        KERROR("table view: the cell for index %d is already shown elsewhere", index);
        return;
    }
    std::erase(queue_, cell);  // handed back without dequeueCell()
    cell->index_ = index;
    Rect slot = slotRect(index);
    cell->setAnchorPoint(Vec2(0, 0));
    cell->setIgnoreAnchorPointForPosition(false);
    cell->setPosition(slot.origin);
    cell->setContentSize(slot.size);
    live_[index] = cell;
    container_->addChild(cell, cell->getLocalZOrder());
}

void TableView::enqueue(TableViewCell* cell) {
    // The next lines drop the references that `live_` and the container hold, so the cell must be
    // held here until the queue has it.
    RefPtr<TableViewCell> keep(cell);
    live_.erase(cell->index_);
    cell->index_ = TableViewCell::kNoIndex;
    container_->removeChild(cell, false);
    queue_.push_back(keep);
}

Rect TableView::slotRect(int index) const {
    const Size& size = sizes_[size_t(index)];
    if (direction_ == Direction::Horizontal) return Rect(Vec2(starts_[size_t(index)], 0), size);
    // Node space counts up from the bottom: with starts 0, 40, 100, cell 0 lies at 100 - 40 = 60
    // and cell 1 at 0.
    return Rect(Vec2(0, totalLength() - starts_[size_t(index) + 1]), size);
}

TableViewCell* TableView::cellUnder(Vec2 local) const {
    Vec2 inContent = local - getContentOffset();
    for (auto& [index, cell] : live_)
        if (slotRect(index).containsPoint(inContent)) return cell.get();
    return nullptr;
}

// --- motion ---

void TableView::moveContent(float offset) {
    Vec2 before = getContentOffset();
    container_->setPosition(offsetAlong(offset));
    settleCells(before, false);
}

void TableView::startTicking() {
    if (getActionByTag(kMotionActionTag)) return;
    // Fixed ticks rather than the length of each clock step: the motion then depends only on
    // when it began, not on how the time since was cut.
    RefPtr<Action> ticks = RepeatForever::create(Sequence::create(
        {DelayTime::create(ScrollMotion::kTick), CallFunc::create([this] { onMotionTick(); })}));
    ticks->setTag(kMotionActionTag);
    runAction(ticks);
}

void TableView::stopMotion() {
    motion_.stop();
    stopActionByTag(kMotionActionTag);
}

void TableView::onMotionTick() {
    RefPtr<TableView> keep(this);
    float offset = motion_.step(along(getContentOffset()), range());
    // Stopped before the content moves: the delegate may start a new motion from there, and
    // stopping afterwards would end it.
    if (!motion_.isMoving()) stopActionByTag(kMotionActionTag);
    moveContent(offset);
    // An animated move aimed before a reload shrank the list may end past an end.
    if (!isMoving() && !isDragging()) letGo(0);
}

void TableView::letGo(float velocity) {
    if (motion_.release(velocity, along(getContentOffset()), range())) startTicking();
}

double TableView::timeline() const {
    Director* director = Director::getInstance();
    return director ? director->getScheduler().time() : 0;
}

// --- touches ---

void TableView::onEnter() {
    ClippingRectangleNode::onEnter();
    // A table that enters again keeps the listener it registered the first time.
    if (listening_) return;
    listening_ = true;
    addTouchListener(makeTouchListener(this, true));
}

bool TableView::onTouchBegan(Touch* touch, Event*) {
    // One touch drags at a time; others are refused until it ends.
    if (isDragging()) return false;
    Vec2 local = convertToNodeSpace(touch->getLocation());
    Size view = getViewSize();
    if (!Rect(0, 0, view.width, view.height).containsPoint(local)) return false;
    stopMotion();
    touchId_ = touch->getId();
    touchStart_ = touchLast_ = local;
    tapping_ = true;
    tracker_.reset();
    tracker_.add(timeline(), along(getContentOffset()));
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event*) {
    if (touch->getId() != touchId_) return;
    RefPtr<TableView> keep(this);
    dragTo(convertToNodeSpace(touch->getLocation()));
}

void TableView::onTouchEnded(Touch* touch, Event*) {
    if (touch->getId() != touchId_) return;
    RefPtr<TableView> keep(this);
    Vec2 local = convertToNodeSpace(touch->getLocation());
    // The touch may end somewhere no move reported, so this last step is applied before the
    // velocity is taken and the tap judged.
    dragTo(local);
    touchId_ = kNoTouch;
    bool tap = tapping_;
    letGo(tap ? 0 : tracker_.velocity());
    if (!tap || !delegate_) return;
    if (TableViewCell* cell = cellUnder(local)) delegate_->tableCellTouched(this, cell);
}

void TableView::onTouchCancelled(Touch* touch, Event*) {
    if (touch->getId() != touchId_) return;
    RefPtr<TableView> keep(this);
    touchId_ = kNoTouch;
    letGo(0);
}

void TableView::dragTo(Vec2 local) {
    // Once past the slop the touch stays a drag, even if the finger returns to its start.
    if (local.distance(touchStart_) > kTapSlop) tapping_ = false;
    float delta = along(local - touchLast_);
    touchLast_ = local;
    if (delta != 0) moveContent(ScrollMotion::follow(along(getContentOffset()), delta, range()));
    // Sampled even when nothing moved, so a finger that rests before letting go is recorded as
    // resting.
    tracker_.add(timeline(), along(getContentOffset()));
}

}  // namespace platform
