#include "platform/scene/Node.h"

#include <algorithm>
#include <utility>

#include "platform/action/ActionComposite.h"
#include "platform/action/ActionManager.h"
#include "platform/action/ActionInstant.h"
#include "platform/action/ActionInterval.h"
#include "platform/base/Log.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/system/Director.h"

namespace platform {

namespace {
unsigned long g_arrival = 0;

ActionManager* actionManager() {
    Director* d = Director::getInstance();
    return d ? &d->getActionManager() : nullptr;
}

// Most nodes never run an action, or have had them all stopped: the manager is not asked about those.
ActionManager* actionManagerIf(bool mayHaveActions) { return mayHaveActions ? actionManager() : nullptr; }
}  // namespace

RefPtr<Node> Node::create() {
    RefPtr<Node> node = makeRef<Node>();
    node->keepNodeHooks();
    return node;
}

// Walks nest (a hook of a child may walk its parent again), so each knows the one it interrupted.
struct Node::ChildWalk {
    explicit ChildWalk(const Node& n) : node(n), outer(n.walks_) { n.walks_ = this; }
    ~ChildWalk() { node.walks_ = outer; }
    ChildWalk(const ChildWalk&) = delete;
    ChildWalk& operator=(const ChildWalk&) = delete;
    Node* at(size_t i) const { return (copied ? listed : node.children_)[i].get(); }

