// GObject: set-up, the pictures of each kind and the idle flip-book of balloons.
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "board/GObject.h"
#include "board/PictureName.h"
#include "board/GameScene.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/system/Director.h"

using namespace platform;

namespace {
// Idle blinks wait (r / 1000 + 4) s for r drawn from 0..49999, so balloons blink at independent moments.
constexpr long kIdleWaitSpread = 50000;
constexpr double kIdleWaitMin = 4;
constexpr double kIdleFrameSeconds = 0.08;

// Every object built for one layout has the same offsets: each layout's are kept once, for the
// whole program (there are as many as screen classes the game was laid out for), and the objects
// point at them. A layout that differs in any byte gets its own.
const GAME_OBJECT_DEF* keptOffsets(const GAME_OBJECT_DEF& now) {
    static_assert(std::is_trivially_copyable_v<GAME_OBJECT_DEF>);
    static std::vector<std::unique_ptr<const GAME_OBJECT_DEF>> kept;
    static const GAME_OBJECT_DEF* last = nullptr;
    auto same = [&now](const GAME_OBJECT_DEF* o) { return std::memcmp(o, &now, sizeof now) == 0; };
    if (last && same(last)) return last;
    for (const auto& k : kept)
        if (same(k.get())) return last = k.get();
    kept.push_back(std::make_unique<const GAME_OBJECT_DEF>(now));
    return last = kept.back().get();
}

// The idle flip-book of balloon colour `c` (0-19) at `frameSeconds` a frame. Every balloon of one
// colour and speed shows the same one: it is made once.
const RefPtr<Animation>& idleFlipBook(int c, double frameSeconds) {
    struct Made {
        double frameSeconds;
        RefPtr<Animation> book;
    };
    static std::array<std::vector<Made>, 20> made;
    std::vector<Made>& ofColour = made[size_t(c)];
    for (const Made& m : ofColour)
        if (m.frameSeconds == frameSeconds) return m.book;
    const int n = c >= 1 && c <= 8 ? GObject::kIdleFrames[c] : 7;
    std::vector<std::string> frames;
    for (int i = 1; i <= n; ++i) frames.push_back(pictureName("o%d_", c) + std::to_string(i) + ".png");
    ofColour.push_back({frameSeconds, Animation::create(std::move(frames), frameSeconds, true)});
    return ofColour.back().book;
}
}  // namespace

RefPtr<GObject> GObject::create() { return makeRef<GObject>(); }

GObject::GObject() = default;

bool GObject::initParams(int code, Size cellSize, GameScene* scene_, const GAME_DEF& layout) {
    offsets_ = keptOffsets(layout.objects);
    scene = scene_;
    speed = scene_ && scene_->speed > 0 ? scene_->speed : 1;
    setContentSize(cellSize);
    // Most objects are new; only one built again has pictures to drop.
    if (getChildrenCount() > 0) removeAllChildren();
    cloudLevel = 0;
    lock = 0;
    lockKey = false;
    boomStarted = false;
    if (!buildKind(code)) {
        KERROR("board object: kind code %d is not a kind any level uses; the object has no picture", code);
        type = -1;
        setFlags(false, false, false, 0);
        baseWay = way;
        return false;
    }
    type = code;
    baseWay = way;
    return true;
}

bool GObject::buildKind(int code) {
    if (!isKnownCode(code)) return false;
    const int c = code % 20;
    if (code < 20) {
        startIdle(addMainPicture({"o%d.png", c}, code), c);
    } else if (code < 40) {
        addMainPicture({"h%d.png", c}, code);
    } else if (code < 60) {
        addMainPicture({"v%d.png", c}, code);
    } else if (code < 80) {
        addMainPicture({"b%d.png", c}, code);
    } else if (code < 100) {
        addMainPicture({"k%d.png", c}, code);
    } else if (code < 120) {
        addMainPicture({"he%d.png", c}, code);
    } else if (code < 140) {
        addMainPicture({"joker.png"}, code);
    } else if (code < 160) {
        cloudLevel = code - 140;
        buildClouds(cloudLevel, false, 0);
        setFlags(true, false, false, 0);
        return true;
    } else if (code < 180) {
        addMainPicture({"tr%d.png", c}, code);
        if (code != 161) {
            RefPtr<Sprite> overlay =
                addPicture({"tr%d_1.png", c}, kTagTargetOverlay, 0, centre() + offsets().targetOverlayOffset[c]);
            overlay->setAnchorPoint(Vec2(0.5f, 0));
        }
    } else if (code < 200) {
        addMainPicture({"ca%d.png", c}, code);
    } else if (code < 260) {
        const char* pattern = code < 220 ? "weu%d.png" : code < 240 ? "wer%d.png" : "wel%d.png";
        addMainPicture({pattern, c}, code);
        setFlags(false, true, false, code < 220 ? 1 : code < 240 ? 3 : 2);
        return true;
    } else {  // the null object
        setFlags(false, false, false, 0);
        return true;
    }
    setFlags(false, true, true, 0);
    return true;
}

