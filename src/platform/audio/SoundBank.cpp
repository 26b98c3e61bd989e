/*
 * Loads a folder's JSON sounds into memory as finished sample buffers. LoadFolder lists the files,
 * parses each into a temporary description and keeps only the rendered buffer, in one map for
 * effects and another for music. The lookups then hand out pointers into those maps, which is what
 * a mixer voice plays from.
 */
#include "platform/audio/SoundBank.h"

#include <algorithm>

#include "platform/audio/Effect.h"
#include "platform/audio/MusicPattern.h"

namespace platform::audio {

// With the error code passed in, a folder that cannot be opened yields an empty list instead of an
// exception, so a missing music folder is not reported as a problem. Directory order is
// unspecified; sorting makes the order of loading and messages repeatable.
std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> SoundBank::LoadFolder(const std::filesystem::path& folder) {
    std::vector<std::string> problems;
    for (const auto& file : JsonFilesIn(folder)) {
        // Qualified because inside SoundBank the plain name Effect means the member function.
        audio::Effect effect;
        std::string error;
        if (LoadEffect(file, effect, error))
            effects_[file.stem().string()] = RenderEffect(effect);
        else
            problems.push_back(error);
    }
    for (const auto& file : JsonFilesIn(folder / "music")) {
        MusicPattern pattern;
        std::string error;
        if (LoadMusicPattern(file, pattern, error))
            music_[file.stem().string()] = RenderMusicLoop(pattern);
        else
            problems.push_back(error);
    }
    return problems;
}

// Points into a map node, which stays put when other sounds are added. Loading the same name again
// overwrites the buffer behind the pointer.
const SoundBuffer* SoundBank::Effect(const std::string& name) const {
    const auto found = effects_.find(name);
    return found == effects_.end() ? nullptr : &found->second;
}

const SoundBuffer* SoundBank::Music(const std::string& name) const {
    const auto found = music_.find(name);
    return found == music_.end() ? nullptr : &found->second;
}

}  // namespace platform::audio
