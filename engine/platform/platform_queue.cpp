#include "engine/platform/platform_queue.h"

#include <mutex>
#include <vector>

#include "engine/core/reset.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {
struct Task {
    double due;
    long long frame;  ///< never run in the frame it was queued in
    unsigned long long order;
    std::function<void()> fn;
};
struct State {
    std::vector<Task> tasks;
    unsigned long long next = 0;
    bool hooked = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void PlatformQueue::After(double realSeconds, std::function<void()> task) {
    State& s = S();
    if (!s.hooked) {
        s.hooked = true;
        World::Get().AddHook(FramePhase::Input, [] { PlatformQueue::RunDue(); });
    }
    s.tasks.push_back(
        {Time::realtimeSinceStartup + realSeconds, Time::frameCount, s.next++, std::move(task)});
}

size_t PlatformQueue::Pending() { return S().tasks.size(); }

void PlatformQueue::Clear() { S().tasks.clear(); }

void PlatformQueue::RunDue() {
    State& s = S();
    // Take the due ones out first: a task may queue more, which wait for a later frame.
    std::vector<Task> due;
    for (size_t i = 0; i < s.tasks.size();) {
        const Task& t = s.tasks[i];
        // Small slack: a deadline of n frames from now is met after n fixed steps.
        if (t.frame < Time::frameCount && t.due <= Time::realtimeSinceStartup + 1e-6) {
            due.push_back(std::move(s.tasks[i]));
            s.tasks.erase(s.tasks.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    for (Task& t : due) t.fn();
}

namespace {
const engine::ResetHook kReset{"PlatformQueue", [] { PlatformQueue::Clear(); }, -1};
}  // namespace

}  // namespace engine