void GObject::buildClouds(int layers, bool animateTop, double delay) {
    for (int tag : {kTagCloud1, kTagCloud2, kTagCloud3}) removeChildByTag(tag);
    // Lower layers wait, transparent, under the top one until the bursts uncover them.
    std::vector<std::pair<const char*, int>> pictures;
    if (layers == 1) pictures = {{"c1_1.png", kTagCloud1}};
    if (layers == 2) pictures = {{"c1.png", kTagCloud1}, {"c2.png", kTagCloud2}};
    if (layers == 3) pictures = {{"c1.png", kTagCloud1}, {"c2.png", kTagCloud2}, {"c3.png", kTagCloud3}};
    for (size_t i = 0; i < pictures.size(); ++i) {
        const bool top = i + 1 == pictures.size();
        RefPtr<Sprite> layer = addPicture({pictures[i].first}, pictures[i].second, 0, centre());
        if (!top || animateTop) layer->setOpacity(0);
        if (top && animateTop)
            layer->runAction(Sequence::create({DelayTime::create(t(delay)), CallFunc::create([this] {
                                                   playCreateCloud();
                                                   removeSpriteBack();
                                               }),
                                               FadeIn::create(t(0.1)), ScaleTo::create(t(0.05), 1.1f),
                                               ScaleTo::create(t(0.05), 1.0f)}));
    }
}

std::string GObject::Frame::name() const { return n == kNamed ? std::string(pattern) : pictureName(pattern, n); }

Sprite* GObject::addMainPicture(Frame frame, int code) {
    return addPicture(frame, kTagMain, 0, centre() + mainOffset(code)).get();
}

RefPtr<Sprite> GObject::addPicture(Frame frame, int tag, int z, Vec2 at) {
    // Unseen, a picture only carries its actions (a balloon's idle clock, the moment of a change):
    // its frame is neither named nor looked up.
    RefPtr<Sprite> picture = nodesAreDrawn() ? Sprite::createWithSpriteFrameName(frame.name()) : Sprite::create();
    picture->setPosition(at);
    addChild(picture, z, tag);
    return picture;
}

Vec2 GObject::centre() const { return Vec2(getContentSize().width / 2, getContentSize().height / 2); }

const GAME_OBJECT_DEF& GObject::offsets() const {
    static const GAME_OBJECT_DEF none{};
    return offsets_ ? *offsets_ : none;
}

Vec2 GObject::mainOffset(int code) const {
    const GAME_OBJECT_DEF& o = offsets();
    if (code >= 0 && code < 20) return o.balloonOffset;
    if (code >= 20 && code < 40) return o.lineHorizontalOffset;
    if (code >= 40 && code < 60) return o.lineVerticalOffset;
    if (code >= 60 && code < 80) return o.bombOffset[size_t(code - 60)];
    if (code >= 80 && code < 100) return o.keyOffset;
    if (code >= 100 && code < 120) return o.heliumOffset;
    return Vec2();
}

void GObject::setFlags(bool arround, bool floats, bool swappable, int newWay) {
    arroundObject = arround;
    // A case holds the object in place until the move engine breaks it.
    floating = floats && lock == 0;
    changeable = swappable && lock == 0;
    way = newWay;
}

void GObject::startIdle(Sprite* picture, int c) {
    idleAnimation = idleFlipBook(c, t(kIdleFrameSeconds));
    resetAnim(picture);
}

void GObject::resetAnim(Sprite* picture) { idleAfter(picture, nullptr); }

void GObject::idleAfter(Sprite* picture, DelayedCall* ended) {
    if (!picture || !idleAnimation) return;
    const double wait = double(platform::nextRandom() % kIdleWaitSpread) / 1000.0 + kIdleWaitMin;
    // The flip-book is only seen: unseen, it is just its length, and the next wait is drawn when it
    // ends, by the same action waiting again.
    if (!nodesAreDrawn()) {
        const double seconds = t(wait) + idleAnimation->getDuration();
        if (!ended || !ended->again(seconds))
            picture->runAction(
                DelayedCall::create(seconds, [this, picture](DelayedCall& self) { idleAfter(picture, &self); }));
        return;
    }
    auto again = [this, picture] { resetAnim(picture); };
    picture->runAction(Sequence::create({DelayTime::create(t(wait)), Animate::create(idleAnimation), CallFunc::create(again)}));
}
