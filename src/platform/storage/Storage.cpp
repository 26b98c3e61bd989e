/*
 * Maps names to files under one data folder and reads, writes, renames and removes them there. The
 * operations that take a name pass it through PathOf, which refuses empty, rooted and ".." names
 * before the disk is touched. With exclusive access the constructor locks the folder, and
 * WriteAtomic first has KeepFolderLocked confirm that the path still leads to the locked folder. A
 * write fills a temporary file beside its target and renames it into place; leftovers of
 * interrupted writes are swept at construction unless the lock was refused.
 */
#include "platform/storage/Storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/storage/RegularFile.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// The storage opened last; previous_ in each storage leads back to the one before.
Storage* openStorage = nullptr;

// Deep enough for the subfolders the game makes, shallow enough that a data folder pointed at a
// home directory does not turn start-up into a disk crawl.
constexpr int kSweepDepth = 2;

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with found left null, so both are tested. The folder name
    // points into buffer, and returning it as a string copies it before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

// Closes the descriptor when the scope ends unless it was closed on purpose.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    // Hands the descriptor over and leaves -1 behind, so the destructor does not close the same
    // number a second time.
    int Release() { return std::exchange(fd, -1); }
};

// Repeats because write may accept only part: if 4 of 10 bytes are taken, the next call offers the
// remaining 6. On false, errno still holds the reason for the caller.
bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// In the browser the folder lives in memory: the page is asked to copy the changes into IndexedDB now.
bool SyncFolder(const fs::path& folder) {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module["menageriePersist"])
            Module["menageriePersist"]();
    });
#endif
    // The name of a file is an entry of its folder, so a rename is sure to survive a power loss
    // only once the folder itself is synced.
    FileDescriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    return dir.fd >= 0 && ::fsync(dir.fd) == 0;
}

}  // namespace

// A refused lock does not stop construction; the reason stays in refusal_. The lock must be
// settled before the sweep, which deletes files that a running game could still be writing.
Storage::Storage(fs::path folder, Access access) : folder_(std::move(folder)) {
    previous_ = openStorage;
    openStorage = this;
    exclusive_ = access == Access::Exclusive;
    if (exclusive_)
        LockFolder();
    // The other game's writes in progress are its own.
    if (refusal_.empty())
        SweepPartialFiles();
}

Storage::~Storage() {
    if (lockFd_ >= 0)
        ::close(lockFd_);  // and with it the lock
    // Only a storage whose OpenLog succeeded resets the log file, so one set elsewhere is left
    // alone.
    if (ownsLog_)
        SetLogFile({});
    if (openStorage == this)
        openStorage = previous_;
}

Storage& Storage::Current() {
    assert(openStorage && "no storage is open");
    return *openStorage;
}

bool Storage::HasCurrent() {
    return openStorage != nullptr;
}

fs::path Storage::DefaultFolder() {
    // A relative XDG_DATA_HOME is ignored, as it would make the folder depend on where the game
    // was started. With HOME as /home/player and no XDG_DATA_HOME, the result is
    // /home/player/.local/share/menagerie.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data && fs::path(data).is_absolute())
        return fs::path(data) / "menagerie";
    const std::string home = HomeFolder();
    if (home.empty())
        return fs::path(".menagerie");
    return fs::path(home) / ".local" / "share" / "menagerie";
}

fs::path Storage::ChooseFolder(std::string_view dataDirOption) {
    return dataDirOption.empty() ? DefaultFolder() : fs::path(dataDirOption);
}

std::optional<fs::path> Storage::PathOf(std::string_view name, std::string* error) const {
    auto refuse = [&](std::string reason) -> std::optional<fs::path> {
        if (error)
            *error = "Refused file name " + Quoted(name) + ": " + reason;
        return std::nullopt;
    };
    if (name.empty())
        return refuse("the name is empty");
    // System calls end a path at the first NUL, so they would act on a different, shorter name.
    if (name.find('\0') != std::string_view::npos)
        return refuse("the name holds a NUL character");
    const fs::path relative(name);
    // Joining a rooted path to folder_ would replace folder_ instead of extending it.
    if (relative.has_root_path())
        return refuse("only names inside the data folder are allowed");
    // Checked before normalizing, which would hide the part: "a/../b" is refused although it would
    // shorten to "b".
    for (const fs::path& part : relative) {
        if (part == "..")
            return refuse("\"..\" would lead outside the data folder");
    }
    // "saves/./a.json" becomes "saves/a.json", while "saves/" ends in an empty file name and "."
    // stays ".", so both are refused.
    const fs::path normal = relative.lexically_normal();
    if (normal.filename().empty() || normal.filename() == ".")
        return refuse("the name is a folder");
    return folder_ / normal;
}

