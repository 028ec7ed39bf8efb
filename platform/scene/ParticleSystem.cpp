/*
 * Turns a parsed particle description into emitter settings, then simulates and places the
 * particles in fixed steps. A timeline action on the node cuts incoming time into equal steps and
 * calls update() for each, which emits, moves and ages the particles, then drops the dead ones.
 * Starting values and per-second rates are drawn once at birth, so a step adds rate times dt and
 * makes no draws for particles already alive. getQuads() reads that state and asks
 * getParticlePosition() to make up for the emitter's movement since each birth.
 */
#include "platform/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "platform/action/Action.h"
#include "platform/base/Log.h"
#include "platform/scene/PropertyList.h"
#include "platform/scene/TextureCache.h"
#include "platform/system/Director.h"
#include "platform/system/FileUtils.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// A description asking for more is capped: one bad number must not exhaust memory.
constexpr int kMaxParticles = 20000;
constexpr int kTimelineTag = -0x7061;  // outside the game's tags

// Uniform in [-1, 1].
float rnd11() { return float(std::rand()) / float(RAND_MAX) * 2 - 1; }
float radians(float deg) { return deg * float(std::numbers::pi) / 180; }
float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// The simulation's clock: an action on the system that turns the timeline's steps, whatever their
// length, into fixed steps. It never ends by itself and fires no instant event, so the director
// never stops the clock for it.
class ParticleTimeline : public Action {
public:
    double advance(double dt) override {
        carry_ += dt;
        // The tolerance lets a step that falls short only by rounding run now: a dt of 0.05 gives
        // three steps, while 0.04 gives two and leaves about 0.0067 in carry_. halted_ is tested
        // before each step, so an update that halts the action ends the loop.
        while (carry_ >= ParticleSystem::kStepSeconds - 1e-9 && !halted_) {
            carry_ -= ParticleSystem::kStepSeconds;
            if (auto* system = dynamic_cast<ParticleSystem*>(target_)) system->update(float(ParticleSystem::kStepSeconds));
        }
        return 0;
    }
    bool isDone() const override { return false; }
    double nextEventIn() const override { return kNoEvent; }

private:
    double carry_ = 0;
};

// The keys are the prefix plus a channel name, so "startColor" reads startColorRed,
// startColorGreen and so on.
Color4F readColor(const PlistValue& d, const char* prefix) {
    std::string p = prefix;
    return Color4F(d[p + "Red"].asFloat(), d[p + "Green"].asFloat(), d[p + "Blue"].asFloat(), d[p + "Alpha"].asFloat());
}

Color4F clampColor(Color4F c) { return Color4F(clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)); }

// Each channel gets its own draw, so a variance shifts the hue as well as the brightness. A base
// of 0.9 with variance 0.3 and a draw of 1 gives 1.2, which is kept as 1.
Color4F varied(Color4F base, Color4F var) {
    return clampColor(Color4F(base.r + var.r * rnd11(), base.g + var.g * rnd11(), base.b + var.b * rnd11(), base.a + var.a * rnd11()));
}

}  // namespace

ParticleSystem::ParticleSystem() { armTimeline(); }

// May be called repeatedly: the tag check keeps a second clock from being added, which would run
// the simulation at double speed.
void ParticleSystem::armTimeline() {
    // Without a director there is no timeline yet; entering a scene arms it.
    if (!Director::getInstance() || getActionByTag(kTimelineTag)) return;
    RefPtr<Action> timeline = makeRef<ParticleTimeline>();
    timeline->setTag(kTimelineTag);
    runAction(timeline);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // A stopAllActions() on the system must not freeze it for good.
    armTimeline();
}

void ParticleSystem::setTotalParticles(int n) {
    if (n > kMaxParticles) KWARN("particle system: %d particles asked for, %d kept", n, kMaxParticles);
    totalParticles_ = std::clamp(n, 0, kMaxParticles);
    // New particles are appended, so shrinking drops the youngest. The emission rate is not
    // recomputed here.
    if (particles_.size() > size_t(totalParticles_)) particles_.resize(size_t(totalParticles_));
}

