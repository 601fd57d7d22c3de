#pragma once
// The desktop's publisher SDK behind the Java classes KESTOVASDK, KESTOVASDK$Analytics,
// ... and KestovaConstants$... of the package kPackage.
//
// What it does on the desktop:
//   - the API start (apiInit) answers its observer on the Java side's thread: success when
//     the network is up; initializeKSDK marks the SDK started;
//   - analytics events go to the AnalyticsQueue (uploadEventsTD sends the queue);
//   - the Util getters answer from PublisherUtil and the Network;
//   - the exit advert and the cross-promotion are ready once the SDK is started and show a
//     full-screen overlay with a close button ("AdvertCloseButton");
//   - every other call is answered as the real SDK answers a device without an account:
//     observers hear a failure or an empty result, getters give empty values.
// Profile values, tokens and keys handed to it stay in memory and are never written to the
// log or to a file.

#include <map>
#include <string>

namespace engine {

class PublisherSdk {
  public:
    /// Java package of the SDK's classes.
    static constexpr const char* kPackage = "com.kestova.sdk";

    struct Settings {
        bool exitAdReady = true;      ///< the exit advert is ready once the SDK is started
        bool crossPromoReady = true;  ///< the same for the cross-promotion
    };
    static Settings& settings();

    /// initializeKSDK was called.
    static bool IsInitialized();
    /// apiInit was answered.
    static bool IsApiInited();
    static int ExitAdsShown();
    static int CrossPromosShown();
    /// The extra parameters given with addParams (cleared by clearAllParams).
    static std::map<std::string, std::string> Params();
    /// Whether the overlay of an exit advert or the cross-promotion is on screen.
    static bool IsOverlayOpen();
    /// Closes that overlay as its close button does.
    static void CloseOverlay();

    /// Back to a fresh SDK (settings stay).
    static void Reset();
};

}  // namespace engine