WriteResult Storage::EnsureFolder() const {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error)
        return WriteResult::Failure("Could not create the data folder " + folder_.string() + ": " +
                                    error.message());
    return {};
}

ReadResult Storage::Read(std::string_view name, std::size_t maxBytes) const {
    ReadResult result;
    const auto path = PathOf(name, &result.error);
    if (!path)
        return result;
    // A missing file comes back with an empty error and gets no prefix, so callers can tell it
    // from a file that could not be read.
    result = ReadRegularFile(*path, maxBytes);
    if (!result.error.empty())
        result.error = "Could not read " + Quoted(name) + ": " + result.error;
    return result;
}

// Also false for a refused name, a folder, or a path whose status cannot be read.
bool Storage::Exists(std::string_view name) const {
    const auto path = PathOf(name);
    std::error_code error;
    return path && fs::is_regular_file(*path, error);
}

RemoveResult Storage::Remove(std::string_view name) const {
    RemoveResult result;
    const auto path = PathOf(name, &result.error);
    if (!path) {
        result.ok = false;
        return result;
    }
    if (::unlink(path->c_str()) == 0) {
        // A file that is already gone is no failure; it only leaves removed unset.
        result.removed = true;
    } else if (errno != ENOENT) {
        result.ok = false;
        result.error = "Could not remove " + Quoted(name) + ": " + ErrnoText(errno);
    }
    return result;
}

// The order is write, sync, close, rename. Until the rename the old file is untouched, so a reader
// finds either the old text or the new one, never a mix.
WriteResult Storage::WriteAtomic(std::string_view name, std::string_view text) const {
    std::string refusal;
    const auto path = PathOf(name, &refusal);
    if (!path)
        return WriteResult::Failure(refusal);
    auto fail = [&](const std::string& what, int error) {
        return WriteResult::Failure("Could not write " + Quoted(name) + " in " + folder_.string() + " (" +
                                    what + "): " + ErrnoText(error));
    };
    // Must come before the folders are created below; otherwise a data folder that was removed
    // would come back without its lock.
    if (WriteResult locked = KeepFolderLocked(); !locked)
        return locked;

    const fs::path folder = path->parent_path();
    std::error_code folderError;
    fs::create_directories(folder, folderError);
    if (folderError)
        return fail("creating the folder", folderError.value());

    // Lies in the target's own folder because a rename is atomic only within one file system.
    std::string temporary = (folder / path->filename()).string();
    temporary.append(kPartialMarker).append("XXXXXX");
    // Replaces the six X characters in place with a unique ending, so temporary then holds the
    // real name used for the rename and the cleanup.
    FileDescriptor file{::mkostemp(temporary.data(), O_CLOEXEC)};
    if (file.fd < 0)
        return fail("creating a temporary file", errno);

    auto failAndClean = [&](const std::string& what) {
        // Saved first, since unlink may overwrite errno.
        const int error = errno;
        ::unlink(temporary.c_str());
        return fail(what, error);
    };
    if (!WriteAll(file.fd, text))
        return failAndClean("writing");
    // Puts the contents on disk before the name points to them; otherwise a crash after the rename
    // could leave an empty or partial file.
    if (::fsync(file.fd) != 0)
        return failAndClean("flushing to disk");
    // Closed by hand because close can still report a write error, which the destructor would
    // drop.
    if (::close(file.Release()) != 0)
        return failAndClean("closing");
    if (::rename(temporary.c_str(), path->c_str()) != 0)
        return failAndClean("replacing the old file");
    // The new file is in place; a failing folder sync only weakens durability against power loss.
    if (!SyncFolder(folder))
        Log("Storage: could not flush the folder of " + Quoted(name) + ": " + ErrnoText(errno));
    return {};
}

