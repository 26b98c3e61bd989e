#pragma once

#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "platform/assets/AssetsFwd.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/LiveComponents.h"

namespace platform {

enum class ParticleShape { Cube, Quad };

struct ParticleSettings {
    static void Fields(FieldList<ParticleSettings>& f);

    float duration = 1.0f;  // seconds of emission per cycle
    bool loop = false;
    bool playOnAwake = true;
    int burstCount = 20;      // emitted at the start of each cycle
    float ratePerSecond = 0;  // emitted continuously while the cycle runs
    float lifetime = 1.0f;
    float speed = 3.0f;
    float speedVariation = 0.5f;  // a fraction of speed, up or down
    float size = 0.25f;
    float endSize = 0.0f;            // size at the end of a particle's life, as a fraction of its start size
    float gravity = 6.0f;            // downward acceleration
    float spreadDegrees = 60.0f;     // around the object's up axis; 180 sprays in every direction
    glm::vec4 endColor{1, 1, 1, 0};  // multiplied into the material colour at the end of life
    ParticleShape shape = ParticleShape::Cube;
    int maxParticles = 500;
};

struct Particle {
    glm::vec3 position;  // world
    glm::vec3 velocity;
    float age;
    float lifetime;
    float size;
};

// A burst or a looping spray of small cubes or camera-facing quads, simulated on the CPU in world space
// and drawn instanced. Also simulated headless, so its state (playing, alive, count) is the same.
class ParticleEffect : public Component, public Listed<ParticleEffect> {
public:
    static void Fields(FieldList<ParticleEffect>& f);

    ParticleEffect() = default;
    explicit ParticleEffect(ParticleSettings settings, glm::vec4 color = glm::vec4(1.0f));

    const ParticleSettings& Settings() const { return settings_; }
    void SetSettings(const ParticleSettings& settings) { settings_ = settings; }
    // The particles' colour; replace it to recolour an effect (a species' merge colour).
    const Material& GetMaterial() const { return material_; }
    void SetMaterial(const Material& material) { material_ = material; }
    glm::vec4 Color() const { return material_.color; }
    void SetColor(glm::vec4 color) { material_.color = color; }
    // Seconds one cycle lasts, for destroying a one-shot effect when it is over.
    float Duration() const { return settings_.duration; }
    // Duration plus the lifetime of the last particles: when a one-shot effect has fully faded.
    float TotalDuration() const { return settings_.duration + settings_.lifetime; }

    void Play();
    void Stop();  // stops emitting; live particles finish their lives
    void Clear();
    bool IsPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Colour of a particle at its age.
    glm::vec4 ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    // Advances the simulation; Update calls it with the frame's game time.
    void Simulate(float deltaTime);

    void Start() override;
    void Update() override;

private:
    void Emit(int count);

    ParticleSettings settings_;
    Material material_{glm::vec4(1.0f), false};
    std::vector<Particle> particles_;
    std::minstd_rand random_{12345};
    float cycleTime_ = 0;
    float emissionDebt_ = 0;
    bool playing_ = false;
    bool startedOnce_ = false;
};

}  // namespace platform
