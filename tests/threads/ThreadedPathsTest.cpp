// The paths that run on more than one thread in a window: the task runner's background threads and
// main-thread queue, and the save's serialisation beside the frames, which goes on until its report is
// due; the tsan preset runs them under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "foundation/TaskController.h"
#include "persistence/SaveText.h"
#include "support/persistence/SaveFixture.h"

using namespace savetest;

// Many background threads, each queuing work back from its own thread while the main thread runs the
// queue: every task runs once, on the main thread.
TEST(ThreadedPaths, BackgroundTasksReportBackToTheMainThread) {
    platform::Engine engine(platform::Engine::Settings{.headless = false});
    auto& tasks = engine.GetScene().CreateObject("Tasks").AddComponent<TaskController>();
    const std::thread::id mainThread = std::this_thread::get_id();
    constexpr int kThreads = 16, kTasksEach = 50;
    int ranOnMain = 0, ranElsewhere = 0;
    std::atomic<int> started{0};
    for (int t = 0; t < kThreads; ++t) {
        tasks.RunOnBackground([&] {
            ++started;
            for (int i = 0; i < kTasksEach; ++i) {
                tasks.RunOnMainThread(
                    [&] { ++(std::this_thread::get_id() == mainThread ? ranOnMain : ranElsewhere); }, i % 3);
            }
        });
    }
    for (int frame = 0; frame < 100'000 && ranOnMain + ranElsewhere < kThreads * kTasksEach; ++frame)
        engine.Step();
    EXPECT_EQ(started, kThreads);
    EXPECT_EQ(ranOnMain, kThreads * kTasksEach);
    EXPECT_EQ(ranElsewhere, 0);
}

// Saves serialise on a background thread while the frames go on changing and marking the very records
// they read: every stored text is whole, and the last one holds the last change.
TEST_F(SaveFixture, SavesRunBesideFramesThatKeepChangingTheState) {
    realThreads = true;
    Launch(SaveLocation::DataFile, {{kA}, {kB}});
    engine->Step();
    int level = 0;
    std::uint64_t seenSaves = 0;
    // The background threads run in real time: a loaded machine needs more frames for the same saves.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int frame = 0; save->SavesWritten() < 20 && std::chrono::steady_clock::now() < deadline; ++frame) {
        counters[frame % 2]->Change(++level);
        engine->Step();
        if (save->SavesWritten() != seenSaves) {
            seenSaves = save->SavesWritten();
            SaveData stored;
            ASSERT_NO_THROW(ReadSaveText(folder.Read("save_data.json"), stored));
            EXPECT_EQ(stored.entities.size(), 2u);
        }
        // Fast frames, so that the background thread is often still at work during the next ones.
        if (frame % 60 == 0)
            std::this_thread::yield();
    }
    EXPECT_GE(save->SavesWritten(), 2u);
    engine->Quit();
    SaveData last;
    ReadSaveText(folder.Read("save_data.json"), last);
    const int stored = std::max((*last.entities.Find(kA))->GetValue<int>("c_level"),
                                (*last.entities.Find(kB))->GetValue<int>("c_level"));
    EXPECT_EQ(stored, level);
}
