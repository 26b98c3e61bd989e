#include "foundation/TaskController.h"

#include <exception>
#include <string>

#include "platform/log/Log.h"

TaskController::~TaskController() {
    JoinAllWorkers();
}

void TaskController::RunOnMainThread(Action action, int FramesSkip) {
    // An empty action would fail and be retried every frame for ever.
    if (!action)
        return;
    std::lock_guard lock(lockObject);
    lstAct.push_back(TaskToRun{FramesSkip, std::move(action)});
}

namespace {

// Escaping a thread would end the process; the failure is logged and the game goes on.
void RunGuarded(const TaskController::Action& action) {
    try {
        if (action)
            action();
    } catch (const std::exception& error) {
        platform::Log(std::string("A background task failed: ") + error.what());
    } catch (...) {
        platform::Log("A background task failed");
    }
}

}  // namespace

void TaskController::Update() {
    // A run must replay exactly from its seed and input, so background work is over by the next pass
    // instead of whenever its thread happens to finish.
    JoinAllWorkers();
    RunDueTasks();
    ReapFinishedWorkers();
}

void TaskController::RunDueTasks() {
    std::lock_guard lock(lockObject);
    // The count is read again at every step: tasks queued by a running task join this pass.
    for (int i = 0; i < static_cast<int>(lstAct.size()); ++i) {
        try {
            TaskToRun& task = lstAct[i];
            if (task.FramesSkip <= 0) {
                task.Action();
                lstAct.erase(lstAct.begin() + i);
                --i;
            } else {
                --task.FramesSkip;
            }
        } catch (...) {
            // The failed task is still queued and runs again on the next pass.
        }
    }
}

void TaskController::OnDestroy() {
    JoinAllWorkers();
}

#ifdef __EMSCRIPTEN__
// The browser build has no threads (they would need SharedArrayBuffer and its page headers): background
// work waits for the next pass, between frames, and runs there before the due main-thread tasks.
void TaskController::RunOnBackground(Action action) {
    std::lock_guard lock(workersLock);
    betweenFrames.push_back(std::move(action));
}

void TaskController::ReapFinishedWorkers() {}

void TaskController::JoinAllWorkers() {
    // Work queued by work that ran joins this pass, as a thread started by a thread would be joined.
    for (;;) {
        std::deque<Action> due;
        {
            std::lock_guard lock(workersLock);
            due.swap(betweenFrames);
        }
        if (due.empty())
            return;
        for (const Action& action : due)
            RunGuarded(action);
    }
}
#else
void TaskController::RunOnBackground(Action action) {
    auto finished = std::make_shared<std::atomic<bool> >(false);
    std::thread thread([action = std::move(action), finished] {
        RunGuarded(action);
        finished->store(true);
    });
    std::lock_guard lock(workersLock);
    workers.push_back(Worker{std::move(thread), std::move(finished)});
}

void TaskController::ReapFinishedWorkers() {
    std::list<Worker> done;
    {
        std::lock_guard lock(workersLock);
        for (auto it = workers.begin(); it != workers.end();) {
            auto next = std::next(it);
            if (it->finished->load())
                done.splice(done.end(), workers, it);
            it = next;
        }
    }
    for (Worker& worker : done)
        worker.thread.join();
}

void TaskController::JoinAllWorkers() {
    // No thread may outlive the controller it reports back to; a joined one may have started another.
    for (;;) {
        std::list<Worker> all;
        {
            std::lock_guard lock(workersLock);
            all.swap(workers);
        }
        if (all.empty())
            return;
        for (Worker& worker : all)
            worker.thread.join();
    }
}
#endif
