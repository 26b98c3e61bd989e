#pragma once

#include <string>

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"

namespace platform::audio {

class AudioService;

// Names an effect and plays it when something happens: a scene binds an event to its Play method like to
// any other event target,
//   "onUnlock": [ { "target": "Sounds/Unlock", "component": "AudioCue", "method": "Play" } ]
// so the game's code raises events and never names a sound. Each play varies the pitch a little; a streak
// (plays close together) climbs in pitch. A spatial cue sounds from its object and fades with the
// distance from the camera. A sound the sound folder lacks is logged at start and stays silent.
class AudioCue : public Component {
public:
    static void Fields(FieldList<AudioCue>& f);

    std::string sound;
    float volume = 1.0f;
    float pitchVariation = 0.04f;  // a fraction up or down, drawn for every play
    bool spatial = false;
    float nearDistance = 16.0f;  // metres from the camera within which a spatial cue plays at full volume
    float range = 40.0f;         // metres at which a spatial cue falls silent
    bool ducksMusic = false;
    float streakSemitones = 0.0f;  // rise of each play that follows the last within streakSeconds
    float streakSeconds = 0.6f;
    int streakSteps = 12;  // the highest step a streak climbs to
    float buzz = 0.0f;     // gamepad rumble strength of each play, 0 for none

    void Play();
    // Steps of the streak the last play was on.
    int StreakStep() const { return streak_; }

    void Start() override;

private:
    float NextPitch(AudioService& service);

    int streak_ = -1;
    float lastPlay_ = -1e9f;
};

}  // namespace platform::audio
