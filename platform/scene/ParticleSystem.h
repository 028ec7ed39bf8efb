#pragma once
// Particle systems as the common particle property-list format describes them (gravity and
// radius emitters). The simulation runs on the director's timeline through an action on the
// system, in fixed steps of 1/60 s, so a run is the same however the clock is stepped; random
// draws come from the C library's rand(), so a run is repeated by seeding it with srand().
// The game's own generator (platform/base/Random.h) is left untouched. Particles are kept as state; drawers
// read them (ParticleSystemQuad gives each one's quad).
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/scene/Node.h"
#include "platform/scene/Texture.h"

namespace platform {

class PlistValue;

struct Particle {
    Vec2 pos;       // from the emitter's origin, in node space
    Vec2 startPos;  // the emitter's reference point when the particle was born
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;  // degrees, clockwise
    float timeToLive = 0;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode.
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

// GL blend factor values as the format stores them.
struct BlendFunc {
    int src = 770;  // GL_SRC_ALPHA
    int dst = 771;  // GL_ONE_MINUS_SRC_ALPHA
    static constexpr int kOne = 1;
    // Destination factor one: colours add up (glows, sparks).
    bool isAdditive() const { return dst == kOne; }
};

class ParticleSystem : public Node {
public:
    enum class EmitterMode { GRAVITY = 0, RADIUS = 1 };
    // FREE: particles stay where they were born in the world; RELATIVE: they stay in the parent's
    // space; GROUPED: they move with the emitter.
    enum class PositionType { FREE = 0, RELATIVE = 1, GROUPED = 2 };
    static constexpr float kDurationInfinity = -1;
    // A finish size or end radius of -1 means "the same as at the start".
    static constexpr float kStartEqualsEnd = -1;
    static constexpr double kStepSeconds = 1.0 / 60;

    ParticleSystem();

    // Reads the description `plist` (through the file finder); false with an error line when it
    // is missing or unreadable. The texture is looked up relative to the plist's folder.
    bool initWithFile(const std::string& plist);
    // Applies a parsed description; `folder` is where its texture file is looked for.
    bool initWithDictionary(const PlistValue& dict, const std::string& folder);

    // Starts emitting afresh: the particles alive now are dropped.
    void resetSystem();
    // Stops emitting; the particles alive now live out their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    // Once stopped and with no particle left, the system removes itself from its parent.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // Moves the simulation on by `dt` seconds (the timeline calls it; tests may too).
    void update(float dt);

    size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    // Where particle i is now, in node space (position type applied).
    Vec2 getParticlePosition(size_t i) const;

