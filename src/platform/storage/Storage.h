#pragma once

#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/RegularFile.h"

namespace platform {

// Outcome of a change to a file. Failures (full disk, unwritable folder, refused name) come back as
// a message for the player or the log, never as an exception.
struct WriteResult {
    bool ok = true;
    std::string error;

    static WriteResult Failure(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

struct RemoveResult {
    bool ok = true;
    bool removed = false;  // a file was there and is gone now
    std::string error;
};

// The persistent data folder: saves, preferences and the log live here. File names are relative to
// the folder and may name subfolders; a name that would lead outside it is refused. Files are
// replaced atomically, so a process killed at any moment leaves the old or the new file complete.
//
// One storage is current at a time (set on construction, restored on destruction) so game code can
// reach it the way it reaches the engine. Texts are plain byte strings; any bytes may be stored.
class Storage {
public:
    // Exclusive: the one game on the folder. It holds an advisory lock on kLockFileName in the folder
    // for as long as it lives, so a second game on the same folder is told instead of writing over the
    // first one's saves.
    enum class Access { Shared, Exclusive };

    // The folder is created when first needed, not here (an exclusive storage creates it for its lock);
    // stale temporary files a killed write left behind are removed here, unless another game holds the
    // folder.
    explicit Storage(std::filesystem::path folder, Access access = Access::Shared);
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    static Storage& Current();
    static bool HasCurrent();

    // $XDG_DATA_HOME/menagerie, or ~/.local/share/menagerie when that is unset or not absolute.
    static std::filesystem::path DefaultFolder();
    // The folder asked for on the command line, or the default one when none was given.
    static std::filesystem::path ChooseFolder(std::string_view dataDirOption);

    const std::filesystem::path& Folder() const { return folder_; }

    // An exclusive storage whose folder another game holds: the message for the player naming the folder;
    // empty otherwise. A folder that cannot be made or locked at all is no refusal: the game then runs
    // without saves, as it would with any unwritable folder.
    const std::string& Refusal() const { return refusal_; }

    // The folder joined with the name, or nothing when the name is refused (empty, absolute, or with
    // a ".." component); the reason then goes into *error when given.
    std::optional<std::filesystem::path> PathOf(std::string_view name, std::string* error = nullptr) const;

    // Creates the folder (and its parents) if it is not there yet.
    WriteResult EnsureFolder() const;

    ReadResult Read(std::string_view name, std::size_t maxBytes = kNoSizeLimit) const;
    bool Exists(std::string_view name) const;
    RemoveResult Remove(std::string_view name) const;
    // Writes a temporary file beside the target, flushes it to disk, renames it over the target and
    // flushes the folder. Missing subfolders are created.
    WriteResult WriteAtomic(std::string_view name, std::string_view text) const;
    // Moves a file to a new name inside the folder, replacing whatever had that name.
    WriteResult Rename(std::string_view from, std::string_view to) const;

    // Sends log lines to log.txt in the folder as well, until this storage goes away.
    WriteResult OpenLog();

    // Temporary files carry this marker in their names; files with it are swept at start.
    static constexpr std::string_view kPartialMarker = ".menagerie-partial-";
    static constexpr std::string_view kLogFileName = "log.txt";
    static constexpr std::string_view kLockFileName = "menagerie.lock";

private:
    void SweepPartialFiles() const;
    void LockFolder();
    // Takes the lock on the folder as it is now; empty when held, otherwise why not.
    std::string TakeLock() const;
    // An exclusive storage whose folder was removed or replaced under it makes it again and locks it
    // again before writing, so two games never share a folder; the failure to lock it refuses the write.
    WriteResult KeepFolderLocked() const;

    std::filesystem::path folder_;
    bool exclusive_ = false;
    // The lock, and the folder (device and inode) it was taken on.
    mutable int lockFd_ = -1;
    mutable dev_t lockedDevice_ = 0;
    mutable ino_t lockedInode_ = 0;
    std::string refusal_;
    Storage* previous_ = nullptr;
    bool ownsLog_ = false;
};

}  // namespace platform
