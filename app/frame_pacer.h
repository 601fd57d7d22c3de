#pragma once
// How long the windowed loop rests between two frames. A moving screen runs at the target
// frame rate (vsync, where the display has it, paces the present itself; the rest then
// comes out near zero). A screen nobody has touched for kIdleAfterSeconds runs at
// kIdleFrameRate (a menu where only a button drifts), and a still screen (the display drew
// the same picture for a while) at kStillFrameRate; any input wakes the loop at once, as
// the rest waits on SDL's event queue instead of sleeping blind. Nothing spins.

#include <chrono>

namespace app {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;
    /// Frames per second of a still screen: timers and routines still run, just coarser.
    static constexpr int kStillFrameRate = 10;
    /// Frames per second of a screen nobody touched for kIdleAfterSeconds.
    static constexpr int kIdleFrameRate = 20;
    static constexpr double kIdleAfterSeconds = 5;

    struct Rest {
        Clock::time_point until;
        bool wakeOnInput = false;  ///< a still rest: an event ends it early
    };

    /// The rest after a frame that began at `frameStart`. `targetFrameRate` <= 0: no limit.
    /// `still`: the display reports a still screen; `activity`: input arrived this frame or
    /// something is held; `idleSeconds`: since the last such frame; `mayRest`: the game
    /// allows the low rates now.
    static Rest Plan(Clock::time_point frameStart, int targetFrameRate, bool still, bool activity,
                     double idleSeconds, bool mayRest);

    /// Plans from the engine's state (Application, Display, Input, Time) and rests.
    static void RestAfter(Clock::time_point frameStart);
};

}  // namespace app
