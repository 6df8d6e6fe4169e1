/*
 * Simulates a particle emitter and draws one quad for each living particle. update first emits as
 * many particles as the passed time has earned, then moves and ages the living, drops the dead and
 * may remove the emitter from its parent. emit fixes a particle's random start values and its
 * changes per second, so later settings for speed, size or colour reach only new particles, while
 * gravity is read at every step. The position type decides the space that positions are stored in,
 * and emit and draw both have to follow it.
 */
#include "engine/nodes/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/plist.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace eng {

namespace {

// -1 .. 1 from the engine's shared random source.
float spread() {
    return static_cast<float>(random().realIn(-1.0, 1.0));
}

// Gives the fallback for a missing key and for a value that does not read as a finite number. A
// string element holding "12.5" still counts as 12.5.
float num(const PlistValue& d, const char* key, float fallback) {
    const PlistValue* v = d.find(key);
    auto n = v ? v->asNumber() : std::nullopt;
    return n && std::isfinite(*n) ? static_cast<float>(*n) : fallback;
}

// Channels fall back one by one: a file with only the red key keeps the other three from the
// fallback.
Color4F color(const PlistValue& d, const char* prefix, Color4F fallback) {
    std::string p(prefix);
    return {num(d, (p + "Red").c_str(), fallback.r), num(d, (p + "Green").c_str(), fallback.g),
            num(d, (p + "Blue").c_str(), fallback.b), num(d, (p + "Alpha").c_str(), fallback.a)};
}

// Keeps the slash, so "fx/fire.plist" gives "fx/" and a file name can be appended directly; a path
// without a slash gives an empty string.
std::string directoryOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

ParticleSystem::ParticleSystem() {
    setAnchorPoint({0.5f, 0.5f});
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    auto* p = new ParticleSystem();
    p->autorelease();
    p->setTotalParticles(count);
    return p;
}

ParticleSystem* ParticleSystem::create(const std::string& file) {
    ParticleSystem* p = createWithTotalParticles(100);
    auto text = fileUtils().readText(file, kMaxDataFileBytes);
    std::string error;
    auto root = text ? parsePlist(*text, &error) : std::nullopt;
    if (!text) {
        logMissingAsset("ParticleSystem: cannot read '", file, "'; using defaults");
        return p;
    }
    if (!root || !root->isDict()) {
        logWarn("ParticleSystem: cannot read '", file, "'", error.empty() ? "" : ": ", error,
                "; using defaults");
        return p;
    }
    const PlistValue& d = *root;
    p->setTotalParticles(static_cast<int>(num(d, "maxParticles", 100)));
    p->duration_ = num(d, "duration", kDurationInfinity);
    p->life_ = std::max(0.f, num(d, "particleLifespan", 1));
    p->lifeVar_ = num(d, "particleLifespanVariance", 0);
    // Derived from the count and life set just above, so it must follow them: 100 particles living
    // 2 seconds need 50 a second to stay full. A life of 0 gives rate 0, which emits nothing.
    p->emissionRate_ = p->life_ > 0 ? static_cast<float>(p->total_) / p->life_ : 0;
    p->angle_ = num(d, "angle", 90);
    p->angleVar_ = num(d, "angleVariance", 0);
    p->speed_ = num(d, "speed", 100);
    p->speedVar_ = num(d, "speedVariance", 0);
    p->gravity_ = {num(d, "gravityx", 0), num(d, "gravityy", 0)};
    p->posVar_ = {num(d, "sourcePositionVariancex", 0), num(d, "sourcePositionVariancey", 0)};
    p->startSize_ = num(d, "startParticleSize", 10);
    p->startSizeVar_ = num(d, "startParticleSizeVariance", 0);
    // A negative end size tells emit to keep the start size for the whole life.
    p->endSize_ = num(d, "finishParticleSize", -1);
    p->startColor_ = color(d, "startColor", p->startColor_);
    p->startColorVar_ = color(d, "startColorVariance", p->startColorVar_);
    p->endColor_ = color(d, "finishColor", p->endColor_);
    p->endColorVar_ = color(d, "finishColorVariance", p->endColorVar_);
    p->startSpin_ = num(d, "rotationStart", 0);
    p->endSpin_ = num(d, "rotationEnd", 0);
    // The texture name is taken relative to the plist's own directory. With no name, texture_
    // stays empty and draw uses the placeholder.
    if (const PlistValue* t = d.find("textureFileName"); t && t->asString() && !t->asString()->empty())
        p->texture_ =
            RefPtr<Texture2D>(TextureCache::instance().addImage(directoryOf(file) + *t->asString()));
    return p;
}

// Shrinking below the living count cuts from the end of the vector, which holds the newest
// particles.
void ParticleSystem::setTotalParticles(int n) {
    total_ = std::clamp(n, 0, 100000);
    if (particles_.size() > static_cast<std::size_t>(total_))
        particles_.resize(static_cast<std::size_t>(total_));
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Ends emission only; living particles go on moving in update until their time runs out.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::emit() {
    Particle p;
    p.timeToLive = std::max(0.f, life_ + lifeVar_ * spread());
    // GROUPED particles start around the emitter's own origin. The others start around its
    // position in the parent, so they stay behind when it moves.
    Vec2 origin = positionType_ == PositionType::GROUPED ? Vec2() : getPosition();
    p.position = origin + Vec2(posVar_.x * spread(), posVar_.y * spread());
    float a = degreesToRadians(angle_ + angleVar_ * spread());
    float s = speed_ + speedVar_ * spread();
    p.velocity = Vec2(std::cos(a), std::sin(a)) * s;
    auto vary = [](const Color4F& c, const Color4F& v) {
        return Color4F(std::clamp(c.r + v.r * spread(), 0.f, 1.f), std::clamp(c.g + v.g * spread(), 0.f, 1.f),
                       std::clamp(c.b + v.b * spread(), 0.f, 1.f),
                       std::clamp(c.a + v.a * spread(), 0.f, 1.f));
    };
    p.color = vary(startColor_, startColorVar_);
    Color4F end = vary(endColor_, endColorVar_);
    // Divisor for the changes per second; 1 stands in for a life of 0 to avoid dividing by zero.
    float life = p.timeToLive > 0 ? p.timeToLive : 1;
    // Alpha going from 1 to 0 over 2 seconds changes by -0.5 a second.
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};
    p.size = std::max(0.f, startSize_ + startSizeVar_ * spread());
    p.deltaSize = endSize_ < 0 ? 0 : (endSize_ - p.size) / life;
    p.rotation = startSpin_;
    p.deltaRotation = (endSpin_ - startSpin_) / life;
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        // Seconds between two particles: an emission rate of 10 gives 0.1. A step of 0.25 then
        // emits two and carries about 0.05 over to the next step, so the average holds at any
        // frame rate.
        double rate = 1.0 / emissionRate_;
        emitCounter_ += dt;
        while (emitCounter_ >= rate && particles_.size() < static_cast<std::size_t>(total_)) {
            emit();
            emitCounter_ -= rate;
        }
        // While the emitter is full, unspent time is capped at one interval; otherwise it would
        // pile up and burst out as soon as places came free.
        if (particles_.size() >= static_cast<std::size_t>(total_))
            emitCounter_ = std::min(emitCounter_, rate);
        elapsed_ += dt;
        // Checked after emission, so a duration of 0 still emits what the first step has earned.
        // Negative durations run on.
        if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
    }
    // Particles born in this step are moved by the full dt as well. Velocity changes before
    // position, so gravity acts on the same step's movement.
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        p.velocity += gravity_ * dt;
        p.position += p.velocity * dt;
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                   p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });
    // Has to stay last: the parent may hold the last reference, so removal can destroy this
    // object.
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const DrawContext& context) {
    Texture2D* tex = texture_ ? texture_.get() : TextureCache::instance().placeholder();
    // GROUPED particles move with the emitter; the others stay where they were born in the parent.
    AffineTransform base = context.transform;
    // Cancels the emitter's own transform, which leaves the parent's space that these positions
    // are stored in.
    if (positionType_ != PositionType::GROUPED) base = base * getNodeToParentTransform().inverse();
    for (const Particle& p : particles_) {
        QuadCommand q;
        q.texture = RefPtr<Texture2D>(tex);
        q.source = {0, 0, tex->getContentSize().width, tex->getContentSize().height};
        // Centred on 0, 0 so that the rotation below turns the quad about its middle.
        q.dest = {-p.size / 2, -p.size / 2, p.size, p.size};
        q.transform = base * AffineTransform::translation(p.position.x, p.position.y) *
                      AffineTransform::rotation(-degreesToRadians(p.rotation));
        // Clamps before narrowing, as a fade can overshoot in its last step: 1.01 gives 258, which
        // would wrap to 2 instead of staying at 255.
        auto ch = [](float v) {
            return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L));
        };
        q.color = {ch(p.color.r), ch(p.color.g), ch(p.color.b),
                   static_cast<std::uint8_t>(ch(p.color.a) * context.opacity / 255)};
        q.node = this;
        renderer.drawQuad(q);
    }
}

}  // namespace eng
