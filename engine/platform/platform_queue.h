#pragma once
// The platform stand-ins' timed work, in one queue serviced on the main thread at the start
// of every frame (a purchase that confirms a moment later, a web request that answers, a
// sign-in that completes). Deadlines are in real time, which headless runs count in fixed
// frame steps, so a run is the same from one launch to the next.

#include <cstddef>
#include <functional>

namespace engine {

class PlatformQueue {
  public:
    /// Runs `task` on the main thread at the start of the first frame that begins at least
    /// `realSeconds` of real time from now (at the next frame for 0). Tasks due in the same
    /// frame run in the order they were queued.
    static void After(double realSeconds, std::function<void()> task);
    /// Tasks not run yet.
    static size_t Pending();
    /// Forgets every task (a fresh run).
    static void Clear();
    /// Runs what is due (the frame hook calls it).
    static void RunDue();
};

}  // namespace engine
