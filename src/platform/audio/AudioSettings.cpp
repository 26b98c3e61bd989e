/*
 * Reads and writes the player's sound settings under fixed preference keys. Load checks each
 * stored value by itself, so one bad entry falls back to its default and leaves the others alone;
 * Save writes the members without checking them.
 */
#include "platform/audio/AudioSettings.h"

#include <cmath>
#include <string_view>

#include "platform/storage/Preferences.h"

namespace platform::audio {

namespace {

// Load and Save share these keys. Changing a string leaves whatever was stored under the old one
// unread.
constexpr std::string_view kEffectsKey = "audio.effects_volume";
constexpr std::string_view kMusicKey = "audio.music_volume";
constexpr std::string_view kMutedKey = "audio.muted";
constexpr std::string_view kVibrationKey = "audio.vibration";

float ReadVolume(const Preferences& preferences, std::string_view key, float fallback) {
    const float value = preferences.GetFloat(key, fallback);
    // Values out of range are not clamped: a stored effects volume of 1.2 gives the default 0.8,
    // not 1.
    return std::isfinite(value) && value >= 0.0f && value <= 1.0f ? value : fallback;
}

bool ReadSwitch(const Preferences& preferences, std::string_view key, bool fallback) {
    const int value = preferences.GetInt(key, fallback ? 1 : 0);
    // Only 0 and 1 count as a switch; a stored 2 gives the fallback.
    return value == 0 || value == 1 ? value == 1 : fallback;
}

}  // namespace

AudioSettings AudioSettings::Load(const Preferences& preferences) {
    const AudioSettings defaults;
    AudioSettings settings;
    settings.effectsVolume = ReadVolume(preferences, kEffectsKey, defaults.effectsVolume);
    settings.musicVolume = ReadVolume(preferences, kMusicKey, defaults.musicVolume);
    settings.muted = ReadSwitch(preferences, kMutedKey, defaults.muted);
    settings.vibration = ReadSwitch(preferences, kVibrationKey, defaults.vibration);
    return settings;
}

void AudioSettings::Save(Preferences& preferences) const {
    preferences.SetFloat(kEffectsKey, effectsVolume);
    preferences.SetFloat(kMusicKey, musicVolume);
    preferences.SetInt(kMutedKey, muted ? 1 : 0);
    preferences.SetInt(kVibrationKey, vibration ? 1 : 0);
}

}  // namespace platform::audio