bool ParticleSystem::initWithFile(const std::string& plist) {
    PlistValue dict;
    std::string error, full;
    if (!loadPropertyList(plist, dict, error, &full)) {
        KERROR("particle system %s: %s", plist.c_str(), error.c_str());
        return false;
    }
    if (!dict.isDict()) {
        KERROR("particle system %s: not a dictionary", plist.c_str());
        return false;
    }
    return initWithDictionary(dict, fs::path(full).parent_path().string());
}

// The description's source position becomes the node's position (the game then places the system
// where it wants it); particles are born at the node's origin, spread by the position variance.
bool ParticleSystem::initWithDictionary(const PlistValue& d, const std::string& folder) {
    // Set first because the emission rate below is worked out from the capped total.
    setTotalParticles(d["maxParticles"].asInt());
    angle_ = d["angle"].asFloat();
    angleVar_ = d["angleVariance"].asFloat();
    duration_ = d["duration"].asFloat();
    // The blend factors keep their present values when the description has no such key.
    if (d.has("blendFuncSource")) blend_.src = d["blendFuncSource"].asInt();
    if (d.has("blendFuncDestination")) blend_.dst = d["blendFuncDestination"].asInt();
    startColor_ = readColor(d, "startColor");
    startColorVar_ = readColor(d, "startColorVariance");
    endColor_ = readColor(d, "finishColor");
    endColorVar_ = readColor(d, "finishColorVariance");
    startSize_ = d["startParticleSize"].asFloat();
    startSizeVar_ = d["startParticleSizeVariance"].asFloat();
    endSize_ = d["finishParticleSize"].asFloat();
    endSizeVar_ = d["finishParticleSizeVariance"].asFloat();
    setPosition(d["sourcePositionx"].asFloat(), d["sourcePositiony"].asFloat());
    posVar_ = Vec2(d["sourcePositionVariancex"].asFloat(), d["sourcePositionVariancey"].asFloat());
    startSpin_ = d["rotationStart"].asFloat();
    startSpinVar_ = d["rotationStartVariance"].asFloat();
    endSpin_ = d["rotationEnd"].asFloat();
    endSpinVar_ = d["rotationEndVariance"].asFloat();
    int type = d["positionType"].asInt();
    // Any other number falls back to FREE, whereas an unknown emitterType is refused below.
    positionType_ = type == 1 ? PositionType::RELATIVE : type == 2 ? PositionType::GROUPED : PositionType::FREE;

    int emitter = d["emitterType"].asInt();
    // Failing here leaves the settings read so far in place and skips resetSystem(); create() then
    // empties and stops the system.
    if (emitter != 0 && emitter != 1) {
        KERROR("particle system: unknown emitterType %d", emitter);
        return false;
    }
    mode_ = emitter == 0 ? EmitterMode::GRAVITY : EmitterMode::RADIUS;
    gravity_ = Vec2(d["gravityx"].asFloat(), d["gravityy"].asFloat());
    speed_ = d["speed"].asFloat();
    speedVar_ = d["speedVariance"].asFloat();
    radialAccel_ = d["radialAcceleration"].asFloat();
    radialAccelVar_ = d["radialAccelVariance"].asFloat();
    tangentialAccel_ = d["tangentialAcceleration"].asFloat();
    tangentialAccelVar_ = d["tangentialAccelVariance"].asFloat();
    rotationIsDir_ = d["rotationIsDir"].asBool();
    // The format's names are historical: "maxRadius" is where particles start, "minRadius" where they end.
    startRadius_ = d["maxRadius"].asFloat();
    startRadiusVar_ = d["maxRadiusVariance"].asFloat();
    endRadius_ = d["minRadius"].asFloat();
    endRadiusVar_ = d["minRadiusVariance"].asFloat();
    rotatePerSecond_ = d["rotatePerSecond"].asFloat();
    rotatePerSecondVar_ = d["rotatePerSecondVariance"].asFloat();

    life_ = d["particleLifespan"].asFloat();
    lifeVar_ = d["particleLifespanVariance"].asFloat();
    // Spreads the full count over one mean lifetime: 100 particles living 2 s give 50 births a
    // second. A lifespan of zero or less gives rate 0, and update() then emits nothing.
    emissionRate_ = life_ > 0 ? float(totalParticles_) / life_ : 0;

    texture_ = nullptr;
    std::string textureName = d["textureFileName"].asString();
    if (!textureName.empty()) {
        fs::path beside = fs::path(folder) / textureName;
        std::error_code ec;
        // A picture beside the description wins; otherwise the bare name goes to the file finder.
        // The error_code overload reports a failed lookup as false instead of throwing.
        std::string where = fs::is_regular_file(beside, ec) ? beside.string() : textureName;
        if (!FileUtils::getInstance().fullPathForFilename(where).empty()) texture_ = TextureCache::getInstance().addImage(where);
        if (!texture_) KERROR("particle system: texture %s not found; particles run without it", textureName.c_str());
    } else if (d.has("textureImageData")) {
        KWARN("particle system: embedded texture data is not read; name the picture in textureFileName");
    }
    resetSystem();
    return true;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
    armTimeline();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    // elapsed_ is read only while the system is active, and resetSystem() zeroes it before the
    // next run.
    elapsed_ = duration_;
    emitCounter_ = 0;
}

