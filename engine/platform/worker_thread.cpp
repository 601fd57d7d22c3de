/*
 * Runs posted tasks one at a time on a lazily started thread, with one mutex guarding the queue
 * and both flags while the tasks themselves run unlocked.
 */
#include "engine/platform/worker_thread.h"

namespace engine {

WorkerThread::WorkerThread(std::string name) : name_(std::move(name)) {}

WorkerThread::~WorkerThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        // Started under the lock that Run takes first, so id_ is set before any task can ask
        // IsCurrent.
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { Run(); });
            id_ = thread_.get_id();
        }
    }
    wake_.notify_one();
}

void WorkerThread::WaitIdle() {
    if (IsCurrent()) return;
    std::unique_lock lock(mutex_);
    // A popped task has left the queue but may still be running, hence the busy_ test.
    idle_.wait(lock, [this] { return tasks_.empty() && !busy_; });
}

bool WorkerThread::IsCurrent() const { return std::this_thread::get_id() == id_.load(); }

void WorkerThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;  // stopping with nothing left to do
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        busy_ = true;
        // Lets the task itself call Post without deadlocking.
        lock.unlock();
        task();
        lock.lock();
        busy_ = false;
        if (tasks_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
