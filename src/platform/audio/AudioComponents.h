#pragma once

namespace platform::audio {

// Makes the sound components known to scene files.
void RegisterAudioComponents();

}  // namespace platform::audio
