#pragma once
// Application-wide settings and requests that game code reads or sets.

#include <string>

namespace engine {

/// The kind of device the game runs on.
enum class RuntimePlatform { Desktop, Android, IPhone, TV, Tizen, OSX, Windows };

struct Application {
    /// What this build runs on: the Linux desktop (window or headless). Tests may pretend
    /// otherwise to see what a phone build would hide.
    static inline RuntimePlatform platform = RuntimePlatform::Desktop;
    /// Frames per second the loop aims for when windowed (-1: as fast as vsync allows).
    static inline int targetFrameRate = 60;
    static inline bool vSync = false;
    /// A windowed loop whose screen stands still may drop to a low frame rate (input wakes
    /// it at once). A live race clears it: its frame-rate meter must see the real rate.
    static inline bool restWhenStill = true;
    /// Set by Quit(); the app loop ends after the current frame.
    static inline bool quitRequested = false;
    static void Quit() { quitRequested = true; }
    /// True when no window is shown (tests, benchmarks, --headless).
    static inline bool headless = true;
    /// The data folder: store, replays, screenshots. Empty until the app resolves it; files
    /// that belong there are then not written (tests that build scenes alone).
    static inline std::string persistentDataPath;
    /// Keep the screen awake (phones); the desktop ignores it.
    static inline int sleepTimeout = -1;

    /// The assets/ folder: $HILLVEX_ASSETS, else the source tree's assets/ (set at build).
    static const std::string& AssetsPath();
    static void SetAssetsPath(std::string path);
    /// AssetsPath() + "/" + relative.
    static std::string AssetPath(const std::string& relative);
};

}  // namespace engine
