#pragma once
// The phone the desktop pretends to be, as far as the game asks it through the bridge:
// the game's own package, the other apps installed (for "is this app installed?") and the
// activities the game started.

#include <string>
#include <vector>

namespace engine {

class AndroidDevice {
  public:
    /// The game's application id (also the notification channel id).
    static constexpr const char* kPackageName = "org.hillvex.game";

    /// Packages that answer a launch intent besides the game itself. Default: a browser.
    static void SetInstalledPackages(std::vector<std::string> packages);
    static std::vector<std::string> InstalledPackages();
    static bool IsInstalled(const std::string& package);

    /// One activity the game started: its intent's action and type.
    struct Started {
        std::string action;
        std::string type;
    };
    static std::vector<Started> StartedActivities();
    static void Reset();

    // --- engine-internal (the simulated activity) ---
    static void RecordStarted(Started s);
};

}  // namespace engine
