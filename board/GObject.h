#pragma once
// One board object: a balloon, a special object or an obstacle in one cell. It knows its kind
// code, colour, cell and obstacle layers, draws itself from sprite frames and plays its own
// creation, change and idle animations; the game scene creates and places it, the move engine
// asks it what it is and changes it. Every duration is divided by `speed`.
//
// Kind codes come in bands of 20; the colour of a coloured kind is the code modulo 20:
//   0-19 balloon, 20-39 horizontal rocket, 40-59 vertical rocket, 60-79 bomb, 80-99 key balloon,
//   100-119 helium balloon, 120-139 joker, 141-143 cloud of 1-3 layers, 160-179 target,
//   180-199 low balloon, 200-219 sinking weight, 220-239 weight moving right, 240-259 weight
//   moving left, 999 the null object (a hole of the board shape).
// Codes outside these (140, 144-159, 260-998, ...) have no picture and are refused.
//
// The operations are split by concern: GObjectKinds.cpp (codes, predicates, points),
// GObjectPictures.cpp (set-up and the idle flip-book), GObjectChanges.cpp (changes of kind,
// cases, padlocks) and GObjectAnimations.cpp (spawn, highlights, removal, queued actions, sounds).
#include <string>
#include <vector>

#include "platform/action/ActionInterval.h"
#include "platform/scene/Sprite.h"
#include "ui/ScreenGame.h"

class GameScene;

class GObject final : public platform::Node {
public:
    // Tags of the child pictures.
    enum PictureTag {
        kTagMain = 10,
        kTagWoodenCase = 11,
        kTagIronCase = 12,
        kTagPadlock = 18,
        kTagCloud1 = 21,
        kTagCloud2 = 22,
        kTagCloud3 = 23,
        kTagBounce = 24,
        kTagReplaced = 25,  // a main picture waiting for removal; also the highlight
        kTagTargetOverlay = 26,
    };
    // Kinds for setHorizontalVerticalBomb.
    enum SpecialKind { kHorizontal = 0, kVertical = 1, kBomb = 2, kJoker = 3, kKey = 4, kHeliumKind = 5 };
    static constexpr int kNullObject = 999;
    static constexpr int kJokerCode = 120;
    // Frames of the idle flip-book of balloon colours 1 to 8; other colours have 7.
    static constexpr int kIdleFrames[9] = {7, 8, 10, 7, 10, 10, 7, 10, 11};

    static platform::RefPtr<GObject> create();
    GObject();

    // Whether initParams draws `code` (the bands above and 999).
    static bool isKnownCode(int code);
    // A fixed award by event index; 0 outside 0-13.
    static int getPoint3(int i);

    // Builds the object of kind `code` for a cell of `cellSize`: pictures, flags, no case, no
    // padlock. `scene` (not owned; may be null outside a game scene, which then runs at speed 1)
    // gives the speed. False, with a log line and no picture, for a code no level uses.
    virtual bool initParams(int code, platform::Size cellSize, GameScene* scene, const GAME_DEF& layout);

    // --- cases and padlocks ---
    // 1 wooden case, 2 iron case over a hidden wooden one; other levels only store the value.
    virtual void setLock(int level, bool animate, double delay);
    virtual void setLockKey(bool animate, double delay);
    // The padlock opens after `delay` and goes.
    virtual void setLockKeyPick(double delay);
    virtual void setLockKeyPickEnd();

    // --- changes of kind; each keeps the colour and shows itself after `delay` ---
    // Re-inflates a low balloon at once.
    virtual void setHighBalloon();
    virtual void setLowBalloon(double delay);
    virtual void setKeyObject(double delay);
    virtual void setHeliumObject(double delay);
    // `kind` is a SpecialKind; any other value is refused.
    virtual void setHorizontalVerticalBomb(int kind, double delay);
    // 1 to 3 layers; any other count is refused.
    virtual void setCloud(double delay, int layers);