// An existing file at the target is replaced without a warning, so a caller that wants to keep it
// must pick a free name first, as Preferences::KeepAside does.
WriteResult Storage::Rename(std::string_view from, std::string_view to) const {
    std::string refusal;
    const auto source = PathOf(from, &refusal);
    if (!source)
        return WriteResult::Failure(refusal);
    const auto target = PathOf(to, &refusal);
    if (!target)
        return WriteResult::Failure(refusal);
    std::error_code error;
    fs::create_directories(target->parent_path(), error);
    if (!error)
        fs::rename(*source, *target, error);
    if (error)
        return WriteResult::Failure("Could not rename " + Quoted(from) + " to " + Quoted(to) + ": " +
                                    error.message());
    SyncFolder(target->parent_path());
    return {};
}

WriteResult Storage::OpenLog() {
    if (WriteResult folder = EnsureFolder(); !folder)
        return folder;
    const fs::path path = folder_ / kLogFileName;
    // Opening in append mode proves that the log can be written without cutting off its earlier
    // text; the stream closes again at once.
    if (!std::ofstream(path, std::ios::app))
        return WriteResult::Failure("Could not open the log file " + path.string() + ": " + ErrnoText(errno));
    SetLogFile(path);
    ownsLog_ = true;
    return {};
}

void Storage::LockFolder() {
    // A folder that cannot be made at all holds no saves to share; the game runs and says it cannot save.
    if (!EnsureFolder())
        return;
    refusal_ = TakeLock();
}

// Returns the empty text once the lock is held, else a reason without a capital letter, which
// KeepFolderLocked continues its own sentence with.
std::string Storage::TakeLock() const {
    const fs::path lockFile = folder_ / kLockFileName;
    FileDescriptor lock{::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)};
    // In a folder no game can write to, the folder itself carries the lock.
    if (lock.fd < 0 && (errno == EACCES || errno == EROFS))
        lock.fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock.fd < 0)
        return "cannot lock the data folder " + folder_.string() + " (" + lockFile.string() + ": " +
               ErrnoText(errno) + "); give the game another folder with --data-dir";
    // Fails at once instead of waiting for the holder. The lock belongs to the open descriptor,
    // not to the file's existence, so a lock file left by a crashed game blocks no one.
    if (::flock(lock.fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return "another game is already running on the data folder " + folder_.string() +
                   "; close it first, or give this one another folder with --data-dir";
        return "cannot lock the data folder " + folder_.string() + ": " + ErrnoText(errno);
    }
    // Device and inode together identify the folder itself, whatever later stands at its path;
    // KeepFolderLocked compares against them.
    struct stat folder {};
    if (::stat(folder_.c_str(), &folder) == 0) {
        lockedDevice_ = folder.st_dev;
        lockedInode_ = folder.st_ino;
    }
    // The earlier lock is let go only after the new one is held.
    if (lockFd_ >= 0)
        ::close(lockFd_);
    lockFd_ = lock.Release();
    return {};
}

WriteResult Storage::KeepFolderLocked() const {
    if (!exclusive_)
        return {};
    // A folder removed and made again has the same path but not the locked identity. The old lock
    // would not keep a second game out of it, so it is locked anew before anything is written.
    struct stat folder {};
    if (::stat(folder_.c_str(), &folder) == 0 && folder.st_dev == lockedDevice_ &&
        folder.st_ino == lockedInode_)
        return {};
    if (WriteResult made = EnsureFolder(); !made)
        return made;
    if (std::string failure = TakeLock(); !failure.empty())
        return WriteResult::Failure("The data folder was replaced while the game ran and " + failure);
    Log("Storage: the data folder " + folder_.string() +
        " was removed while the game ran; made and locked it again");
    return {};
}

void Storage::SweepPartialFiles() const {
    std::error_code error;
    fs::recursive_directory_iterator it(folder_, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        // Entries directly in the data folder have depth 0. At a limit of 2, a/b/file is still
        // examined, but a folder a/b/c is not entered.
        if (it.depth() >= kSweepDepth)
            it.disable_recursion_pending();
        const std::string file = it->path().filename().string();
        if (file.find(kPartialMarker) == std::string::npos)
            continue;
        // Kept apart from error, which ends the loop, so one file that cannot be removed does not
        // stop the sweep.
        std::error_code ignored;
        if (it->is_regular_file(ignored))
            fs::remove(it->path(), ignored);
    }
}

}  // namespace platform
