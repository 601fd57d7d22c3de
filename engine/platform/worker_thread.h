#pragma once
// One background thread with a queue of tasks, run in the order they were posted. The
// bridge uses two: the Java side's callback thread and the Android UI thread.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class WorkerThread {
  public:
    explicit WorkerThread(std::string name);
    /// Runs what is queued, then joins.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    /// Queues `task`; the thread starts with the first one.
    void Post(std::function<void()> task);
    /// Blocks until every task posted before this call has run. From the worker itself it
    /// returns at once (a task waiting for its own queue would never finish).
    void WaitIdle();
    /// True on this worker's thread.
    bool IsCurrent() const;
    const std::string& name() const { return name_; }

  private:
    void Run();
    std::string name_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> tasks_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
    std::atomic<std::thread::id> id_{};
};

}  // namespace engine
