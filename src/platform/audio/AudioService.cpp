#include "platform/audio/AudioService.h"

#include <SDL.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Rumble.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/storage/Preferences.h"
#include "platform/window/WindowEvents.h"

namespace platform::audio {

#ifdef __EMSCRIPTEN__
namespace {
// Whether the browser lets the page make sound before a gesture (a site the player allowed, a test's
// browser): an audio context made now then runs at once.
EM_JS(bool, BrowserAllowsSoundNow, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context)
        return false;
    const probe = new Context();
    const running = probe.state == 'running';
    probe.close();
    return running;
});
}  // namespace
#endif

AudioService::AudioService(Options options) : mixer_(std::make_unique<Mixer>()) {
    for (const std::string& problem : bank_.LoadFolder(options.folder))
        Log("Sound left out: " + problem);
    if (Preferences::HasCurrent())
        settings_ = AudioSettings::Load(Preferences::Current());
    ApplySettings();
    if (const SoundBuffer* music = bank_.Music(options.music))
        mixer_->Play({.sound = music, .bus = Bus::Music, .loop = true});
#ifdef __EMSCRIPTEN__
    // A browser mostly lets a page make sound only after a touch, a click or a key: the device then opens on
    // the first, since a device opened earlier would hold back every sound until then and play them at once.
    if (options.openDevice && BrowserAllowsSoundNow())
        OpenDevice();
    else
        openOnGesture_ = options.openDevice;
#else
    if (options.openDevice)
        OpenDevice();
#endif
    // Only a window sends these.
    windowListener_ = WindowEvents::AddListener([this](const SDL_Event& event) { OnWindowEvent(event); });
}

void AudioService::OpenDevice() {
    device_ = std::make_unique<AudioDevice>(*mixer_);
    if (!device_->Open())
        Log("No sound: " + device_->Error());
}

void AudioService::OnWindowEvent(const SDL_Event& event) {
    const bool gesture =
        event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN;
    if (gesture && openOnGesture_) {
        openOnGesture_ = false;
        OpenDevice();
    }
    if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_m)
        ToggleMute();
}

AudioService::~AudioService() {
    if (windowListener_ >= 0)
        WindowEvents::RemoveListener(windowListener_);
    // The callback stops before the mixer it renders goes.
    device_.reset();
}

AudioService* AudioService::Of(const Engine& engine) {
    return engine.GetService<AudioService>();
}

bool AudioService::DeviceOpen() const {
    return device_ && device_->IsOpen();
}

float AudioService::PitchJitter(float variation) {
    const float range = std::clamp(variation, 0.0f, 0.5f);
    return 1.0f + std::uniform_real_distribution<float>(-range, range)(pitchRandom_);
}

VoiceId AudioService::PlayEffect(const std::string& name, const EffectPlay& play) {
    ++plays_[name];
    return mixer_->Play({.sound = bank_.Effect(name),
                         .bus = Bus::Effects,
                         .volume = play.volume,
                         .pitch = play.pitch,
                         .ducksMusic = play.ducksMusic});
}

VoiceId AudioService::PlayEffectAt(const std::string& name, const glm::vec3& position, float nearDistance,
                                   float range, const EffectPlay& play) {
    ++plays_[name];
    const glm::vec3 offset = position - listener_;
    const float distance = glm::length(offset);
    if (range <= 0 || distance >= range)
        return 0;
    // Falling off smoothly from the near distance to nothing at the range.
    const float fade = range > nearDistance ? (distance - nearDistance) / (range - nearDistance) : 0.0f;
    const float nearness = 1.0f - std::clamp(fade, 0.0f, 1.0f);
    const float pan =
        distance > 1e-3f ? std::clamp(glm::dot(offset / distance, listenerRight_), -1.0f, 1.0f) : 0;
    return mixer_->Play({.sound = bank_.Effect(name),
                         .bus = Bus::Effects,
                         .volume = play.volume * nearness * nearness,
                         .pitch = play.pitch,
                         .pan = 0.6f * pan,
                         .ducksMusic = play.ducksMusic});
}

void AudioService::SetListener(const glm::vec3& position, const glm::vec3& right) {
    listener_ = position;
    const float length = glm::length(right);
    listenerRight_ = length > 1e-6f ? right / length : glm::vec3(1, 0, 0);
}

void AudioService::SetSettings(const AudioSettings& settings) {
    settings_ = settings;
    settings_.effectsVolume = std::clamp(settings_.effectsVolume, 0.0f, 1.0f);
    settings_.musicVolume = std::clamp(settings_.musicVolume, 0.0f, 1.0f);
    ApplySettings();
    if (Preferences::HasCurrent())
        settings_.Save(Preferences::Current());
}

void AudioService::ToggleMute() {
    AudioSettings changed = settings_;
    changed.muted = !changed.muted;
    SetSettings(changed);
}

void AudioService::Buzz(float strength, float seconds) const {
    if (settings_.vibration)
        RumbleGamepads(strength, seconds);
}

void AudioService::ApplySettings() {
    mixer_->SetBusVolume(Bus::Effects, settings_.effectsVolume);
    mixer_->SetBusVolume(Bus::Music, settings_.musicVolume);
    mixer_->SetMuted(settings_.muted);
}

void AudioService::EndFrame(float deltaTime) {
    if (const Camera* camera = Camera::Main()) {
        const Transform& transform = camera->GetTransform();
        SetListener(transform.Position(), transform.Right());
    }
    // Without a device the game's time drives the mixer, so voices end as they would be heard.
    if (!DeviceOpen()) {
        float scratch[2 * 256];
        int frames = static_cast<int>(std::max(deltaTime, 0.0f) * kSampleRate);
        for (; frames > 0; frames -= 256)
            mixer_->Render(scratch, std::min(frames, 256));
    }
}

}  // namespace platform::audio
