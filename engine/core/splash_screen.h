#pragma once
// The engine's start-up splash: the work the app does once before its menus are ready —
// decoding the texture atlases and the sound clips — queued as small steps and done a
// few at a time every frame, so the boot scene can show a logo over a progress bar that
// follows the real work instead of freezing until everything is in memory. The boot scene
// waits for isFinished() before it moves on.
//
// Headless a frame does a fixed number of steps, so a run is the same at any speed; with a
// window, steps run until a frame's time budget is spent. The app may ask the splash to
// stay up a minimum time (the window does, so the logo is seen even when the work is
// quick; headless runs do not wait).

#include <functional>
#include <string>

namespace engine {

class SplashScreen {
  public:
    using Step = std::function<void()>;

    /// Queues one piece of start-up work (`name` is for the log).
    static void Add(std::string name, Step step);
    /// Marks the start of the splash, which lasts at least `minSeconds` of real time.
    static void Begin(double minSeconds = 0);
    /// Does the next steps: headless `kStepsPerFrameHeadless` of them, else as many as fit
    /// in `kFrameBudgetSeconds` of wall time (at least one). Called once a frame by the app.
    static void RunSteps(bool headless);
    /// Share of the queued work done, 0..1 (1 when nothing was queued).
    static float progress();
    /// True once every queued step ran.
    static bool workDone();
    /// True once the work is done and the minimum time has passed (at once when the splash
    /// was never begun).
    static bool isFinished();
    /// Forgets queued work and the start time (tests, a new run in the same process).
    static void Reset();

    static constexpr int kStepsPerFrameHeadless = 40;
    static constexpr double kFrameBudgetSeconds = 0.012;
    /// The window's minimum splash time.
    static constexpr double kWindowSeconds = 1.2;
};

}  // namespace engine
