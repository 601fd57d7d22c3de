#pragma once
// Frame and game time, written by the frame loop only. Seconds throughout.
//
// Game time (`time`, `deltaTime`) is scaled by `timeScale`; 0 stops it, and with it
// physics steps and game-time waits. Frame and real time go on. Headless runs count
// real time as the sum of their fixed, unscaled frame times, so a real-time wait takes
// the same number of frames as on a device whatever the simulation speed.

namespace engine {

struct Time {
    static inline float deltaTime = 0;  ///< scaled frame time (fixed step inside physics steps)
    static inline float unscaledDeltaTime = 0;  ///< frame time before scaling
    static inline float fixedDeltaTime = 1.f / 60.f;
    static inline float timeScale = 1;
    static inline double time = 0;  ///< game time since start
    static inline double unscaledTime = 0;
    static inline double realtimeSinceStartup = 0;
    static inline long long frameCount = 0;
    static inline float maximumDeltaTime = 1.f / 3.f;  ///< longer frames are clipped
    static inline int maxPhysicsStepsPerFrame = 5;
    /// True while OnPhysicsStep callbacks and the solver run.
    static inline bool inPhysicsStep = false;

    /// Back to the start of time (tests and fresh runs).
    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        timeScale = 1;
        time = unscaledTime = realtimeSinceStartup = 0;
        frameCount = 0;
        inPhysicsStep = false;
    }
};

}  // namespace engine
