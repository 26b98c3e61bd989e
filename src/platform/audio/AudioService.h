#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <random>
#include <string>

#include "platform/audio/AudioSettings.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/EngineService.h"

namespace platform {
class Engine;
}

namespace platform::audio {

class AudioDevice;

// How one effect is played.
struct EffectPlay {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool ducksMusic = false;
};

// The game's sound: the sounds rendered at start, the mixer, the device (in a window) and the player's
// settings. Added to the engine as a service; components reach it through Of(). Without a device the
// mixer still takes every play, so headless runs and tests go through the same path, silently.
class AudioService : public EngineService {
public:
    struct Options {
        std::filesystem::path folder;  // assets/audio
        bool openDevice = false;
        std::string music = "island";  // the loop started at once; empty for none
    };

    explicit AudioService(Options options);
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // The current engine's service, or null when the game runs without sound.
    static AudioService* Of(const Engine& engine);

    VoiceId PlayEffect(const std::string& name, const EffectPlay& play);
    // Quieter with the distance from the listener (silent from `range` on), panned to its side.
    VoiceId PlayEffectAt(const std::string& name, const glm::vec3& position, float range,
                         const EffectPlay& play);
    // Where the sounds are heard from: the camera in use, updated every frame.
    void SetListener(const glm::vec3& position, const glm::vec3& right);

    const AudioSettings& Settings() const { return settings_; }
    // Applied at once and kept in the preferences (when there are any).
    void SetSettings(const AudioSettings& settings);
    void ToggleMute();
    // A short gamepad buzz, when vibration is on.
    void Buzz(float strength, float seconds) const;

    Mixer& GetMixer() { return *mixer_; }
    const SoundBank& Bank() const { return bank_; }
    bool DeviceOpen() const;

    void EndFrame(float deltaTime) override;

private:
    void ApplySettings();

    SoundBank bank_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<AudioDevice> device_;
    AudioSettings settings_;
    glm::vec3 listener_{0.0f};
    glm::vec3 listenerRight_{1, 0, 0};
    int windowListener_ = -1;
};

}  // namespace platform::audio