    const Node& node;
    ChildWalk* const outer;
    // The list as the walk began, once it changed; its handles keep the children listed alive.
    Children listed;
    bool copied = false;
};

// Visits every child listed when the walk began, in that order, also one that a hook has taken
// out since (the visit decides what to do with it). The list in place holds the children until it
// changes, and then the copy does.
template <class Visit>
void Node::walkChildren(Visit visit) {
    const size_t count = children_.size();
    if (count == 0) return;
    ChildWalk walk(*this);
    for (size_t i = 0; i < count; ++i)
        if (Node* c = walk.at(i)) visit(c);
}

void Node::copyListForWalks() const {
    for (ChildWalk* w = walks_; w; w = w->outer)
        if (!w->copied) {
            w->listed.assign(children_.begin(), children_.end());
            w->copied = true;
        }
}

Node::Node() = default;

Node::~Node() {
    // Children outlive nothing: they are told their parent is gone.
    for (auto& c : children_)
        if (c) c->parent_ = nullptr;
    if (ActionManager* am = actionManagerIf(mayHaveActions_)) am->removeAllActionsFromTarget(this);
    if (hasTouchListeners_) removeTouchListeners();
}

// --- tree ---

void Node::addChild(RefPtr<Node> child) { addChild(std::move(child), child ? child->z_ : 0); }

void Node::addChild(RefPtr<Node> child, int localZOrder) {
    int tag = child ? child->tag_ : kInvalidTag;
    addChild(std::move(child), localZOrder, tag);
}

void Node::addChild(RefPtr<Node> child, int localZOrder, int tag) {
    if (!child) {
        KERROR("addChild: null child");
        return;
    }
    if (child->parent_) {
        KERROR("addChild: the child already has a parent");
        return;
    }
    child->parent_ = this;
    child->z_ = localZOrder;
    child->tag_ = tag;
    child->arrival_ = ++g_arrival;
    // A child that sorts after the last one keeps the list in order.
    auto last = std::find_if(children_.rbegin(), children_.rend(), [](const RefPtr<Node>& c) { return c != nullptr; });
    if (last != children_.rend() && (*last)->z_ > localZOrder) childrenDirty_ = true;
    listChanging();
    child->slot_ = uint32_t(children_.size());
    // Most nodes that get children get a few: room for them at once spares growing by one and two.
    if (children_.capacity() == 0) children_.reserve(kFirstChildrenRoom);
    children_.push_back(child);
    if (running_) {
        enter(child.get());
        enterFinished(child.get());
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    RefPtr<Node> keep(child);  // stays alive through its exit hooks
    if (child->running_) {
        exitStarting(child);
        exit(child);
    }
    if (cleanup) cleanUp(child);
    // The hooks may have moved the child in the list, or taken it out already.
    if (child->parent_ != this) return;
    child->parent_ = nullptr;
    const size_t at = child->slot_;
    listChanging();
    children_[at] = nullptr;
    if (holes_++ == 0 || at < firstHole_) firstHole_ = uint32_t(at);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->parent_ == this) detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    walkChildren([&](Node* c) { removeChild(c, cleanup); });
    if (holes_ == children_.size()) {
        listChanging();
        children_.clear();
        holes_ = 0;
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    if (tag == kInvalidTag) return nullptr;
    for (auto& c : getChildren())
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

void Node::settleChildren() const {
    if (holes_) closeHoles();
    if (childrenDirty_) sortChildren();
}

void Node::closeHoles() const {
    listChanging();
    auto kept = std::remove(children_.begin() + std::ptrdiff_t(firstHole_), children_.end(), nullptr);
    children_.erase(kept, children_.end());
    numberChildren(firstHole_);
    holes_ = 0;
}

void Node::numberChildren(size_t from) const {
    for (size_t i = from; i < children_.size(); ++i) children_[i]->slot_ = uint32_t(i);
}

void Node::sortChildren() const {
    // Arrivals are unique, so there is one order whatever the sort. The list mostly stands in it
    // up to a few children added out of place, or up to a marker that sorts after the many
    // children added since (objects added under an end line): a few are moved into place one by
    // one, a longer run is put in order by itself and merged in.
    auto before = [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    };
    constexpr std::ptrdiff_t kFewOutOfPlace = 8;
    listChanging();
    const auto firstOut = std::is_sorted_until(children_.begin(), children_.end(), before);
    if (children_.end() - firstOut <= kFewOutOfPlace) {
        for (auto it = firstOut; it != children_.end(); ++it)
            std::rotate(std::upper_bound(children_.begin(), it, *it, before), it, it + 1);
    } else {
        if (!std::is_sorted(firstOut, children_.end(), before)) std::sort(firstOut, children_.end(), before);
        std::inplace_merge(children_.begin(), firstOut, children_.end(), before);
    }
    numberChildren(0);
    childrenDirty_ = false;
}

const Node::Children& Node::getChildren() const {
    settleChildren();
    return children_;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->z_ = localZOrder;
    child->arrival_ = ++g_arrival;
    childrenDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    if (parent_) parent_->reorderChild(this, z);
    else z_ = z;
}

const std::string& Node::getName() const {
    static const std::string unnamed;
    return name_ ? *name_ : unnamed;
}

void Node::setName(std::string name) {
    if (name_) *name_ = std::move(name);
    else name_ = std::make_unique<std::string>(std::move(name));
}

// --- geometry ---

AffineTransform Node::getNodeToParentTransform() const {
    Vec2 anchorPts = getAnchorPointInPoints();
    Vec2 pos = ignoreAnchor_ ? position_ + anchorPts : position_;
    return AffineTransform::translation(-anchorPts.x, -anchorPts.y)
        .then(AffineTransform::scaling(scaleX_, scaleY_))
        .then(AffineTransform::rotationClockwise(rotation_))
        .then(AffineTransform::translation(pos.x, pos.y));
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }
Vec2 Node::convertToNodeSpaceAR(Vec2 world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
Vec2 Node::convertToWorldSpaceAR(Vec2 local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, size_.width, size_.height));
}

// --- appearance ---

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

uint8_t Node::getDisplayedOpacity() const {
    if (parent_ && parent_->cascadeOpacity_) return uint8_t(opacity_ * parent_->getDisplayedOpacity() / 255);
    return opacity_;
}

Color3B Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColor_) {
        Color3B p = parent_->getDisplayedColor();
        return {uint8_t(color_.r * p.r / 255), uint8_t(color_.g * p.g / 255), uint8_t(color_.b * p.b / 255)};
    }
    return color_;
}

