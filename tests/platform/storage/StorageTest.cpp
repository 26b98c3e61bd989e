/*
 * Checks file access confined to one data folder: which names are accepted, what reads, writes and
 * removals report, and how a write replaces a file as a whole. Real conditions are provoked
 * instead of simulated, with a file size limit, a forked writer killed by a signal, and changed
 * environment variables. The later tests cover state tied to a Storage object's lifetime: the
 * sweep of partial files when it is built, the current instance, the log file, and the exclusive
 * lock on the folder.
 */
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <random>

#include "platform/log/Log.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The search goes through subfolders too and accepts the marker anywhere in a name, because a
// random-looking suffix can follow it.
bool HasPartialFiles(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().filename().string().find(Storage::kPartialMarker) != std::string::npos)
            return true;
    }
    return false;
}

// Sets or clears an environment variable for one test and puts the old value back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may no longer hold
        // it once setenv changes the variable.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // An empty optional means the variable was not set at all, so it is removed again instead
        // of being set to an empty text.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(Storage, RefusesNamesThatLeaveTheDataFolder) {
    TempDataFolder temp;
    Storage storage(temp.Path() / "data");
    // This file is the source for the refused renames below, and its survival shows that none of
    // them moved it.
    ASSERT_TRUE(storage.WriteAtomic("kept.txt", "kept").ok);
    for (const std::string name :
         {"", "/etc/passwd", "/tmp/x", "..", "../x", "a/../../b", "a/..", "sub/", "."}) {
        SCOPED_TRACE("name: \"" + name + "\"");
        std::string error;
        EXPECT_FALSE(storage.PathOf(name, &error));
        EXPECT_NE(error.find("Refused file name"), std::string::npos) << error;

        const WriteResult written = storage.WriteAtomic(name, "escape");
        EXPECT_FALSE(written.ok);
        EXPECT_FALSE(written.error.empty());
        const ReadResult read = storage.Read(name);
        EXPECT_FALSE(read.text);
        // A refused name must not look like a missing file, or a caller would take it for a first
        // start and carry on.
        EXPECT_FALSE(read.missing);
        EXPECT_FALSE(read.error.empty());
        EXPECT_FALSE(storage.Exists(name));
        EXPECT_FALSE(storage.Remove(name).ok);
        EXPECT_FALSE(storage.Rename("kept.txt", name).ok);
    }
    EXPECT_EQ(storage.Read("kept.txt").text, "kept");
    // From the data folder, "../x" would land here and "a/../../b" at the path checked next, so
    // both places must stay empty.
    EXPECT_FALSE(fs::exists(temp.Path() / "x"));
    EXPECT_FALSE(fs::exists(temp.Path() / "b"));
}

