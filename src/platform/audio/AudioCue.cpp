#include "platform/audio/AudioCue.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/audio/AudioService.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"

namespace platform::audio {

namespace {

// The sound's own stream: drawing pitches must not move the game's random sequence.
std::minstd_rand& PitchRandom() {
    static std::minstd_rand random(20240611u);
    return random;
}

}  // namespace

float AudioCue::NextPitch() {
    const float now = Time::unscaledTime();
    const bool inStreak = now - lastPlay_ <= streakSeconds;
    lastPlay_ = now;
    streak_ = inStreak ? std::min(streak_ + 1, std::max(streakSteps, 0)) : 0;
    const float variation = std::clamp(pitchVariation, 0.0f, 0.5f);
    std::uniform_real_distribution<float> jitter(-variation, variation);
    return std::exp2(streakSemitones * static_cast<float>(streak_) / 12.0f) * (1.0f + jitter(PitchRandom()));
}

void AudioCue::Play() {
    if (!Engine::HasCurrent())
        return;
    AudioService* service = AudioService::Of(Engine::Current());
    if (!service)
        return;
    const EffectPlay play{.volume = volume, .pitch = NextPitch(), .ducksMusic = ducksMusic};
    if (spatial)
        service->PlayEffectAt(sound, GetTransform().Position(), range, play);
    else
        service->PlayEffect(sound, play);
    if (buzz > 0)
        service->Buzz(buzz, 0.12f);
}

void AudioCue::Start() {
    if (playOn == CuePlayOn::Start)
        Play();
    if (playOn == CuePlayOn::Click) {
        if (Button* button = GetComponent<Button>())
            clickListener_ = button->OnClick().AddListener([this] { Play(); });
    }
}

void AudioCue::OnDestroy() {
    if (clickListener_ == 0)
        return;
    if (Button* button = GetComponent<Button>())
        button->OnClick().RemoveListener(clickListener_);
}

}  // namespace platform::audio
