#pragma once

namespace platform {
class Preferences;
}

namespace platform::audio {

// The player's sound settings, kept in the preferences. A missing or unreadable value (another type, out of
// range) gives its default.
struct AudioSettings {
    float effectsVolume = 0.8f;
    float musicVolume = 0.5f;
    bool muted = false;
    bool vibration = true;

    static AudioSettings Load(const Preferences& preferences);
    void Save(Preferences& preferences) const;
};

}  // namespace platform::audio