TEST(Storage, FilesRoundTripInsideTheFolderAndItsSubfolders) {
    TempDataFolder temp;
    Storage storage(temp.Path() / "data");
    // The explicit length of 5 keeps the zero byte and what follows it, so a write or read that
    // stops at a zero would show.
    const std::string binary("a\0b\xff\n", 5);
    // Dots are fine as long as the path stays inside: "./c.txt" and the two dots within "d..e" are
    // accepted, and folders that do not exist yet are made by the write.
    for (const std::string name : {"save_data.json", "sub/deeper/b.txt", "./c.txt", "a/./d..e"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(storage.Exists(name));
        const ReadResult none = storage.Read(name);
        EXPECT_TRUE(none.missing);
        EXPECT_TRUE(none.error.empty());

        ASSERT_TRUE(storage.WriteAtomic(name, "first").ok);
        // The second write goes over an existing file, so replacing is tested as well as creating.
        ASSERT_TRUE(storage.WriteAtomic(name, binary).ok);
        EXPECT_TRUE(storage.Exists(name));
        EXPECT_EQ(storage.Read(name).text, binary);
        // Reading through the test folder confirms the bytes on disk without relying on Storage to
        // check itself.
        EXPECT_EQ(temp.Read("data/" + name), binary);

        const RemoveResult removed = storage.Remove(name);
        EXPECT_TRUE(removed.ok && removed.removed);
        // Removing an absent file succeeds, and only the removed flag tells the two outcomes
        // apart.
        const RemoveResult again = storage.Remove(name);
        EXPECT_TRUE(again.ok);
        EXPECT_FALSE(again.removed);
        EXPECT_FALSE(storage.Exists(name));
    }
    EXPECT_FALSE(HasPartialFiles(storage.Folder()));
}

TEST(Storage, ReadingAFolderIsAnErrorNotAMissingFile) {
    TempDataFolder temp;
    Storage storage(temp.Path());
    fs::create_directories(temp.Path() / "sub");
    // A read has three outcomes: text, missing, or an error message. A folder belongs to the last,
    // while Exists still answers no because it is not a file.
    const ReadResult read = storage.Read("sub");
    EXPECT_FALSE(read.text);
    EXPECT_FALSE(read.missing);
    EXPECT_NE(read.error.find("folder"), std::string::npos) << read.error;
    EXPECT_FALSE(storage.Exists("sub"));
}

TEST(Storage, WriteFailuresComeBackAsMessagesAndKeepTheOldFile) {
    TempDataFolder temp;
    {
        // A plain file where the data folder should be: the folder cannot be created.
        temp.Write("blocker", "");
        Storage blocked(temp.Path() / "blocker" / "data");
        EXPECT_FALSE(blocked.EnsureFolder().ok);
        const WriteResult written = blocked.WriteAtomic("save_data.json", "{}");
        EXPECT_FALSE(written.ok);
        EXPECT_NE(written.error.find("save_data.json"), std::string::npos) << written.error;
        EXPECT_FALSE(blocked.OpenLog().ok);
    }
    {
        // The disk fills up in the middle of the write.
        Storage storage(temp.Path() / "data");
        ASSERT_TRUE(storage.WriteAtomic("save_data.json", "old").ok);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise
        // the soft one again afterwards.
        rlimit small = old;
        small.rlim_cur = 1024;
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write call fails with an error that Storage can report.
        const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        // 64 KiB against a limit of 1024 bytes makes the write fail after it has begun, which is
        // when a partial file could be left behind.
        const WriteResult written = storage.WriteAtomic("save_data.json", std::string(64 * 1024, 'x'));
        // The limit applies to the whole process, so it is lifted before the checks and anything
        // else that might write a file.
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, previousHandler);

        EXPECT_FALSE(written.ok);
        EXPECT_NE(written.error.find("save_data.json"), std::string::npos) << written.error;
        EXPECT_EQ(storage.Read("save_data.json").text, "old");
        EXPECT_FALSE(HasPartialFiles(storage.Folder()));
    }
}

namespace {

// Self-describing content, big enough that a kill often lands inside the write itself: the
// generation can be read back from the text, and any cut or mix of two generations differs from
// the full text of every generation.
std::string Generation(int generation) {
    constexpr size_t kBaseSize = 4 * 1024 * 1024;
    static const std::string pattern = [] {
        // The 26 extra characters leave room for the largest starting offset, 25, so a full-length
        // slice never runs past the end.
        std::string text(kBaseSize + 26, ' ');
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char>('a' + (i * 7) % 26);
        return text;
    }();
    // Generation 7 is 2 * 37 * 1024 = 75776 bytes shorter than the base size and starts 7
    // characters into the pattern. Varying lengths expose a long file overwritten by a shorter
    // one.
    const size_t size = kBaseSize - static_cast<size_t>(generation % 5) * 37 * 1024;
    std::string text = "generation " + std::to_string(generation) + "\n";
    text.reserve(size + 64);
    text.append(pattern, static_cast<size_t>(generation % 26), size);
    return text.append("\nend " + std::to_string(generation) + "\n");
}

std::optional<int> GenerationOf(const std::string& text) {
    const size_t space = text.find(' '), line = text.find('\n');
    // Searching backwards from position 0 tests only the start of the text. For "generation 12\n"
    // the space is at 10 and the line end at 13, so two characters from 11 give 12.
    if (text.rfind("generation ", 0) != 0 || line == std::string::npos)
        return std::nullopt;
    return std::stoi(text.substr(space + 1, line - space - 1));
}

// Writes generation after generation, telling the parent through the pipe after each complete write.
[[noreturn]] void WriteForever(const Storage& storage, int firstGeneration, int notify) {
    for (int generation = firstGeneration;; ++generation) {
        // The child leaves through _exit, which skips the exit handlers and buffered output it
        // inherited from the parent. Codes 2 and 3 tell a failed file write from a failed pipe
        // write.
        if (!storage.WriteAtomic("save_data.json", Generation(generation)).ok)
            _exit(2);
        // The byte is sent only after the write has returned, so the bytes the parent has read are
        // a lower bound for the finished writes.
        const char done = 1;
        if (write(notify, &done, 1) != 1)
            _exit(3);
    }
}

}  // namespace