    // --- what the object is ---
    // The value objects match by: -1 with a padlock and for jokers, targets and the null object;
    // the whole code for clouds, low balloons and weights; the colour otherwise.
    // Here, so that the line checks, which ask it of every cell they pass, have it inline.
    virtual int getEnumType() const {
        if (lockKey || isJoker() || isTarget() || isNullObject()) return -1;
        if ((type >= 140 && type < 160) || (type >= 180 && type < 260)) return type;
        return colour();
    }
    virtual bool isArroundObject() const { return arroundObject; }
    // Moves with gravity: floating and not cased.
    virtual bool isFloatingObject() const { return floating && !isLock(); }
    virtual bool isNullObject() const { return type == kNullObject; }
    virtual bool isBoomObject() const { return type != kNullObject; }
    virtual bool isChangeableObject() const { return changeable; }
    virtual bool isLineVertical() const { return inBand(40); }
    virtual bool isLineHorizontal() const { return inBand(20); }
    virtual bool isLock() const { return lock != 0; }
    virtual bool isLockKey() const { return lockKey; }
    virtual bool isLowBalloon() const { return inBand(180); }
    virtual bool isWeightObject() const { return type >= 200 && type < 260; }
    virtual bool isWeightUpObject() const { return inBand(200); }
    virtual bool isSameWay(int w) const { return way == w; }
    virtual bool isHelium() const { return inBand(100); }
    virtual bool isKeyObject() const { return inBand(80); }
    virtual bool isNormalBalloon() const { return inBand(0); }
    virtual bool isJoker() const { return inBand(120); }
    virtual bool isBomb() const { return inBand(60); }
    virtual bool isTarget() const { return inBand(160); }
    // The target kind (code modulo 20) of a target; -1 for every other kind.
    virtual int getTargetType() const;
    // 120 for a bomb, 80 for a rocket, 0 otherwise.
    virtual int getPoint1() const;
    // 80 with a case, 40 for a helium or key balloon, 0 otherwise.
    virtual int getPoint2() const;

    // --- idle flip-book ---
    // Waits 4 to 54 s at random, plays the flip-book on `picture`, and starts over.
    virtual void resetAnim(platform::Sprite* picture);

    // --- cell and state ---
    virtual void setPos(int x, int y) {
        posX = x;
        posY = y;
    }
    virtual platform::Vec2 getPos() const { return platform::Vec2(float(posX), float(posY)); }
    virtual void setIsAction(bool v) { isAction = v; }
    virtual bool getIsAction() const { return isAction; }
    virtual void setIsMove(bool v) { isMove = v; }
    virtual bool getIsMove() const { return isMove; }
    // Runs the queued actions as one sequence, then empties the queue.
    virtual void startAction();

    // --- bursts (engine/GObjectBurst.cpp) ---
    // Bursts the object after `delay`: pops, or flies by `offset` cells (x right, y up) into a new
    // special; hits the side neighbours with `hitAround`. True when the object leaves the board,
    // false when it stays (a case or cloud layer went instead, or the kind does not burst).
    virtual bool startBoom(bool pop, bool merge, platform::Vec2 offset, double delay, bool hitAround);
    // Fires a special object's effect in `colour`.
    virtual void startSpecialBoom(int colour, double delay);
    // The node goes 0.4 s later (and is removed 3 s after that when `remove`).
    virtual void boomParticleStart(bool remove);
    // A target leaving the board at the end line.
    virtual void startTargetBoom();

    // --- animations and removal ---
    virtual void removeObjectSel(bool remove);
    virtual void startSpawn(double delay);
    virtual void startBounce(double delay);
    virtual void startSquare(double delay);
    // The overlay of a target (not 161) rises, turns once and comes back; not divided by speed.
    virtual void startTargetDirty(double unused);
    virtual void playSpawn();
    virtual void playCloud();
    virtual void playModification();
    virtual void playCreateCloud();
    virtual void playCreateLock();
    virtual void playCreateLow();
    virtual void removeSpriteBack();
    virtual void hideSprite(platform::Node* picture);
    // A cloud layer grows a little and fades out, then hides.
    virtual void cloudScale(platform::Node* layer);
    // Stops everything and leaves the board node; the pictures go with the object.
    virtual void removeObject();

