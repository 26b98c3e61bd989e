/*
 * Emits and moves particles on the CPU. Play() resets the cycle and emits a burst; each Simulate()
 * then ages and moves the live particles, drops the expired ones and, while playing, emits what
 * the rate owes and ends or repeats the cycle. Stop() only halts emission, so particles already in
 * the list go on until their lifetime is over.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace platform {

ParticleEffect::ParticleEffect(ParticleSettings settings, glm::vec4 color)
    : settings_(settings), material_{color, false} {}

void ParticleEffect::Start() {
    // The seed depends only on the index, so the same index draws the same random sequence from
    // here on.
    random_.seed(static_cast<unsigned>(Id().index) * 7919u + 1u);
    // If Play() was called before Start(), its burst is already out; the flag prevents a second
    // one.
    if (settings_.playOnAwake && !startedOnce_)
        Play();
}

void ParticleEffect::Update() {
    Simulate(Time::deltaTime());
}

void ParticleEffect::Play() {
    startedOnce_ = true;
    playing_ = true;
    cycleTime_ = 0;
    emissionDebt_ = 0;
    Emit(settings_.burstCount);
}

void ParticleEffect::Stop() {
    playing_ = false;
}

void ParticleEffect::Clear() {
    particles_.clear();
}

void ParticleEffect::Emit(int count) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Transform& transform = GetTransform();
    const glm::vec3 origin = transform.Position();
    const glm::quat rotation = transform.Rotation();
    const float spread = glm::radians(glm::clamp(settings_.spreadDegrees, 0.0f, 180.0f));
    // Particles beyond maxParticles are dropped, not emitted later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings_.maxParticles; ++i) {
        // Uniform over the spherical cap of the spread around +Y.
        const float cosAngle = 1.0f - unit(random_) * (1.0f - std::cos(spread));
        const float sinAngle = std::sqrt(std::max(0.0f, 1.0f - cosAngle * cosAngle));
        const float around = unit(random_) * glm::two_pi<float>();
        const glm::vec3 direction =
            rotation * glm::vec3(sinAngle * std::cos(around), cosAngle, sinAngle * std::sin(around));
        // With speed 3 and variation 0.5 the result lies between 1.5 and 4.5.
        const float speed =
            settings_.speed * (1.0f + settings_.speedVariation * (unit(random_) * 2.0f - 1.0f));
        particles_.push_back({origin, direction * speed, 0.0f, settings_.lifetime, settings_.size});
    }
}

void ParticleEffect::Simulate(float deltaTime) {
    if (deltaTime <= 0)
        return;
    // Live particles move before new ones are emitted, so a new particle is left at the origin
    // with age 0 for this step.
    for (Particle& particle : particles_) {
        particle.age += deltaTime;
        particle.velocity.y -= settings_.gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_)
        return;
    cycleTime_ += deltaTime;
    // Carries the fraction of a particle between steps. At 30 per second and 60 steps a second
    // each step owes about 0.5, so roughly every second step emits one; plain truncation would
    // emit none.
    emissionDebt_ += settings_.ratePerSecond * deltaTime;
    const int due = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(due);
    Emit(due);
    if (cycleTime_ >= settings_.duration) {
        if (settings_.loop) {
            // Keeps the overshoot so loops do not drift: a duration of 1 reached at 1.02 restarts
            // at 0.02. The floor of 1e-3 avoids fmod by zero, which gives NaN. A step longer than
            // several cycles still emits a single burst.
            cycleTime_ = std::fmod(cycleTime_, std::max(settings_.duration, 1e-3f));
            Emit(settings_.burstCount);
        } else {
            playing_ = false;
        }
    }
}

glm::vec4 ParticleEffect::ColorOf(const Particle& particle) const {
    // A lifetime of zero counts as the end of life instead of dividing by zero.
    const float t = particle.lifetime > 0 ? particle.age / particle.lifetime : 1.0f;
    return material_.color * glm::mix(glm::vec4(1.0f), settings_.endColor, t);
}

float ParticleEffect::SizeOf(const Particle& particle) const {
    const float t = particle.lifetime > 0 ? particle.age / particle.lifetime : 1.0f;
    return particle.size * glm::mix(1.0f, settings_.endSize, t);
}

}  // namespace platform
