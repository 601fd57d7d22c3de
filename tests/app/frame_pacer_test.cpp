// The windowed loop's rest between frames: the target rate while anything moves or the
// player does anything, the still rate (woken by input) when nothing does.

#include "app/frame_pacer.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using namespace std::chrono;

// The table fixes which rule wins. A still screen takes the still rate even when long untouched or
// without a limit; a recent touch or a live race brings back the target rate. Input wakes the loop
// only from a rest longer than the target asks for.
TEST(FramePacer, RestsToTheTargetRateOrTheStillRateWithInputWaking) {
    // An arbitrary start; only the distance from it to the end of the rest is compared.
    const FramePacer::Clock::time_point t0{seconds(100)};
    const struct {
        const char* name;
        int target;
        bool still, activity;
        // In these cases 1 still counts as recently touched, while 6 and 9 count as untouched.
        double idle;
        bool mayRest;
        double restSeconds;
        bool wake;
    } cases[] = {
        {"moving", 60, false, false, 1, true, 1.0 / 60, false},
        {"still", 60, true, false, 1, true, 1.0 / FramePacer::kStillFrameRate, true},
        {"still but touched", 60, true, true, 0, true, 1.0 / 60, false},
        {"still in a live race", 60, true, false, 9, false, 1.0 / 60, false},
        {"moving, untouched", 60, false, false, 6, true, 1.0 / FramePacer::kIdleFrameRate, true},
        {"moving, untouched, live race", 60, false, false, 6, false, 1.0 / 60, false},
        {"still and untouched", 60, true, false, 6, true, 1.0 / FramePacer::kStillFrameRate, true},
        {"no limit", -1, false, false, 0, true, 0, false},
        {"still, no limit", -1, true, false, 0, true, 1.0 / FramePacer::kStillFrameRate, true},
        {"30 fps", 30, false, true, 0, true, 1.0 / 30, false},
        {"15 fps, untouched", 15, false, false, 9, true, 1.0 / 15, false},
    };
    for (const auto& c : cases) {
        FramePacer::Rest r = FramePacer::Plan(t0, c.target, c.still, c.activity, c.idle, c.mayRest);
        // The tolerance absorbs rounding to whole clock ticks, as 1/60 s is not a whole number of
        // them.
        EXPECT_NEAR(duration<double>(r.until - t0).count(), c.restSeconds, 1e-6) << c.name;
        EXPECT_EQ(r.wakeOnInput, c.wake) << c.name;
    }
}

}  // namespace
}  // namespace app
