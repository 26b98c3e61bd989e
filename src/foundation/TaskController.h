#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/scene/Component.h"

// Runs work on fresh background threads and brings work back to the main thread, optionally some
// frames later. The queue runs every frame, in the order tasks were queued.
class TaskController : public platform::Component {
public:
    using Action = std::function<void()>;

    struct TaskToRun {
        int FramesSkip = 0;  // frames still to wait
        std::function<void()> Action;
    };

    ~TaskController() override;

    // Any thread. The action runs on the (FramesSkip + 1)-th frame pass from now.
    void RunOnMainThread(Action action, int FramesSkip = 0);
    // Starts a new thread running the action and returns at once.
    void RunOnBackground(Action action);

    // Blocks until every background thread started so far (and any it started) has ended; for leaving
    // the game, when their work must be over before what they read changes.
    void WaitForBackgroundTasks() { JoinAllWorkers(); }

    void Update() override;
    void OnDestroy() override;

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    void RunDueTasks();
    // Joins finished threads so their stacks are given back while the game runs.
    void ReapFinishedWorkers();
    void JoinAllWorkers();

    // Re-entrant: a task queuing another task on the main thread already holds it.
    std::recursive_mutex lockObject;
    // A deque keeps the running task in place while its action queues more.
    std::deque<TaskToRun> lstAct;

    std::mutex workersLock;
    std::list<Worker> workers;
    std::deque<Action> betweenFrames;  // the browser build's background work, run at the next pass
};