// The point is in world space for FREE and in the parent's space for RELATIVE.
// getParticlePosition() must pick the inverse transform of the same space.
Vec2 ParticleSystem::referencePoint() const {
    switch (positionType_) {
        case PositionType::FREE: return convertToWorldSpace(Vec2());
        case PositionType::RELATIVE: return getPosition();
        case PositionType::GROUPED: break;
    }
    return Vec2();
}

Vec2 ParticleSystem::getParticlePosition(size_t i) const {
    const Particle& p = particles_.at(i);
    if (positionType_ == PositionType::GROUPED) return p.pos;
    // The emitter has moved since the birth: bring the displacement into node space.
    Vec2 d = p.startPos - referencePoint();
    // Only the linear part is applied, because d is a displacement and translation must not shift
    // it. If an unturned, unscaled emitter goes from x = 100 to 130, d.x is -30 and the particle
    // stays put in the world. p.pos itself remains in node space, so turning or scaling the node
    // still affects it.
    AffineTransform inv = positionType_ == PositionType::FREE ? getWorldToNodeTransform() : getNodeToParentTransform().inverse();
    return p.pos + Vec2(inv.a * d.x + inv.c * d.y, inv.b * d.x + inv.d * d.y);
}

void ParticleSystem::addParticle() {
    Particle p;
    p.timeToLive = std::max(0.f, life_ + lifeVar_ * rnd11());
    p.pos = Vec2(sourcePosition_.x + posVar_.x * rnd11(), sourcePosition_.y + posVar_.y * rnd11());
    p.startPos = referencePoint();

    Color4F start = varied(startColor_, startColorVar_), end = varied(endColor_, endColorVar_);
    p.color = start;
    // A zero lifetime would make the divisions below yield infinity or NaN. Such a particle is
    // erased in the same update() that creates it.
    const float ttl = p.timeToLive > 0 ? p.timeToLive : 1;
    p.deltaColor = Color4F((end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl, (end.a - start.a) / ttl);

    p.size = std::max(0.f, startSize_ + startSizeVar_ * rnd11());
    // The marker is compared exactly, and the end variance is then ignored. Otherwise the size
    // reaches its end value at death: 20 to 5 over 3 s is -5 a second.
    if (endSize_ == kStartEqualsEnd) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.f, endSize_ + endSizeVar_ * rnd11());
        p.deltaSize = (endSize - p.size) / ttl;
    }
    p.rotation = startSpin_ + startSpinVar_ * rnd11();
    p.deltaRotation = (endSpin_ + endSpinVar_ * rnd11() - p.rotation) / ttl;

    const float a = radians(angle_ + angleVar_ * rnd11());
    if (mode_ == EmitterMode::GRAVITY) {
        const float s = speed_ + speedVar_ * rnd11();
        p.dir = Vec2(std::cos(a), std::sin(a)) * s;
        p.radialAccel = radialAccel_ + radialAccelVar_ * rnd11();
        p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * rnd11();
        // atan2 measures counter-clockwise and rotation is clockwise, hence the minus: a direction
        // of (0, 1) gives -90. This is set at birth only; later changes of direction do not turn
        // the particle, but deltaRotation does.
        if (rotationIsDir_) p.rotation = -std::atan2(p.dir.y, p.dir.x) * 180 / float(std::numbers::pi);
    } else {
        p.radius = startRadius_ + startRadiusVar_ * rnd11();
        p.deltaRadius = endRadius_ == kStartEqualsEnd ? 0 : (endRadius_ + endRadiusVar_ * rnd11() - p.radius) / ttl;
        p.angle = a;
        // Despite the field's name the value is in radians per second, as update() adds it
        // straight to the angle in radians.
        p.degreesPerSecond = radians(rotatePerSecond_ + rotatePerSecondVar_ * rnd11());
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        // Seconds between births: 50 a second gives 0.02. With steps of 1/60 s the first step
        // emits nothing and the second emits one, leaving about 0.013 in the counter.
        const float rate = 1 / emissionRate_;
        // Time is not saved up while the system is full, so freed places do not cause a burst.
        if (particles_.size() < size_t(totalParticles_)) emitCounter_ += dt;
        while (particles_.size() < size_t(totalParticles_) && emitCounter_ > rate) {
            addParticle();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        // A duration of 0 still gets one step, since the test follows the emission.
        if (duration_ != kDurationInfinity && duration_ < elapsed_) stopSystem();
    }

    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        // The dead are only skipped here; erasing inside the loop would invalidate its iterators.
        if (p.timeToLive <= 0) continue;
        if (mode_ == EmitterMode::GRAVITY) {
            float len = p.pos.length();
            // A particle exactly on the origin has no outward direction, and dividing by zero
            // would turn its position into NaN.
            Vec2 radial = len > 0 ? p.pos / len : Vec2();
            // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1). It
            // must be taken before radial is scaled, or the radial acceleration would leak into
            // it.
            Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
            radial = radial * p.radialAccel;
            // Velocity changes before position, so the new speed already counts in this step:
            // gravity of -600 takes 10 off dir.y each 1/60 s.
            p.dir += (radial + tangential + gravity_) * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The position is rebuilt from angle and radius, so the source position and its
            // variance have no effect in this mode. Angle 0 lies at (-radius, 0).
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color = Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
                          p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    // Survivors keep their order, which getQuads() relies on for emission order.
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });

    // Stays last, because leaving the parent may release the last reference to this system.
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) removeFromParent(true);
}