    // --- emitter settings ---
    EmitterMode getEmitterMode() const { return mode_; }
    void setEmitterMode(EmitterMode m) { mode_ = m; }
    PositionType getPositionType() const { return positionType_; }
    void setPositionType(PositionType t) { positionType_ = t; }
    int getTotalParticles() const { return totalParticles_; }
    void setTotalParticles(int n);
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float r) { emissionRate_ = r; }
    float getLife() const { return life_; }
    void setLife(float l) { life_ = l; }
    float getLifeVar() const { return lifeVar_; }
    void setLifeVar(float v) { lifeVar_ = v; }
    float getAngle() const { return angle_; }
    void setAngle(float a) { angle_ = a; }
    float getAngleVar() const { return angleVar_; }
    void setAngleVar(float v) { angleVar_ = v; }
    Vec2 getSourcePosition() const { return sourcePosition_; }
    void setSourcePosition(Vec2 p) { sourcePosition_ = p; }
    Vec2 getPosVar() const { return posVar_; }
    void setPosVar(Vec2 v) { posVar_ = v; }
    float getStartSize() const { return startSize_; }
    void setStartSize(float s) { startSize_ = s; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setStartSizeVar(float v) { startSizeVar_ = v; }
    float getEndSize() const { return endSize_; }
    void setEndSize(float s) { endSize_ = s; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setEndSizeVar(float v) { endSizeVar_ = v; }
    Color4F getStartColor() const { return startColor_; }
    void setStartColor(Color4F c) { startColor_ = c; }
    Color4F getStartColorVar() const { return startColorVar_; }
    void setStartColorVar(Color4F c) { startColorVar_ = c; }
    Color4F getEndColor() const { return endColor_; }
    void setEndColor(Color4F c) { endColor_ = c; }
    Color4F getEndColorVar() const { return endColorVar_; }
    void setEndColorVar(Color4F c) { endColorVar_ = c; }
    float getStartSpin() const { return startSpin_; }
    void setStartSpin(float s) { startSpin_ = s; }
    float getStartSpinVar() const { return startSpinVar_; }
    void setStartSpinVar(float v) { startSpinVar_ = v; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpin(float s) { endSpin_ = s; }
    float getEndSpinVar() const { return endSpinVar_; }
    void setEndSpinVar(float v) { endSpinVar_ = v; }
    // Gravity mode.
    Vec2 getGravity() const { return gravity_; }
    void setGravity(Vec2 g) { gravity_ = g; }
    float getSpeed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    float getSpeedVar() const { return speedVar_; }
    void setSpeedVar(float v) { speedVar_ = v; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccel(float a) { radialAccel_ = a; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setRadialAccelVar(float v) { radialAccelVar_ = v; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccel(float a) { tangentialAccel_ = a; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }
    void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }
    bool getRotationIsDir() const { return rotationIsDir_; }
    void setRotationIsDir(bool on) { rotationIsDir_ = on; }
    // Radius mode.
    float getStartRadius() const { return startRadius_; }
    void setStartRadius(float r) { startRadius_ = r; }
    float getStartRadiusVar() const { return startRadiusVar_; }
    void setStartRadiusVar(float v) { startRadiusVar_ = v; }
    float getEndRadius() const { return endRadius_; }
    void setEndRadius(float r) { endRadius_ = r; }
    float getEndRadiusVar() const { return endRadiusVar_; }
    void setEndRadiusVar(float v) { endRadiusVar_ = v; }
    float getRotatePerSecond() const { return rotatePerSecond_; }
    void setRotatePerSecond(float d) { rotatePerSecond_ = d; }
    float getRotatePerSecondVar() const { return rotatePerSecondVar_; }
    void setRotatePerSecondVar(float v) { rotatePerSecondVar_ = v; }

    Texture* getTexture() const { return texture_.get(); }
    void setTexture(RefPtr<Texture> t) { texture_ = std::move(t); }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }

    void onEnter() override;

private:
    void armTimeline();
    void addParticle();
    Vec2 referencePoint() const;

    std::vector<Particle> particles_;
    bool active_ = true;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;

    EmitterMode mode_ = EmitterMode::GRAVITY;
    PositionType positionType_ = PositionType::FREE;
    int totalParticles_ = 0;
    float duration_ = kDurationInfinity;
    float emissionRate_ = 0;
    float life_ = 0, lifeVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    Vec2 sourcePosition_, posVar_;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    bool rotationIsDir_ = false;
    float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;
    RefPtr<Texture> texture_;
    BlendFunc blend_;
};

// One particle as a drawable square: `toNode` maps the unit square (0..1, y up; texture top at
// y = 1) onto the particle's turned square in node space.
struct ParticleQuad {
    AffineTransform toNode;
    Color4F color;
};

class ParticleSystemQuad : public ParticleSystem {
public:
    // A system from the description file `plist`; on a missing or bad file an error line and an
    // empty, inactive system that still works as a node.
    static RefPtr<ParticleSystemQuad> create(const std::string& plist);
    // An empty system of `totalParticles` places to configure by hand.
    static RefPtr<ParticleSystemQuad> createWithTotalParticles(int totalParticles);
    // The squares of the live particles, in emission order.
    std::vector<ParticleQuad> getQuads() const;
};

}  // namespace platform