// --- lifecycle ---

void Node::enterItself() {
    running_ = true;
    if (ActionManager* am = actionManagerIf(mayHaveActions_)) am->resumeTarget(this);
}

void Node::exitItself() {
    running_ = false;
    if (ActionManager* am = actionManagerIf(mayHaveActions_)) am->pauseTarget(this);
}

void Node::cleanupItself() {
    stopAllActions();
    if (hasTouchListeners_) removeTouchListeners();
}

// Most nodes that come and go are pictures without children: their hooks would only do the work
// on themselves.
void Node::enter(Node* n) { n->isPlainLeaf() ? n->enterItself() : n->onEnter(); }

void Node::enterFinished(Node* n) {
    if (!n->isPlainLeaf()) n->onEnterTransitionDidFinish();
}

void Node::exitStarting(Node* n) {
    if (!n->isPlainLeaf()) n->onExitTransitionDidStart();
}

void Node::exit(Node* n) { n->isPlainLeaf() ? n->exitItself() : n->onExit(); }

void Node::cleanUp(Node* n) { n->isPlainLeaf() ? n->cleanupItself() : n->cleanup(); }

void Node::onEnter() {
    enterItself();
    settleChildren();
    walkChildren([this](Node* c) {
        if (c->parent_ == this && !c->running_) enter(c);
    });
}

void Node::onEnterTransitionDidFinish() {
    settleChildren();
    walkChildren([this](Node* c) {
        if (c->parent_ == this) enterFinished(c);
    });
}

void Node::onExitTransitionDidStart() {
    settleChildren();
    walkChildren([this](Node* c) {
        if (c->parent_ == this) exitStarting(c);
    });
}

void Node::onExit() {
    exitItself();
    settleChildren();
    walkChildren([this](Node* c) {
        if (c->parent_ == this && c->running_) exit(c);
    });
}

void Node::cleanup() {
    cleanupItself();
    // Also a child that a hook has taken out of this node meanwhile: it was in the subtree.
    walkChildren([](Node* c) { cleanUp(c); });
}

// --- actions ---

Action* Node::runAction(RefPtr<Action> action) {
    ActionManager* am = actionManager();
    if (!am || !action) {
        KERROR("runAction: %s", am ? "null action" : "no director");
        return nullptr;
    }
    Action* raw = action.get();
    mayHaveActions_ = true;
    am->addAction(std::move(action), this, !running_);
    return raw;
}

void Node::stopAllActions() {
    // Cleared first: an action started by a stopping one sets it again.
    if (ActionManager* am = actionManagerIf(std::exchange(mayHaveActions_, false))) am->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (ActionManager* am = actionManager()) am->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (ActionManager* am = actionManager()) am->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    if (ActionManager* am = actionManager()) am->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    ActionManager* am = actionManager();
    return am ? am->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    ActionManager* am = actionManager();
    return am ? am->getNumberOfRunningActionsInTarget(this) : 0;
}

void Node::scheduleOnce(std::function<void()> fn, double delay, int actionTag) {
    RefPtr<Action> a = DelayedCall::create(delay, std::move(fn));
    a->setTag(actionTag);
    runAction(std::move(a));
}

// --- touches ---

void Node::addTouchListener(RefPtr<EventListenerTouchOneByOne> listener) {
    Director* d = Director::getInstance();
    if (!d || !listener) return;
    d->getTouchDispatcher().addListener(std::move(listener), this);
    hasTouchListeners_ = true;
}

void Node::removeTouchListeners() {
    if (Director* d = Director::getInstance()) d->getTouchDispatcher().removeListenersForNode(this);
    hasTouchListeners_ = false;
}

void Node::visitInDrawOrder(const std::function<void(Node*)>& fn) {
    const auto& kids = getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->z_ < 0; ++i) kids[i]->visitInDrawOrder(fn);
    fn(this);
    for (; i < kids.size(); ++i) kids[i]->visitInDrawOrder(fn);
}

}  // namespace platform
