#include "foundation/TaskController.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

thread_local const TaskController* TaskController::runningOwner = nullptr;
thread_local TaskController::Worker* TaskController::runningWorker = nullptr;

TaskController::~TaskController() {
    JoinAllWorkers();
}

void TaskController::RunOnMainThread(Action action, int FramesSkip) {
    // An empty action would fail and be retried every frame for ever.
    if (!action)
        return;
    if (runningOwner == this) {
        std::lock_guard lock(workersLock);
        runningWorker->reports.push_back(TaskToRun{FramesSkip, std::move(action)});
        return;
    }
    std::lock_guard lock(lockObject);
    lstAct.push_back(TaskToRun{FramesSkip, std::move(action)});
}

void TaskController::RunOnBackground(Action action, int framesAllowed) {
    auto worker = std::make_unique<Worker>();
    Worker* self = worker.get();
    Worker* parent = runningOwner == this ? runningWorker : nullptr;
    self->duePass = parent ? parent->duePass : pass + 1 + std::max(0, framesAllowed);
#ifdef __EMSCRIPTEN__
    // The browser build has no threads (they would need SharedArrayBuffer and its page headers): the work
    // runs here and now, and what it reports still waits for its due pass, as a thread's reports do.
    RunAsWorker(*self, action);
#else
    self->thread = std::thread([this, self, action = std::move(action)] { RunAsWorker(*self, action); });
#endif
    std::lock_guard lock(workersLock);
    (parent ? parent->started : workers).push_back(std::move(worker));
}

void TaskController::RunAsWorker(Worker& worker, const Action& action) {
    const TaskController* outerOwner = std::exchange(runningOwner, this);
    Worker* outerWorker = std::exchange(runningWorker, &worker);
    // Escaping a thread would end the process; the failure is logged and the game goes on.
    try {
        if (action)
            action();
    } catch (const std::exception& error) {
        platform::Log(std::string("A background task failed: ") + error.what());
    } catch (...) {
        platform::Log("A background task failed");
    }
    runningOwner = outerOwner;
    runningWorker = outerWorker;
}

void TaskController::BringDueToNextPass() {
    std::lock_guard lock(workersLock);
    for (const auto& worker : workers)
        worker->duePass = std::min(worker->duePass, pass + 1);
}

void TaskController::Update() {
    ++pass;
    TakeDueReports();
    RunDueTasks();
}

void TaskController::TakeDueReports() {
    std::vector<std::unique_ptr<Worker>> due;
    {
        std::lock_guard lock(workersLock);
        for (auto it = workers.begin(); it != workers.end();) {
            if ((*it)->duePass <= pass) {
                due.push_back(std::move(*it));
                it = workers.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& worker : due)
        TakeReports(*worker);
}

void TaskController::TakeReports(Worker& worker) {
    if (worker.thread.joinable())
        worker.thread.join();
    // The thread is over: nothing adds to its reports or workers any more.
    {
        std::lock_guard lock(lockObject);
        for (TaskToRun& task : worker.reports)
            lstAct.push_back(std::move(task));
    }
    for (const auto& child : worker.started)
        TakeReports(*child);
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

void TaskController::JoinTree(Worker& worker) {
    if (worker.thread.joinable())
        worker.thread.join();
    // Joined, so its list of started workers is final.
    for (const auto& child : worker.started)
        JoinTree(*child);
}

void TaskController::JoinAllWorkers() {
    // No thread may outlive the controller it reports back to. Only the main thread adds top-level workers.
    std::vector<Worker*> all;
    {
        std::lock_guard lock(workersLock);
        for (const auto& worker : workers)
            all.push_back(worker.get());
    }
    for (Worker* worker : all)
        JoinTree(*worker);
}
