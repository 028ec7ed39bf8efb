#pragma once
// The scene-graph node: a tree ordered by z-order then insertion, with a transform, opacity,
// visibility, lifecycle hooks and the actions, timers and touch listeners that belong to it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/base/RecycledBlocks.h"
#include "platform/base/Ref.h"

namespace platform {

class Action;
class EventListenerTouchOneByOne;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    // Lists of children come and go with their nodes: they take recycled memory too.
    using Children = std::vector<RefPtr<Node>, recycled::Allocator<RefPtr<Node>>>;

    static RefPtr<Node> create();
    Node();
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Pictures and effects come and go by the hundred in a move: their memory is kept for the next.
    static void* operator new(std::size_t size) { return recycled::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { recycled::release(block, size); }

    // --- tree ---
    // Adds `child` (which must have no parent) with a z-order and a tag.
    void addChild(RefPtr<Node> child);
    void addChild(RefPtr<Node> child, int localZOrder);
    void addChild(RefPtr<Node> child, int localZOrder, int tag);
    // Removes a child; with `cleanup` its actions, timers and listeners stop for good.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // First child (in z-order) with this tag, or nullptr.
    Node* getChildByTag(int tag) const;
    template <class T>
    T* getChildByTag(int tag) const { return dynamic_cast<T*>(getChildByTag(tag)); }
    // Children sorted by z-order, then by insertion.
    const Children& getChildren() const;
    size_t getChildrenCount() const { return children_.size() - holes_; }
    Node* getParent() const { return parent_; }
    void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const;
    void setName(std::string name);

    // --- geometry ---
    virtual void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    // Anchor in unit coordinates of the content size ((0.5, 0.5) is the centre).
    virtual void setAnchorPoint(Vec2 a) { anchor_ = a; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    virtual void setContentSize(Size s) { size_ = s; }
    const Size& getContentSize() const { return size_; }
    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    virtual void setScaleX(float s) { scaleX_ = s; }
    virtual void setScaleY(float s) { scaleY_ = s; }
    // The x scale; use getScaleX/Y where the two may differ.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    // When set, the position names the node's lower-left corner instead of its anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // As above, measured from the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;
    // The content rectangle in the parent's coordinates.
    Rect getBoundingBox() const;

    // --- appearance ---
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    // Opacity after the cascade from ancestors that pass theirs on.
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }

    // --- lifecycle ---
    // Called when the node joins a running scene (children after the node itself).
    virtual void onEnter();
    // Called when the scene transition that brought the node in has finished.
    virtual void onEnterTransitionDidFinish();
    // Called when a transition that takes the node out starts.
    virtual void onExitTransitionDidStart();
    // Called when the node leaves a running scene.
    virtual void onExit();
    // Stops actions, timers and touch listeners of this node and its subtree for good.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- actions ---
    // Starts an action on this node; it is paused until the node is running.
    Action* runAction(RefPtr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    // Runs `fn` once after `delay` seconds, as an action (paused and cancelled with the node).
    void scheduleOnce(std::function<void()> fn, double delay, int actionTag = kInvalidTag);

    // --- touches ---
    // Registers a one-by-one listener at scene-graph priority (the topmost drawn node is asked first).
    void addTouchListener(RefPtr<EventListenerTouchOneByOne> listener);
    void removeTouchListeners();

    // Visits the subtree in drawing order: children below zero, the node, the rest.
    void visitInDrawOrder(const std::function<void(Node*)>& fn);

    // Small integer the game may hang on a node.
    void setUserTag(int v) { userTag_ = v; }
    int getUserTag() const { return userTag_; }

protected:
    // Said by the constructor of a final class that keeps every lifecycle hook and the cleanup as
    // they are here: the walks through the tree then do their work on such a node without children
    // themselves, without calling the hooks, and leave out the transition hooks, which have nothing
    // to do on it.
    void keepNodeHooks() { plainHooks_ = true; }

private:
    bool isPlainLeaf() const { return plainHooks_ && children_.empty(); }
    // What onEnter, onExit and cleanup do to the node itself, before its children.
    void enterItself();
    void exitItself();
    void cleanupItself();
    // A node's hooks as a walk through the tree or a parent calls them.
    static void enter(Node* n);
    static void enterFinished(Node* n);
    static void exitStarting(Node* n);
    static void exit(Node* n);
    static void cleanUp(Node* n);

    // A walk through the children by a lifecycle hook or a removal. It goes through the list in
    // place; only when something changes the list under it (a hook adds, removes or moves a child)
    // does it go on through a copy of the list as it stood when the walk began.
    struct ChildWalk;
    template <class Visit>
    void walkChildren(Visit visit);
    // Called before any change of the list: the walks in progress take their copy.
    void listChanging() const {
        if (walks_) copyListForWalks();
    }
    void copyListForWalks() const;
    static constexpr size_t kFirstChildrenRoom = 4;

    // Closes the gaps removals left and puts the children in order.
    void settleChildren() const;
    void closeHoles() const;
    void sortChildren() const;
    void numberChildren(size_t from) const;
    void detachChild(Node* child, bool cleanup);

    // What the walks through the tree read of every node comes first, next to the object's header:
    // 64 bytes in all, so a walk touches little of each node's memory.
    //
    // A removed child leaves an empty slot, so a removal neither searches nor shifts the list; the
    // slots are closed at once when the children are next asked for. Every child knows its slot.
    mutable uint32_t holes_ = 0;
    Node* parent_ = nullptr;
    mutable Children children_;
    // The walks through the children in progress, the latest first.
    mutable ChildWalk* walks_ = nullptr;
    mutable uint32_t slot_ = 0;
    bool running_ = false;
    mutable bool childrenDirty_ = false;
    // Set by runAction (the way actions reach a node), cleared when all of them are stopped at
    // once: while it is clear the manager holds none of this node's actions and is not asked
    // (most nodes leave the scene that way).
    bool mayHaveActions_ = false;
    bool plainHooks_ = false;

    // Where an action manager keeps this node's actions: its serial and the entry's place in its
    // pool (the manager checks that the entry is still this node's).
    friend class ActionManager;
    mutable uint32_t actionsEntry_ = 0;
    // The first empty slot, when there are any.
    mutable uint32_t firstHole_ = 0;
    mutable uint64_t actionsManager_ = 0;
    int z_ = 0;
    int tag_ = kInvalidTag;
    unsigned long arrival_ = 0;
    int userTag_ = 0;

    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    uint8_t opacity_ = 255;
    // Read only by what draws: they share a byte, to leave room.
    bool cascadeOpacity_ : 1 = false;
    bool cascadeColor_ : 1 = false;
    // Asked for less often than the flags at the start, when the node is cleaned up or goes.
    bool hasTouchListeners_ = false;
    Color3B color_;

    // Few nodes are named: the name is kept apart, out of the way of the rest.
    std::unique_ptr<std::string> name_;
};

}  // namespace platform