    // The children are the object's pictures, plain sprites that do nothing when a transition
    // starts or ends: objects enter and leave the board by the thousand, and these hooks are not
    // passed on to them.
    void onEnterTransitionDidFinish() override {}
    void onExitTransitionDidStart() override {}

    // --- fields ---
    // What the move engine reads of every object it passes comes first, in 32 bytes: the first 16
    // are those of the gravity pass over the whole window.
    int type = -1;
    int way = 0;      // 0 rises (towards row 0), 1 sinks, 2 moves left, 3 moves right
    int baseWay = 0;  // the way given at creation
    bool lockKey = false;
    bool boomStarted = false;
    bool isAction = false;
    bool floating = false;
    int lock = 0;  // 0 none, 1 wooden case, 2 iron case
    int posX = 0, posY = 0;
    bool arroundObject = false;
    bool changeable = false;
    bool isMove = false;
    int cloudLevel = 0;
    platform::RefPtr<platform::Animation> idleAnimation;  // the idle flip-book of a balloon
    GameScene* scene = nullptr;                            // not owned
    float speed = 1;
    std::vector<platform::RefPtr<platform::FiniteTimeAction>> pendingActions;

private:
    bool inBand(int base) const { return type >= base && type < base + 20; }
    int colour() const { return type % 20; }
    // A duration of this object's time.
    double t(double seconds) const { return seconds / speed; }
    platform::Sprite* mainPicture() const { return getChildByTag<platform::Sprite>(kTagMain); }
    platform::Vec2 centre() const;
    // The offset of the main picture of `code` from the cell's centre.
    platform::Vec2 mainOffset(int code) const;
    // Adds the main picture of `code` (tag 10) and sets the flags of its kind; false for an unknown code.
    bool buildKind(int code);
    void buildClouds(int layers, bool animateTop, double delay);
    // The shared burst of balloons and specials.
    void commonBoom(bool pop, bool merge, platform::Vec2 offset, double delay, bool hitAround, bool countGoal);
    // A case takes the hit instead of the object: after `delay` the scene plays its break effect and
    // its picture (tag `caseTag`) is hidden.
    void breakCase(void (GameScene::*effect)(platform::Vec2, int), int caseTag, platform::Vec2 cell, double delay);
    // Peels one cloud layer; true when the last one went.
    bool cloudBoom(double delay);
    // The end of a burst after `delay`: boomParticleStart, and so the node's removal 3.4 s later.
    void endBurst(double delay);
    // What a burst calls at its moment: a bomb's blast effect, then its goal counts (of the pop and
    // of the flight).
    struct BurstCalls {
        bool blast = false;
        unsigned char counts = 0;
        bool any() const { return blast || counts > 0; }
    };
    void burstMoment(BurstCalls calls, platform::Vec2 cell);
    // Unseen, the calls of the burst's moment after `delay` for the object's cell at the burst, and
    // the node's removal 3.4 s later, by one action.
    void endBurstUnseen(BurstCalls calls, platform::Vec2 cell, double delay);
    // A picture's frame: `pattern` numbered `n` ("o%d.png", 3), or the name `pattern` itself.
    struct Frame {
        static constexpr int kNamed = -1;
        const char* pattern;
        int n = kNamed;
        std::string name() const;
    };
    platform::Sprite* addMainPicture(Frame frame, int code);
    void startIdle(platform::Sprite* picture, int colour);
    // The next idle wait on `picture`; `ended` is the unseen wait that has just ended, which waits
    // again.
    void idleAfter(platform::Sprite* picture, platform::DelayedCall* ended);
    // The shared pattern of a change: the new main picture fades in after `delay`, the old one goes.
    void changeKind(int newType, Frame frame, void (GObject::*sound)(), double delay);
    // Flags as the kind table gives them; a case keeps floating and changeable cleared.
    void setFlags(bool arround, bool floats, bool swappable, int newWay);
    platform::RefPtr<platform::Sprite> addPicture(Frame frame, int tag, int z, platform::Vec2 at);
    // The layout's offsets as they stood when the object was built (none before initParams).
    const GAME_OBJECT_DEF& offsets() const;

    // Shared by every object built for the same layout, instead of a copy in each.
    const GAME_OBJECT_DEF* offsets_ = nullptr;
};