TEST(Storage, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    TempDataFolder temp;
    Storage storage(temp.Path());
    constexpr int kRounds = 60;
    // Each round numbers its files from its own range, round 2 from 200000, so the generation
    // found on disk also tells which round wrote it.
    constexpr int kGenerationsPerRound = 100000;
    // The fixed seed repeats the same counts and delays in each run, though the exact point of the
    // kill still depends on scheduling.
    std::mt19937 random(7);
    std::optional<int> last;  // generation on disk after the previous kill
    Generation(0);            // builds the shared pattern once, before the writers fork

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const int firstGeneration = round * kGenerationsPerRound;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            WriteForever(storage, firstGeneration, pipeEnds[1]);
        }
        // The parent must close its copy of the write end. Otherwise a child that died early would
        // leave the read below waiting forever instead of seeing the end of the pipe.
        close(pipeEnds[1]);

        // Let a few writes complete, then strike somewhere inside a later one.
        const int completed = static_cast<int>(random() % 3);
        for (int i = 0; i < completed; ++i) {
            char done;
            ASSERT_EQ(read(pipeEnds[0], &done, 1), 1) << "the writer stopped early";
        }
        usleep(static_cast<useconds_t>(random() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        // An ending by any cause other than a signal means the writer gave up by itself, so the
        // round would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed with exit code " << WEXITSTATUS(status);

        const ReadResult read = storage.Read("save_data.json");
        // No file at all is acceptable only while no write has been confirmed, in this round or an
        // earlier one.
        if (!read.text) {
            ASSERT_TRUE(read.missing) << read.error;
            ASSERT_FALSE(last) << "the file vanished";
            ASSERT_EQ(completed, 0);
            continue;
        }
        const std::optional<int> generation = GenerationOf(*read.text);
        ASSERT_TRUE(generation) << "the file does not start like any written content";
        ASSERT_EQ(*read.text, Generation(*generation)) << "a cut or mixed file of generation " << *generation;
        const bool previous = last == generation;
        // With two confirmed writes in round 2, generations 200000 and 200001 are complete, so the
        // file must hold at least 200001. Later ones are fine, since a write may finish before its
        // byte is read.
        const bool thisRound = *generation >= firstGeneration + std::max(completed - 1, 0);
        ASSERT_TRUE(previous ? completed == 0 : thisRound)
            << "generation " << *generation << " is neither the previous file nor one written after it";
        last = generation;
    }

    // The storage used during the rounds was built before the first kill. A new one, like a
    // restarted game, has to clear what the killed writers left.
    Storage restarted(temp.Path());
    EXPECT_FALSE(HasPartialFiles(temp.Path()));
    EXPECT_EQ(restarted.Read("save_data.json").text, Generation(*last));
}

TEST(Storage, StartUpSweepsPartialFilesOnly) {
    TempDataFolder temp;
    // The marker is followed by a made-up ending, so the sweep must recognise the marker itself
    // and not one fixed file name.
    const std::string partial = std::string(Storage::kPartialMarker) + "AbC123";
    temp.Write("save_data.json" + partial, "half");
    temp.Write("sub/slot.json" + partial, "half");
    temp.Write("save_data.json", "whole");
    temp.Write("sub/slot.json", "whole");

    Storage storage(temp.Path());
    EXPECT_FALSE(HasPartialFiles(temp.Path()));
    EXPECT_EQ(storage.Read("save_data.json").text, "whole");
    EXPECT_EQ(storage.Read("sub/slot.json").text, "whole");
}

