/*
 * Starts a rewarded video if the publisher switches allow it and one is loaded, after noting which
 * prize it is for.
 */
#include "game/services/ads_manager.h"

#include "engine/core/log.h"
#include "game/services/ad_reward.h"
#include "game/services/ksdk_admob.h"
#include "game/services/publisher_switches.h"

namespace game {

using kestova::KSDKAdmob;

void AdsManager::ShowVideoAd(const std::string& reward) {
    if (PublisherSwitches::Current().VideosAllowed()) {
        engine::Log::Debug("===== ShowVideoAd 1");
        if (KSDKAdmob::AdMobMediation::isVideoAdAvailable()) {
            engine::Log::Debug("===== ShowVideoAd 2");
            // Set before the video is shown, so the kind is in place when completion is paid. If
            // no video is ready, the earlier kind stays untouched.
            if (AdReward::instance) AdReward::instance->selectedReward = reward;
            LogSpotIndex(reward, KSDKAdmob::AdMobMediation::VIDEO);
            KSDKAdmob::AdMobMediation::showAdMobRewardedVideo();
            engine::Log::Debug("===== KSDKAdmob isVideoAdAvailable True");
        } else {
            engine::Log::Debug("===== KSDKAdmob isVideoAdAvailable False");
        }
    }
}

void AdsManager::LogSpotIndex(const std::string& paramSpotName, int paramAdType) {
    KSDKAdmob::AdMobMediation::logSpotIndex(paramSpotName, paramAdType);
}

}  // namespace game