RefPtr<ParticleSystemQuad> ParticleSystemQuad::create(const std::string& plist) {
    RefPtr<ParticleSystemQuad> s = makeRef<ParticleSystemQuad>();
    if (!s->initWithFile(plist)) {
        s->setTotalParticles(0);
        s->stopSystem();
    }
    return s;
}

RefPtr<ParticleSystemQuad> ParticleSystemQuad::createWithTotalParticles(int totalParticles) {
    RefPtr<ParticleSystemQuad> s = makeRef<ParticleSystemQuad>();
    // The emission rate is still 0, so nothing is born until the caller sets it; a lifetime is
    // needed too, or particles die in their first step.
    s->setTotalParticles(totalParticles);
    return s;
}

std::vector<ParticleQuad> ParticleSystemQuad::getQuads() const {
    std::vector<ParticleQuad> quads;
    quads.reserve(getParticleCount());
    for (size_t i = 0; i < getParticleCount(); ++i) {
        const Particle& p = getParticles()[i];
        const Vec2 at = getParticlePosition(i);
        ParticleQuad q;
        // Centring comes first so that scaling and turning act about the particle's middle. With
        // size 10, no rotation and a position of (30, 0), the corner (0, 0) goes to (-0.5, -0.5),
        // then (-5, -5), then (25, -5).
        q.toNode = AffineTransform::translation(-0.5f, -0.5f)
                       .then(AffineTransform::scaling(p.size, p.size))
                       .then(AffineTransform::rotationClockwise(p.rotation))
                       .then(AffineTransform::translation(at.x, at.y));
        q.color = clampColor(p.color);
        quads.push_back(q);
    }
    return quads;
}

}  // namespace platform
