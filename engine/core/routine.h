#pragma once
// Waiting routines: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   Routine GameManager::StartTrafficLight() {
//       co_await WaitSeconds(0.5f);      // game time: stops while the time scale is 0
//       co_await WaitRealSeconds(1.f);   // real time
//       co_await NextFrame();
//       co_await WaitEndOfFrame();
//       co_await WaitUntil([this] { return ready; });
//       co_await OtherRoutine();         // runs it as a child and waits until it ends
//   }
//
// GCC 12 miscompiles a closure with non-trivial captures built as a temporary inside a
// co_await expression (it is destroyed while the routine still waits on it). Name the
// awaiter first when the predicate captures more than `this` or plain values:
//       WaitUntil done([request] { return request->isDone(); });
//       co_await done;
//
// A routine runs synchronously from StartRoutine up to its first wait. Waits of the frame
// kind (next frame, game and real seconds, until, child) are checked once per frame after
// OnFrame and never complete in the frame in which they began; end-of-frame waits resume
// after rendering. A routine ends when it returns, when it is stopped by handle, or when
// its object is deactivated or destroyed.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/object.h"

namespace engine {

/// How a suspended routine waits; written by the awaitables below.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, EndOfFrame, Until, Child };
    Kind kind = Kind::None;
    double until = 0;            ///< GameTime / RealTime deadline
    long long frame = 0;         ///< frame in which the wait began
    uint64_t endTick = 0;        ///< EndOfFrame: end-of-frame pass that may resume it
    std::function<bool()> pred;  ///< Until
    uint64_t child = 0;          ///< Child: routine id waited for
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        ObjectId owner;  ///< set when the routine is started
        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    /// Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(h_, {}); }

    // `co_await SomeRoutine()` inside a routine: start it as a child and wait for it.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    Handle h_;
};

/// A started routine; empty when it was refused. Copyable; stopping one copy stops it.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsRunning() const;
    explicit operator bool() const { return id != 0; }
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return pred(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// The scheduler behind every routine. The frame loop drives it; components use
/// Component::StartRoutine / StopRoutine instead.
class RoutineScheduler {
  public:
    static uint64_t Start(ObjectId owner, Routine routine);
    static void Stop(uint64_t id);
    static void StopOwnedBy(ObjectId owner);
    static bool IsRunning(uint64_t id);
    /// Frame step: resumes routines whose frame-kind wait is over.
    static void ResumeDue();
    /// End of frame: resumes routines waiting for it.
    static void ResumeEndOfFrame();
    /// Number of routines alive.
    static size_t Count();
    /// Ends every routine (world reset).
    static void Clear();
};

}  // namespace engine
