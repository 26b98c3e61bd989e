/*
 * Plays a named sound through the engine's audio service. Play returns early without an engine or
 * a service, leaving the streak as it was; otherwise NextPitch advances the streak before the
 * effect is handed over. Start only checks the name.
 */
#include "platform/audio/AudioCue.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioService.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace platform::audio {

float AudioCue::NextPitch(AudioService& service) {
    const float now = Time::unscaledTime();
    const bool inStreak = now - lastPlay_ <= streakSeconds;
    lastPlay_ = now;
    // The first play lands on step 0, since lastPlay_ begins far in the past. With streakSemitones
    // at 2, the third quick play is on step 2: 4 semitones up, a factor of about 1.26 before the
    // jitter.
    streak_ = inStreak ? std::min(streak_ + 1, std::max(streakSteps, 0)) : 0;
    return std::exp2(streakSemitones * static_cast<float>(streak_) / 12.0f) *
           service.PitchJitter(pitchVariation);
}

void AudioCue::Play() {
    if (!Engine::HasCurrent())
        return;
    AudioService* service = AudioService::Of(Engine::Current());
    if (!service)
        return;
    const EffectPlay play{.volume = volume, .pitch = NextPitch(*service), .ducksMusic = ducksMusic};
    if (spatial)
        service->PlayEffectAt(sound, GetTransform().Position(), nearDistance, range, play);
    else
        service->PlayEffect(sound, play);
    if (buzz > 0)
        service->Buzz(buzz, 0.12f);
}

void AudioCue::Start() {
    // A misspelt sound in a scene file would otherwise just never be heard.
    if (Engine::HasCurrent()) {
        const AudioService* service = AudioService::Of(Engine::Current());
        if (service && !service->Bank().Effect(sound))
            Log("AudioCue on " + GetSceneObject().Name() + ": no sound \"" + sound +
                "\" in the sound folder");
    }
}

}  // namespace platform::audio
