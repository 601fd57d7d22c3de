#pragma once
// Asks the platform whether another app is installed (it answers a launch intent).

#include <string>

namespace game {

class AppChecker {
  public:
    /// True when `bundleID` has a launch intent; false, with a log line, when the platform
    /// throws (an empty id, for one).
    static bool IsAppInstalled(const std::string& bundleID);
};

}  // namespace game
