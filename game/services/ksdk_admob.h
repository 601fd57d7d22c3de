#pragma once
// The ad-mediation plug-in's Java surface: KSDKAdMob, KSDKAdMob$AdMobMediation and
// KSDKAdMob$Util, called the same way as the publisher SDK (KESTOVASDK). Each mediation
// call writes the plug-in integration's log lines around it; the availability checks,
// which screens ask every frame, write theirs only when the answer changes.

#include <memory>
#include <string>

#include "engine/platform/java_bridge.h"

namespace game::kestova {

class AgeCheckObserver;
class AskPermissionObserver;
class VideoCallback;
class InterstitialCallback;

struct KSDKAdmob {
    using Object = engine::JavaObjectPtr;
    static const std::shared_ptr<engine::JavaClass>& Class();
    static void init(const Object& activity);

    struct AdMobMediation {
        /// Advert-type codes passed with spot logs.
        static constexpr int INTERSTITIAL = 0, VIDEO = 1;
        static const std::shared_ptr<engine::JavaClass>& Class();
        static void checkAgeEligibility(const Object& activity,
                                        const std::shared_ptr<AgeCheckObserver>& observer);
        static void init(const Object& activity, const std::shared_ptr<VideoCallback>& video,
                         const std::shared_ptr<InterstitialCallback>& interstitial);
        static bool isVideoAdAvailable();
        static void showAdMobRewardedVideo();
        static bool isInterstitialAdAvailable();
        static void showAdMobInterstitial();
        static void loadAdMobInterstitial();
        static void loadAdMobRewardedVideo();
        static void logSpotIndex(const std::string& spotName, int type);
        static void onDestroy(const Object& activity);
        static void onPause(const Object& activity);
        static void onResume(const Object& activity);
        static void onStop(const Object& activity);
        static void onBackPressed(const Object& activity);
    };

    struct Util {
        static const std::shared_ptr<engine::JavaClass>& Class();
        static void setPermissionDialog(bool show);
        static void askPermission(const Object& activity,
                                  const std::shared_ptr<AskPermissionObserver>& observer);
        static bool hasPermissionGranted(const std::string& permission);
        static bool shouldShowRequestPermissionRationale(const std::string& permission);
        static bool hasAllPermissionGranted();
        static bool hasAllPermissionGranted(const Object& activity);
        static void openPermissionSetting(const Object& activity);
        static int getAndroidAPILevel();
        static int getCurrentAge();
        static std::string getUserId();
        static std::string getCurrentDate();
        static std::string getCurrentTime();
        static std::string getAppVersion();
        static std::string getGamePackage();
    };
};

}  // namespace game::kestova