TEST(Storage, DefaultFolderFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        fs::path expected;
    };
    const Case cases[] = {
        {"/srv/games", "/srv/games/menagerie"},
        {nullptr, "/home/player/.local/share/menagerie"},
        {"", "/home/player/.local/share/menagerie"},
        {"relative/data", "/home/player/.local/share/menagerie"},  // not absolute: ignored
    };
    ScopedEnvironment home("HOME", "/home/player");
    for (const Case& c : cases) {
        // A null pointer cannot be turned into a trace message, so the unset case gets a label of
        // its own.
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(Storage::DefaultFolder(), c.expected);
        EXPECT_EQ(Storage::ChooseFolder(""), c.expected);
        // A folder named explicitly wins whatever the environment says.
        EXPECT_EQ(Storage::ChooseFolder("/tmp/elsewhere"), fs::path("/tmp/elsewhere"));
    }
}

TEST(Storage, InnermostStorageIsCurrentAndOwnsTheLog) {
    TempDataFolder temp;
    {
        const QuietLog quiet;
        Storage outer(temp.Path() / "outer");
        {
            Storage inner(temp.Path() / "inner");
            EXPECT_EQ(&Storage::Current(), &inner);
            ASSERT_TRUE(inner.OpenLog().ok);
            Log("line for the log file");
        }
        EXPECT_EQ(&Storage::Current(), &outer);
        // The inner storage is gone and the outer one never opened a log, so this line must not
        // reach the file compared below.
        Log("after the storage closed");
    }
    EXPECT_EQ(temp.Read("inner/log.txt"), "line for the log file\n");
}

TEST(Storage, OneExclusiveStorageHoldsAFolderAtATime) {
    TempDataFolder folder;
    // The optional lets the first holder be destroyed in mid-test, which is what has to free the
    // folder for the third.
    std::optional<platform::Storage> first(std::in_place, folder.Path(),
                                           platform::Storage::Access::Exclusive);
    EXPECT_EQ(first->Refusal(), "");
    {
        const platform::Storage second(folder.Path(), platform::Storage::Access::Exclusive);
        EXPECT_NE(second.Refusal().find(folder.Path().string()), std::string::npos) << second.Refusal();
        // Tools and tests share the folder freely.
        const platform::Storage shared(folder.Path());
        EXPECT_EQ(shared.Refusal(), "");
    }
    first.reset();
    const platform::Storage third(folder.Path(), platform::Storage::Access::Exclusive);
    EXPECT_EQ(third.Refusal(), "");
}

// No way round the lock: a lock that cannot be taken refuses the game, and a folder removed under a
// running game is made and locked again before the next write, so a second game never shares it.
TEST(Storage, TheLockIsNeverSkipped) {
    {
        TempDataFolder folder;
        // A folder takes the place of the lock file, so the lock cannot be taken even though no
        // other game is running.
        std::filesystem::create_directories(folder.Path() / platform::Storage::kLockFileName);
        const platform::Storage game(folder.Path(), platform::Storage::Access::Exclusive);
        EXPECT_NE(game.Refusal().find("cannot lock the data folder"), std::string::npos) << game.Refusal();
    }
    TempDataFolder parent;
    const std::filesystem::path data = parent.Path() / "data";
    const platform::Storage first(data, platform::Storage::Access::Exclusive);
    ASSERT_EQ(first.Refusal(), "");
    // The lock file goes with the folder while the first storage is still alive and believes it
    // holds the lock.
    std::filesystem::remove_all(data);
    {
        const QuietLog quiet;
        ASSERT_TRUE(first.WriteAtomic("save_data.json", "{}").ok);
    }
    const platform::Storage second(data, platform::Storage::Access::Exclusive);
    EXPECT_NE(second.Refusal().find("another game"), std::string::npos) << second.Refusal();

    // The folder replaced by one another game holds already: the write is refused, not shared.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // The third storage locks the new folder before the first one writes again, so this time the
    // first cannot take the lock back.
    const platform::Storage third(data, platform::Storage::Access::Exclusive);
    ASSERT_EQ(third.Refusal(), "");
    const platform::WriteResult refused = first.WriteAtomic("save_data.json", "{\"late\":1}");
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("another game"), std::string::npos) << refused.error;
    // The refusal must come before the file is touched, so the new holder's folder gains no save
    // file.
    EXPECT_FALSE(std::filesystem::exists(data / "save_data.json"));
}
