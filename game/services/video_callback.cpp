/*
 * Logs the ad plug-in's video callbacks and notes an earned reward: onVideoCompleted sets
 * AdsManager::willReward, and nothing here clears it. Names outside the known list are ignored
 * without a line.
 */
#include "game/services/video_callback.h"

#include "engine/core/log.h"
#include "game/services/ads_manager.h"

namespace game::kestova {

VideoCallback::VideoCallback()
    : SdkProxy(JavaModule::Admob, "VideoCallback", "VideoCallback constructor") {}

engine::JavaValue VideoCallback::Invoke(const std::string& method, const engine::JavaArgs&) {
    static const char* known[] = {"onVideoLoaded",        "onVideoFailToLoad", "onVideoStarted",
                                  "onVideoPlaybackError", "onVideoClicked",    "onVideoClosed",
                                  "onVideoCompleted"};
    for (const char* k : known) {
        if (method != k) continue;
        // Closing the video doesn't set the flag; only completion does.
        if (method == "onVideoCompleted") AdsManager::willReward = true;
        engine::Log::Debug("VideoCallback " + method);
    }
    return {};
}

}  // namespace game::kestova
