/*
 * Checks the order and the frame in which queued work runs on the main thread, and how background
 * threads hand their results back. Each engine step is one pass over the queue. The fixture's
 * actions write their names to a list, and RunPasses turns that into entries such as "2:skip1", so
 * one comparison covers both order and timing. Threaded tests use promises and short sleeps to
 * force a thread to be early or late.
 */
#include "foundation/TaskController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"

using platform::Engine;

namespace {

struct TaskControllerTest : testing::Test {
    // Declared before tasks, whose initialiser already uses it; members are initialised in order
    // of declaration.
    Engine engine;
    TaskController& tasks = engine.GetScene().CreateObject("Tasks").AddComponent<TaskController>();
    std::vector<std::string> ran;

    // The name is captured by value, because the action runs long after this call has returned.
    TaskController::Action Record(std::string name) {
        return [this, name] { ran.push_back(name); };
    }
    // The pass (1 = the next frame) on which each recorded name ran.
    std::vector<std::string> RunPasses(int passes) {
        std::vector<std::string> log;
        for (int pass = 1; pass <= passes; ++pass) {
            // Cleared on every pass, so a name is logged under the pass it ran on and not again
            // under later ones.
            ran.clear();
            engine.Step();
            for (const std::string& name : ran)
                log.push_back(std::to_string(pass) + ":" + name);
        }
        return log;
    }
};

}  // namespace

// A task that skips n frames runs on pass n + 1, so skip2 comes last although it was queued first.
// A negative skip counts as 0.
TEST_F(TaskControllerTest, RunsEachTaskAfterItsSkippedFramesInQueueOrder) {
    tasks.RunOnMainThread(Record("skip2"), 2);
    tasks.RunOnMainThread(Record("a"));
    tasks.RunOnMainThread(Record("b"), 0);
    tasks.RunOnMainThread(Record("skip1"), 1);
    tasks.RunOnMainThread(Record("negative"), -3);
    EXPECT_EQ(RunPasses(4), (std::vector<std::string>{"1:a", "1:b", "1:negative", "2:skip1", "3:skip2"}));
}

// "now" joins the end of the queue, behind "queued before", yet still runs in pass 1. "later"
// counts its one skipped frame from the pass that queued it.
TEST_F(TaskControllerTest, TaskQueuedByATaskRunsInTheSamePassOrAfterItsSkip) {
    tasks.RunOnMainThread([&] {
        ran.push_back("outer");
        tasks.RunOnMainThread(Record("now"));
        tasks.RunOnMainThread(Record("later"), 1);
    });
    tasks.RunOnMainThread(Record("queued before"));
    EXPECT_EQ(RunPasses(3), (std::vector<std::string>{"1:outer", "1:queued before", "1:now", "2:later"}));
}

// A task that throws stays queued. It throws on passes 1 and 2, succeeds on 3 and is then dropped,
// so pass 4 logs nothing.
TEST_F(TaskControllerTest, FailingTaskIsRetriedNextPassWithoutStoppingTheOthers) {
    int attempts = 0;
    tasks.RunOnMainThread([&] {
        ++attempts;
        ran.push_back("attempt " + std::to_string(attempts));
        if (attempts < 3)
            throw std::runtime_error("not yet");
    });
    tasks.RunOnMainThread(Record("next"));
    EXPECT_EQ(RunPasses(4),
              (std::vector<std::string>{"1:attempt 1", "1:next", "2:attempt 2", "3:attempt 3"}));
}

TEST_F(TaskControllerTest, BackgroundWorkReportsBackOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::promise<void> queued;
    std::atomic<bool> ranOnBackground{false};
    std::thread::id reportedOn;
    tasks.RunOnBackground([&] {
        ranOnBackground = std::this_thread::get_id() != mainThread;
        tasks.RunOnMainThread([&] { reportedOn = std::this_thread::get_id(); });
        queued.set_value();
    });
    // Waits until the report has been queued, so the single step below is sure to find it.
    queued.get_future().wait();
    engine.Step();
    EXPECT_TRUE(ranOnBackground);
    EXPECT_EQ(reportedOn, mainThread);
}

// A run replays exactly only if background work reports back on a pass fixed when it started: a quick
// thread's reports wait for that pass, and that pass waits for a slow thread.
TEST_F(TaskControllerTest, BackgroundReportsJoinTheQueueOnTheirDuePassHoweverLongTheThreadTakes) {
    std::promise<void> quickDone;
    tasks.RunOnBackground(
        [&] {
            tasks.RunOnMainThread(Record("quick"));
            quickDone.set_value();
        },
        2);
    tasks.RunOnBackground(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            tasks.RunOnMainThread(Record("slow"));
            tasks.RunOnMainThread(Record("slow, skipping one"), 1);
        },
        0);
    // The quick thread has finished before the first pass, yet its report waits for pass 3, two
    // passes skipped. The slow one is due on pass 1, so that pass waits out its 30 ms.
    quickDone.get_future().wait();
    EXPECT_EQ(RunPasses(4), (std::vector<std::string>{"1:slow", "2:slow, skipping one", "3:quick"}));
}

// Work a background action starts is due with it, and reports after it, in the order it was started.
TEST_F(TaskControllerTest, WorkStartedInTheBackgroundReportsWithItsStarter) {
    tasks.RunOnBackground(
        [&] {
            // The first child sleeps while the second finishes at once. Their reports still come
            // in starting order, which shows that finishing time plays no part.
            tasks.RunOnBackground([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                tasks.RunOnMainThread(Record("first child"));
            });
            tasks.RunOnBackground([&] { tasks.RunOnMainThread(Record("second child")); });
            tasks.RunOnMainThread(Record("starter"));
        },
        1);
    tasks.RunOnMainThread(Record("main"));
    EXPECT_EQ(RunPasses(3),
              (std::vector<std::string>{"1:main", "2:starter", "2:first child", "2:second child"}));
}

TEST_F(TaskControllerTest, DestructionWaitsForBackgroundThreads) {
    std::atomic<int> finished{0};
    for (int i = 0; i < 3; ++i) {
        tasks.RunOnBackground([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Queued while the controller may already be going away, so it has to accept calls
            // until its threads are done.
            tasks.RunOnMainThread([] {});
            ++finished;
        });
    }
    engine.GetScene().Destroy(tasks.GetSceneObject());
    engine.Step();
    // The threads use this test's locals by reference, so none may outlive the step that destroys
    // the controller.
    EXPECT_EQ(finished, 3);
}
