// A simple gravity-mode particle emitter, configurable in code or from a particle .plist (the key
// names of the usual particle designer output).
#pragma once

#include <string>
#include <vector>

#include "engine/base/node.h"
#include "engine/render/texture.h"

namespace eng {

class ParticleSystem : public Node {
  public:
    enum class PositionType { FREE, RELATIVE, GROUPED };
    static constexpr float kDurationInfinity = -1;

    // A missing or bad file gives an emitter of the defaults (and one log line).
    static ParticleSystem* create(const std::string& plist);
    static ParticleSystem* createWithTotalParticles(int count);
    ParticleSystem();

    struct Particle {
        Vec2 position;  // in the emitter's space (GROUPED) or the parent's (FREE, RELATIVE)
        Vec2 velocity;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };

    void setTotalParticles(int n);
    int getTotalParticles() const { return total_; }
    std::size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    // Seconds the emitter emits; kDurationInfinity for ever.
    void setDuration(float d) { duration_ = d; }
    float getDuration() const { return duration_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond < 0 ? 0 : perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    void setLife(float l) { life_ = l; }
    void setLifeVar(float v) { lifeVar_ = v; }
    void setAngle(float degrees) { angle_ = degrees; }
    void setAngleVar(float v) { angleVar_ = v; }
    void setSpeed(float s) { speed_ = s; }
    void setSpeedVar(float v) { speedVar_ = v; }
    void setGravity(Vec2 g) { gravity_ = g; }
    void setPosVar(Vec2 v) { posVar_ = v; }
    void setStartSize(float s) { startSize_ = s; }
    void setStartSizeVar(float v) { startSizeVar_ = v; }
    void setEndSize(float s) { endSize_ = s; }
    void setStartColor(const Color4F& c) { startColor_ = c; }
    void setStartColorVar(const Color4F& c) { startColorVar_ = c; }
    void setEndColor(const Color4F& c) { endColor_ = c; }
    void setEndColorVar(const Color4F& c) { endColorVar_ = c; }
    const Color4F& getStartColor() const { return startColor_; }
    const Color4F& getEndColor() const { return endColor_; }
    void setStartSpin(float s) { startSpin_ = s; }
    void setEndSpin(float s) { endSpin_ = s; }
    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }
    void setTexture(Texture2D* texture) { texture_ = RefPtr<Texture2D>(texture); }
    Texture2D* getTexture() const { return texture_.get(); }
    // Removes the emitter from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    bool isActive() const { return active_; }
    void stopSystem();
    void resetSystem();

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const DrawContext& context) override;

  private:
    void emit();

    std::vector<Particle> particles_;
    int total_ = 100;
    float duration_ = kDurationInfinity;
    float emissionRate_ = 10;
    float life_ = 1, lifeVar_ = 0;
    float angle_ = 90, angleVar_ = 0;
    float speed_ = 100, speedVar_ = 0;
    Vec2 gravity_;
    Vec2 posVar_;
    float startSize_ = 10, startSizeVar_ = 0, endSize_ = -1;
    Color4F startColor_{1, 1, 1, 1}, startColorVar_{0, 0, 0, 0}, endColor_{1, 1, 1, 0},
        endColorVar_{0, 0, 0, 0};
    float startSpin_ = 0, endSpin_ = 0;
    PositionType positionType_ = PositionType::FREE;
    RefPtr<Texture2D> texture_;
    bool autoRemove_ = false;
    bool active_ = true;
    double elapsed_ = 0;
    double emitCounter_ = 0;
};

}  // namespace eng
