#pragma once
// The desktop's ad mediation: what the publisher's mediation plug-in does on a phone,
// behind the Java classes KSDKAdMob, KSDKAdMob$AdMobMediation and KSDKAdMob$Util.
//
// After Init a rewarded video and an interstitial start loading; each is ready after its
// load time in real seconds (Settings), or fails to load ("no fill") when the settings say
// so, and then tries again after a while. Showing a ready advert puts a full-screen overlay
// on screen at the start of the next frame and the app loses focus; a rewarded video counts
// down its length and then completes, an interstitial can be closed at once. The overlay's
// close button ("AdvertCloseButton") ends an advert early: a video closed early does not
// complete. When the overlay goes, the app gets its focus back; the next advert of that
// kind starts loading.
//
// The mediation's callbacks (the proxies given to Init: "onVideoLoaded", "onVideoStarted",
// "onVideoCompleted", "onVideoClosed", "onAdShown", "onAdDismissed", ...) are called on the
// Java side's thread, never on the main thread; the focus comes back only after they have
// all run, so "completed" is always seen before the app is in front again.
//
// Settings come from the environment variable HILLVEX_ADS, a comma-separated list:
//   novideo          every video load fails (no fill)
//   nointerstitial   every interstitial load fails
//   none             both
//   fast             adverts load in 0.1 s and a video lasts 1 s (quick manual checks)
// and tests set them directly.

#include <string>
#include <vector>

#include "engine/platform/java_bridge.h"

namespace engine {

class AdMediation {
  public:
    /// Java package of the plug-in's classes.
    static constexpr const char* kPackage = "com.kestova.admob";

    struct Settings {
        double videoLoadSeconds = 3;         ///< from a load request to a ready video
        double interstitialLoadSeconds = 2;  ///< the same for an interstitial
        double retrySeconds = 10;            ///< a failed load tries again after this
        double videoSeconds = 5;             ///< length of a rewarded video (its countdown)
        double interstitialSeconds = 5;      ///< an interstitial closes itself after this
        bool videoFill = true;               ///< false: video loads fail
        bool interstitialFill = true;        ///< false: interstitial loads fail
        bool ageEligible = true;             ///< the age check's answer
        bool permissionsGranted = true;      ///< the permission request's answer
    };
    /// The settings in force (first use: from HILLVEX_ADS). Changes apply to later loads.
    static Settings& settings();
    /// Back to the defaults and the environment.
    static void ResetSettings();

    enum class State { NotLoaded, Loading, Ready, Failed, Showing };

    /// Starts the mediation with the game's two callback proxies; both kinds start loading.
    /// A second call replaces the callbacks and keeps what is loaded.
    static void Init(JavaObjectPtr videoCallback, JavaObjectPtr interstitialCallback);
    static bool IsInitialized();

    static State VideoState();
    static State InterstitialState();
    static bool IsVideoAvailable() { return VideoState() == State::Ready; }
    static bool IsInterstitialAvailable() { return InterstitialState() == State::Ready; }
    /// Asks for a load now (nothing while one is loading, ready or showing).
    static void LoadVideo();
    static void LoadInterstitial();
    /// Shows the ready advert; false (with a log line) when none is ready or one shows.
    static bool ShowVideo();
    static bool ShowInterstitial();

    /// An advert is on screen (or opens at the next frame).
    static bool IsShowing();
    /// Ends the advert on screen as its close button does.
    static void CloseAdvert();
    /// Seconds left of the video on screen (0 when none).
    static double SecondsLeft();

    /// A spot the game logged ("logSpotIndex"): its name and advert type (0 interstitial,
    /// 1 video).
    struct Spot {
        std::string name;
        int type = 0;
    };
    static void LogSpot(const std::string& name, int type);
    static std::vector<Spot> Spots();

    /// Counts since the last Reset.
    static int VideosShown();
    static int VideosCompleted();
    static int InterstitialsShown();

    /// Forgets everything (closes an advert on screen without callbacks); settings stay.
    static void Reset();
    /// The frame hook: loads that finish, the countdown, opening and closing the overlay.
    static void Tick();
};

}  // namespace engine
