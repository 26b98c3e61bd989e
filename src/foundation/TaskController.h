#pragma once

#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/scene/Component.h"

// Runs work on fresh background threads and brings work back to the main thread, optionally some
// frames later. The queue runs every frame, in the order tasks were queued.
//
// A run must replay exactly from its seed and input, so background work reports back on a pass fixed
// when it starts, however quick or slow its thread: what a background action queues for the main thread
// waits until its due pass, and that pass waits for the thread if it is still running.
class TaskController : public platform::Component {
public:
    using Action = std::function<void()>;

    struct TaskToRun {
        int FramesSkip = 0;  // frames still to wait
        std::function<void()> Action;
    };

    ~TaskController() override;

    // Any thread. The action runs on the (FramesSkip + 1)-th frame pass from now; queued by a background
    // action of this controller, from that action's due pass on.
    void RunOnMainThread(Action action, int FramesSkip = 0);
    // Starts a new thread running the action and returns at once. Its reports to the main thread join the
    // queue on the (framesAllowed + 1)-th pass from now, which waits for the thread if need be: a longer
    // allowance keeps slow work (a disk flush) from stalling a frame. Started by a background action,
    // it is due with that action.
    void RunOnBackground(Action action, int framesAllowed = 0);

    // Makes all background work started so far due on the next pass, for work that should not wait its
    // allowance out after all (a save asked for meanwhile). Called at a fixed point of the game, so a run
    // still replays exactly.
    void BringDueToNextPass();
    // Blocks until every background thread started so far (and any it started) has ended; for leaving
    // the game, when their work must be over before what they read changes. Their reports still wait
    // for their due passes.
    void WaitForBackgroundTasks() { JoinAllWorkers(); }

    void Update() override;
    void OnDestroy() override;

private:
    struct Worker {
        std::thread thread;
        long long duePass = 0;
        // Tasks the action queued for the main thread, and the workers it started, in their order.
        std::deque<TaskToRun> reports;
        std::list<std::unique_ptr<Worker>> started;
    };

    // Joins the workers due by this pass and queues what they reported, in the order they were started.
    void RunAsWorker(Worker& worker, const Action& action);
    void TakeDueReports();
    void TakeReports(Worker& worker);
    void RunDueTasks();
    void JoinAllWorkers();
    static void JoinTree(Worker& worker);

    // The background action running on this thread, and the controller it belongs to.
    static thread_local const TaskController* runningOwner;
    static thread_local Worker* runningWorker;

    // Re-entrant: a task queuing another task on the main thread already holds it.
    std::recursive_mutex lockObject;
    // A deque keeps the running task in place while its action queues more.
    std::deque<TaskToRun> lstAct;

    // Guards the workers and the reports and workers they hold.
    std::mutex workersLock;
    std::list<std::unique_ptr<Worker>> workers;
    long long pass = 0;
};
