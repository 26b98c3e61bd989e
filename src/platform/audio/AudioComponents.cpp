/*
 * Exposes AudioCue to scene files: the field table pairs each file key with a member, and
 * registration puts the type under the name that scenes use.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/FieldList.h"
#include "platform/audio/AudioCue.h"

namespace platform::audio {

void AudioCue::Fields(FieldList<AudioCue>& f) {
    f.Add("sound", &AudioCue::sound);
    f.Add("volume", &AudioCue::volume);
    f.Add("pitchVariation", &AudioCue::pitchVariation);
    f.Add("spatial", &AudioCue::spatial);
    // The key differs from the member here: files say "near" for nearDistance, so renaming the
    // member leaves scenes readable, while changing the string does not.
    f.Add("near", &AudioCue::nearDistance);
    f.Add("range", &AudioCue::range);
    f.Add("ducksMusic", &AudioCue::ducksMusic);
    f.Add("streakSemitones", &AudioCue::streakSemitones);
    f.Add("streakSeconds", &AudioCue::streakSeconds);
    f.Add("streakSteps", &AudioCue::streakSteps);
    f.Add("buzz", &AudioCue::buzz);
    f.Method("Play", &AudioCue::Play);
}

void RegisterAudioComponents() {
    ComponentRegistry::Global().Register<AudioCue>("AudioCue");
}

}  // namespace platform::audio
