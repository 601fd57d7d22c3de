/*
 * Runs queued start-up steps in order, a few per RunSteps call, and reports how far they have
 * come. Add and RunSteps maintain the counters behind progress(), while Begin sets the clock that
 * isFinished() checks in addition to the empty queue.
 */
#include "engine/core/splash_screen.h"

#include <chrono>
#include <deque>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

struct State {
    std::deque<std::pair<std::string, SplashScreen::Step>> queue;
    // Neither count drops when steps leave the queue, so adding work late lowers progress: 3 of 4
    // done, then 4 more added, gives 3/8.
    size_t total = 0, done = 0;
    bool begun = false;
    double startedAt = 0;  ///< real time at Begin
    double minSeconds = 0;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void SplashScreen::Add(std::string name, Step step) {
    S().queue.emplace_back(std::move(name), std::move(step));
    ++S().total;
}

void SplashScreen::Begin(double minSeconds) {
    S().begun = true;
    S().startedAt = Time::realtimeSinceStartup;
    S().minSeconds = minSeconds;
}

void SplashScreen::RunSteps(bool headless) {
    State& s = S();
    if (s.queue.empty()) return;
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; !s.queue.empty(); ++n) {
        if (headless && n >= kStepsPerFrameHeadless) break;
        // The budget is checked between steps, never inside one: a first step of 0.05 s runs to
        // its end, then the loop stops.
        if (!headless && n > 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >=
                kFrameBudgetSeconds)
            break;
        // Taken off the queue before it runs, so a step may itself add more steps.
        auto [name, step] = std::move(s.queue.front());
        s.queue.pop_front();
        if (step) step();
        ++s.done;
    }
    if (s.queue.empty()) Log::Debug(Str("Start-up work done: ", s.done, " steps"));
}

float SplashScreen::progress() {
    const State& s = S();
    return s.total == 0 ? 1.f : static_cast<float>(s.done) / static_cast<float>(s.total);
}

bool SplashScreen::workDone() { return S().queue.empty(); }

bool SplashScreen::isFinished() {
    const State& s = S();
    if (!s.begun) return s.queue.empty();
    return s.queue.empty() && Time::realtimeSinceStartup - s.startedAt >= s.minSeconds;
}

void SplashScreen::Reset() { S() = State{}; }

}  // namespace engine
