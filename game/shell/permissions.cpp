/*
 * Logs the first-launch analytics events and records in stored keys that the launch has been
 * counted. The start hook runs a routine that logs the opened event only while the stored flag is
 * 0; pause and quit log the abandon event without looking at that flag. Each path that logs also
 * asks the queue to upload.
 */
#include "game/shell/permissions.h"

#include <map>

#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/analytics_queue.h"
#include "engine/platform/publisher_util.h"
#include "game/progress/keys.h"

namespace game {

using namespace engine;

void Permissions::OnCreated() { Application::sleepTimeout = -1; }

void Permissions::OnStarted() { StartRoutine(FirstLaunch()); }

Routine Permissions::FirstLaunch() {
    co_await NextFrame();
    // The check comes a frame late, so it sees the scene active by then; a build index above 0 or
    // a set flag ends the routine.
    if (SceneManager::GetActiveScene().buildIndex > 0 ||
        Keys::Firstlaunch_Splash_Screen_Open.Get() != 0)
        co_return;
    TDLog_Firstlaunch_Splash_Screen(1);
    AnalyticsQueue::Upload();
    Keys::Firstlaunch_User.Set(1);
    Keys::Firstlaunch_Splash_Screen_Open.Set(1);
}

void Permissions::OnAppQuit() {
    TDLog_Firstlaunch_Splash_Screen(2);
    // A quit marks the launch as counted too, so the next start logs no opened event.
    Keys::Firstlaunch_User.Set(1);
    Keys::Firstlaunch_Splash_Screen_Open.Set(1);
    AnalyticsQueue::Upload();
}

void Permissions::OnAppPause(bool paused) {
    if (!paused) return;
    TDLog_Firstlaunch_Splash_Screen(2);
    AnalyticsQueue::Upload();
}

void Permissions::TDLog_Firstlaunch_Splash_Screen(int action) {
    std::map<std::string, std::string> p;
    p["Date"] = PublisherUtil::getCurrentDate();
    p["user_id"] = PublisherUtil::getUserId();
    p["Session_id"] = PublisherUtil::getSessionID();
    if (action == 1) {
        p["Time"] = PublisherUtil::getCurrentTime();
        p["app_version"] = PublisherUtil::getAppVersion();
        p["Acquisition_Source"] = "";
        p["Installation_Source"] = "";
        AnalyticsQueue::LogEvent("Firstlaunch_Splash_Screen_Open", p);
    } else {
        AnalyticsQueue::LogEvent("Firstlaunch_Splash_Screen_Abandon", p);
    }
}

}  // namespace game
