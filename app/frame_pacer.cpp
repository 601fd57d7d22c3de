/*
 * Chooses how long the loop waits after a frame, then waits. Plan decides from its arguments
 * alone, and RestAfter feeds it the engine's state and carries out the result. Deadlines count
 * from the frame's start, so time already spent on the frame shortens the rest.
 */
#include "app/frame_pacer.h"

#include <thread>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/display.h"

namespace app {

using namespace engine;

namespace {
FramePacer::Clock::duration Period(int framesPerSecond) {
    return std::chrono::duration_cast<FramePacer::Clock::duration>(
        std::chrono::duration<double>(1.0 / framesPerSecond));
}
}  // namespace

FramePacer::Rest FramePacer::Plan(Clock::time_point frameStart, int targetFrameRate, bool still,
                                  bool activity, double idleSeconds, bool mayRest) {
    Rest r;
    // A deadline at the frame's start has already passed, which means no rest.
    r.until = frameStart;
    const bool resting = !activity && mayRest;
    if (resting && still) {
        r.until = frameStart + Period(kStillFrameRate);
        r.wakeOnInput = true;
    } else if (resting && idleSeconds >= kIdleAfterSeconds &&
               (targetFrameRate <= 0 || targetFrameRate > kIdleFrameRate)) {
        // Taken only when it slows the loop: a target of 15 keeps its period of about 67 ms
        // instead of dropping to the 50 ms of 20 frames per second.
        r.until = frameStart + Period(kIdleFrameRate);
        r.wakeOnInput = true;
    } else if (targetFrameRate > 0) {
        r.until = frameStart + Period(targetFrameRate);
    }
    return r;
}

void FramePacer::RestAfter(Clock::time_point frameStart) {
    // A paused race (time scale 0) may rest; a live one keeps its measured frame rate.
    const bool mayRest = Application::restWhenStill || Time::timeScale == 0;
    // Set on the first call only, so idle time starts at zero there and then carries over from
    // call to call.
    static Clock::time_point lastActivity = frameStart;
    const bool activity = Input::HadActivity();
    if (activity) lastActivity = frameStart;
    const Rest r = Plan(frameStart, Application::targetFrameRate, Display::IsStill(), activity,
                        std::chrono::duration<double>(frameStart - lastActivity).count(), mayRest);
    const auto now = Clock::now();
    if (r.until <= now) return;
    if (r.wakeOnInput)
        Input::WaitForEvent(std::chrono::duration<double>(r.until - now).count());
    else
        std::this_thread::sleep_until(r.until);
}

}  // namespace app
