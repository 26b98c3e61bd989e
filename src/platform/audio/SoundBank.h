#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioFormat.h"

namespace platform::audio {

// Every sound of the game, rendered once: the effects of a folder's *.json files (named by their file's
// stem) and the loops of its music/*.json patterns. A file that does not read is reported and left out;
// the rest still load.
class SoundBank {
public:
    // Returns one message per file left out.
    std::vector<std::string> LoadFolder(const std::filesystem::path& folder);

    // Null when there is no such sound. Buffers never move once loaded.
    const SoundBuffer* Effect(const std::string& name) const;
    const SoundBuffer* Music(const std::string& name) const;
    size_t EffectCount() const { return effects_.size(); }

private:
    std::map<std::string, SoundBuffer> effects_;
    std::map<std::string, SoundBuffer> music_;
};

// The *.json files directly in a folder, sorted.
std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder);

}  // namespace platform::audio
