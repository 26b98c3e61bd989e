#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "platform/audio/AudioSettings.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/EngineService.h"

union SDL_Event;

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
    // Full volume within `nearDistance` metres of the listener, fading to silence at `range`, panned to its
    // side.
    VoiceId PlayEffectAt(const std::string& name, const glm::vec3& position, float nearDistance, float range,
                         const EffectPlay& play);
    // Where the sounds are heard from: the camera in use, updated every frame.
    void SetListener(const glm::vec3& position, const glm::vec3& right);

    // A pitch factor within `variation` of 1, from the sound's own random stream: drawing it must not move
    // the game's sequence, which replays depend on.
    float PitchJitter(float variation);
    // Effects asked for by name so far, for the run's report.
    const std::map<std::string, int>& Plays() const { return plays_; }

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
    void OpenDevice();
    void OnWindowEvent(const SDL_Event& event);

    SoundBank bank_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<AudioDevice> device_;
    AudioSettings settings_;
    glm::vec3 listener_{0.0f};
    glm::vec3 listenerRight_{1, 0, 0};
    int windowListener_ = -1;
    bool openOnGesture_ = false;
    std::minstd_rand pitchRandom_{20240611u};
    std::map<std::string, int> plays_;
};

}  // namespace platform::audio
