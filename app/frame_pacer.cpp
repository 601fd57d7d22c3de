#include "app/frame_pacer.h"

#include <thread>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/display.h"

namespace app {

using namespace engine;

FramePacer::Rest FramePacer::Plan(Clock::time_point frameStart, int targetFrameRate, bool still,
                                  bool activity, bool mayRest) {
    Rest r;
    r.until = frameStart;
    if (still && !activity && mayRest) {
        r.until = frameStart + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(1.0 / kStillFrameRate));
        r.wakeOnInput = true;
    } else if (targetFrameRate > 0) {
        r.until = frameStart + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(1.0 / targetFrameRate));
    }
    return r;
}

void FramePacer::RestAfter(Clock::time_point frameStart) {
    // A paused race (time scale 0) may rest; a live one keeps its measured frame rate.
    const bool mayRest = Application::restWhenStill || Time::timeScale == 0;
    const Rest r = Plan(frameStart, Application::targetFrameRate, Display::IsStill(),
                        Input::HadActivity(), mayRest);
    const auto now = Clock::now();
    if (r.until <= now) return;
    if (r.wakeOnInput)
        Input::WaitForEvent(std::chrono::duration<double>(r.until - now).count());
    else
        std::this_thread::sleep_until(r.until);
}

}  // namespace app
