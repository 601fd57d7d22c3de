#pragma once
// All the platform stand-ins at once.

namespace engine {

class PlatformServices {
  public:
    /// Every stand-in back to its first state, as at a fresh start of the app: callbacks
    /// still on their way are waited for, queued work is dropped, overlays close. Settings
    /// and the files in the data folder stay (they are what a second launch finds).
    static void ResetAll();
};

}  // namespace engine
