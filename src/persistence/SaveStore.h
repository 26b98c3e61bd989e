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

// A stored save larger than the game reads: no save of the game comes near it.
class SaveTooLargeError : public SaveStoreError {
public:
    using SaveStoreError::SaveStoreError;
};

// Reads and stores the save text under its key at either location. Writing a file may run on any thread;
// everything else, and the preference store, belongs to the main thread.
struct SaveStore {
    // The stored text, or the empty text when nothing is stored. Throws SaveStoreError when a text is
    // there but cannot be read, SaveTooLargeError when the file is larger than kMaxFileBytes.
    static std::string Read(SaveLocation location, const std::string& key);
    // Replaces the stored text atomically. Throws SaveStoreError when it cannot be stored.
    static void Write(SaveLocation location, const std::string& key, const std::string& text);
    // Moves an unreadable save out of the way as "<key>.unreadable-<UTC timestamp>.json" in the data folder
    // and returns that name: the save file is renamed (text is not needed then); a text of the preference
    // store is written there and its entry removed. Either way the next launch does not find it again.
    // Throws SaveStoreError when it cannot be kept.
    static std::string KeepAside(SaveLocation location, const std::string& key, const std::string& text);

    static std::string FileName(const std::string& key) { return key + ".json"; }

    // A save of the island is a few kilobytes; a file of this size can only be damage or an attack.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
};

}  // namespace IdleFramework
