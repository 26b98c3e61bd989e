#pragma once

#include <stdexcept>
#include <string>

namespace IdleFramework {

// Where the save text lives: one string entry of the preference store, or a file in the data folder.
enum class SaveLocation { KeyValueStore = 0, DataFile = 1 };

// A save text that could not be stored or read; what() gives the reason.
class SaveStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and stores the save text under its key at either location. Writing a file may run on any thread;
// everything else, and the preference store, belongs to the main thread.
struct SaveStore {
    // The stored text, or the empty text when nothing is stored. Throws SaveStoreError when a text is
    // there but cannot be read.
    static std::string Read(SaveLocation location, const std::string& key);
    // Replaces the stored text atomically. Throws SaveStoreError when it cannot be stored.
    static void Write(SaveLocation location, const std::string& key, const std::string& text);
    // Keeps an unreadable text as "<key>.unreadable-<UTC timestamp>.json" in the data folder and returns
    // that name. Throws SaveStoreError when it cannot be kept.
    static std::string KeepAside(const std::string& key, const std::string& text);

    static std::string FileName(const std::string& key) { return key + ".json"; }
};

}  // namespace IdleFramework
