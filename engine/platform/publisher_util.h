#pragma once
// Desktop stand-in for the publisher SDK's utility calls. The SDK's own state (a user id
// made at the first launch, the first-launch date and a session counter) lives in
// "publisher.json" in the data folder, as the SDK would keep it in its own storage.

#include <string>

namespace engine {

class PublisherUtil {
  public:
    /// Starts a session: reads (or creates) the SDK state and counts this session.
    static void StartSession();
    static std::string getUserId();
    /// Local date "MM/dd/yyyy" and time "HH:mm:ss".
    static std::string getCurrentDate();
    static std::string getCurrentTime();
    static std::string getAppVersion();
    static std::string getSessionID();
    static int getLifeTimeSessionNumber();
    /// Days since the first launch, counting the first day as 1.
    static long getLifeTimeDay();
    static bool isOnline();
};

}  // namespace engine
