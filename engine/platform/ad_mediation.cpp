/*
 * Simulates an advert service with timers and an overlay, offering a rewarded video and an
 * interstitial. Tick, hooked into the Input phase of the frame, moves both slots through loading,
 * ready and failed, opens an advert that was asked for, counts it down and closes it. The public
 * calls mostly read or mark shared state under one mutex, so showing and closing take effect at a
 * following Tick. Results reach the game as callbacks posted to the Java thread.
 * DefineAdMediationJavaClasses exposes the same calls as static Java methods.
 */
#include "engine/platform/ad_mediation.h"

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/android_device.h"
#include "engine/platform/desktop_java_classes.h"
#include "engine/platform/publisher_util.h"
#include "engine/platform/service_overlay.h"

namespace engine {
namespace {

enum class Kind { None, Video, Interstitial };

// A slot goes from NotLoaded to Loading, Ready and Showing, then back to NotLoaded for the next
// load. A load without fill goes to Failed and returns to Loading after the retry time. due is the
// end of the load while Loading and the time of the retry while Failed.
struct Slot {
    AdMediation::State state = AdMediation::State::NotLoaded;
    double due = -1;  ///< < 0 while the deadline is still to be set by the next frame
};

// Both show calls refuse while opening or showing is set, so at most one advert is under way. It
// passes from opening to showing in Tick.
struct Mediation {
    std::recursive_mutex mutex;
    std::optional<AdMediation::Settings> settings;
    bool initialized = false;
    JavaObjectPtr videoCallback, interstitialCallback;
    Slot video, interstitial;
    Kind opening = Kind::None;  ///< asked to show; opens at the next frame
    Kind showing = Kind::None;
    bool closeRequested = false;
    double shownAt = 0;
    double secondsLeft = 0;
    double lastNow = 0;      ///< real time of the last frame, to notice a fresh start
    ServiceOverlay overlay;  // main thread only
    std::vector<AdMediation::Spot> spots;
    int videosShown = 0, videosCompleted = 0, interstitialsShown = 0;
};

// Created on first use, so it does not depend on the order in which static objects are
// initialised.
Mediation& S() {
    static Mediation s;
    return s;
}

// Reads a comma-separated list of words on top of the default settings. For example,
// "novideo,fast" leaves the video without fill, cuts both load times to 0.1 s and both adverts to
// 1 s. Words must match exactly, so a space after a comma makes a word unknown; empty words are
// skipped.
AdMediation::Settings FromEnvironment() {
    AdMediation::Settings s;
    const char* env = std::getenv("HILLVEX_ADS");
    // getenv returns null for an unset variable, and a string must not be built from null.
    std::stringstream list(env ? env : "");
    for (std::string word; std::getline(list, word, ',');) {
        if (word == "novideo") {
            s.videoFill = false;
        } else if (word == "nointerstitial") {
            s.interstitialFill = false;
        } else if (word == "none") {
            s.videoFill = s.interstitialFill = false;
        } else if (word == "fast") {
            s.videoLoadSeconds = s.interstitialLoadSeconds = 0.1;
            s.videoSeconds = s.interstitialSeconds = 1;
        } else if (!word.empty()) {
            Log::Warning("HILLVEX_ADS: unknown word '" + word +
                         "' (novideo, nointerstitial, none, fast); ignored");
        }
    }
    return s;
}

void Post(const JavaObjectPtr& callback, const char* method, JavaArgs args = {}) {
    // A missing callback means that nobody is listening, so the event is dropped.
    if (!callback) return;
    // The callback and arguments are captured by value, as the call runs after this function has
    // returned. The method name is captured as a bare pointer, so it must be a string that lives
    // on, such as a literal.
    JavaRuntime::PostToJavaThread(
        [callback, method, args = std::move(args)] { callback->Call(method, args); });
}

// Both Init and DefineAdMediationJavaClasses come here, and a second hook would run Tick twice a
// frame.
void EnsureHooked() {
    static std::once_flag once;
    std::call_once(once,
                   [] { World::Get().AddHook(FramePhase::Input, [] { AdMediation::Tick(); }); });
}

/// Moves one slot's load on; returns the callback to post, if any.
const char* Advance(Slot& slot, double now, double loadSeconds, bool fill, double retry,
                    bool video) {
    using St = AdMediation::State;
    if (slot.state == St::Loading) {
        // The deadline is set by the first Tick that sees the load, so callers of StartLoad need
        // not read the frame clock. A 2 s load first seen at 10.0 is due at 12.0; the tiny
        // tolerance below absorbs rounding.
        if (slot.due < 0) {
            slot.due = now + loadSeconds;
        } else if (now + 1e-9 >= slot.due) {
            if (fill) {
                slot.state = St::Ready;
                return video ? "onVideoLoaded" : "onAdLoaded";
            }
            slot.state = St::Failed;
            // A load that fails at 12.0 with a retry time of 5 starts again at 17.0, without a
            // further request from the game.
            slot.due = now + retry;
            // The callback is called by name, so these strings must match its methods exactly,
            // spelling included.
            return video ? "onVideoFailToLoad" : "onAdFailToLoaded";
        }
    } else if (slot.state == St::Failed && now + 1e-9 >= slot.due) {
        slot.state = St::Loading;
        slot.due = now + loadSeconds;
    }
    return nullptr;
}

void StartLoad(Slot& slot) {
    using St = AdMediation::State;
    // Slots that are Loading, Ready or Showing are left alone, so repeated calls neither restart a
    // load nor lose an advert that is waiting. For a failed slot this cuts the wait for the retry
    // short.
    if (slot.state == St::NotLoaded || slot.state == St::Failed) {
        slot.state = St::Loading;
        slot.due = -1;
    }
}

}  // namespace

AdMediation::Settings& AdMediation::settings() {
    Mediation& s = S();
    std::lock_guard lock(s.mutex);
    // The environment is read on first use; changes made through the returned reference then hold
    // until ResetSettings.
    if (!s.settings) s.settings = FromEnvironment();
    return *s.settings;
}

void AdMediation::ResetSettings() {
    Mediation& s = S();
    std::lock_guard lock(s.mutex);
    s.settings = FromEnvironment();
}

void AdMediation::Init(JavaObjectPtr videoCallback, JavaObjectPtr interstitialCallback) {
    EnsureHooked();
    Mediation& s = S();
    std::lock_guard lock(s.mutex);
    // A repeated Init replaces the callbacks but does not disturb slots that are loading or ready.
    // A new callback therefore gets no loaded event for an advert that was Ready before.
    s.videoCallback = std::move(videoCallback);
    s.interstitialCallback = std::move(interstitialCallback);
    if (!s.initialized) Log::Debug("ad mediation: started");
    s.initialized = true;
    StartLoad(s.video);
    StartLoad(s.interstitial);
}

bool AdMediation::IsInitialized() {
    std::lock_guard lock(S().mutex);
    return S().initialized;
}

AdMediation::State AdMediation::VideoState() {
    std::lock_guard lock(S().mutex);
    return S().video.state;
}

AdMediation::State AdMediation::InterstitialState() {
    std::lock_guard lock(S().mutex);
    return S().interstitial.state;
}

void AdMediation::LoadVideo() {
    std::lock_guard lock(S().mutex);
    // Requests made before Init are ignored, as Init itself starts both loads.
    if (S().initialized) StartLoad(S().video);
}

void AdMediation::LoadInterstitial() {
    std::lock_guard lock(S().mutex);
    if (S().initialized) StartLoad(S().interstitial);
}

// Returning true means that the request was accepted; the overlay opens at a following Tick. A
// refusal is also reported through onVideoPlaybackError, for callers that do not look at the
// result.
bool AdMediation::ShowVideo() {
    Mediation& s = S();
    std::lock_guard lock(s.mutex);
    if (s.video.state != State::Ready || s.opening != Kind::None || s.showing != Kind::None) {
        Log::Debug("ad mediation: no rewarded video ready to show");
        Post(s.videoCallback, "onVideoPlaybackError");
        return false;
    }
    // Leaving Ready at once makes a second call before the next frame fail.
    s.video.state = State::Showing;
    s.opening = Kind::Video;
    // Counts accepted requests, whether or not the video is later watched to the end.
    ++s.videosShown;
    return true;
}

// Works like ShowVideo, except that a refusal posts no callback and shows only in the return
// value.
bool AdMediation::ShowInterstitial() {
    Mediation& s = S();
    std::lock_guard lock(s.mutex);
    if (s.interstitial.state != State::Ready || s.opening != Kind::None ||
        s.showing != Kind::None) {
        Log::Debug("ad mediation: no interstitial ready to show");
        return false;
    }
    s.interstitial.state = State::Showing;
    s.opening = Kind::Interstitial;
    ++s.interstitialsShown;
    return true;
}

bool AdMediation::IsShowing() {
    std::lock_guard lock(S().mutex);
    // True from the moment a request is accepted, a little before the overlay appears.
    return S().opening != Kind::None || S().showing != Kind::None;
}

void AdMediation::CloseAdvert() {
    std::lock_guard lock(S().mutex);
    // Only a mark: Tick does the closing, so the callbacks and the focus change happen in one
    // place. An advert that is still opening cannot be closed yet.
    if (S().showing != Kind::None) S().closeRequested = true;
}

double AdMediation::SecondsLeft() {
    std::lock_guard lock(S().mutex);
    // An interstitial is counted down too, but its time is not reported here.
    return S().showing == Kind::Video ? S().secondsLeft : 0;
}

void AdMediation::LogSpot(const std::string& name, int type) {
    std::lock_guard lock(S().mutex);
    S().spots.push_back({name, type});
}

std::vector<AdMediation::Spot> AdMediation::Spots() {
    std::lock_guard lock(S().mutex);
    return S().spots;
}

int AdMediation::VideosShown() {
    std::lock_guard lock(S().mutex);
    return S().videosShown;
}

int AdMediation::VideosCompleted() {
    std::lock_guard lock(S().mutex);
    return S().videosCompleted;
}

int AdMediation::InterstitialsShown() {
    std::lock_guard lock(S().mutex);
    return S().interstitialsShown;
}

// Returns to the state before Init while keeping the settings, which ResetSettings handles. The
// frame hook stays in place, and Tick does nothing until the next Init.
void AdMediation::Reset() {
    // Must come before the lock: a queued callback may call back into this class and need the
    // mutex, and waiting for it with the mutex held could hang.
    JavaRuntime::WaitIdle();
    Mediation& s = S();
    std::lock_guard lock(s.mutex);
    s.overlay.Close();
    s.videoCallback.reset();
    s.interstitialCallback.reset();
    s.initialized = false;
    s.video = s.interstitial = Slot{};
    s.opening = s.showing = Kind::None;
    s.closeRequested = false;
    s.shownAt = s.secondsLeft = s.lastNow = 0;
    s.overlay = ServiceOverlay{};
    s.spots.clear();
    s.videosShown = s.videosCompleted = s.interstitialsShown = 0;
}

void AdMediation::Tick() {
    Mediation& s = S();
    // A unique_lock, because the mutex has to be released before the focus calls below.
    std::unique_lock lock(s.mutex);
    if (!s.initialized) return;
    const Settings cfg = s.settings ? *s.settings : FromEnvironment();
    const double now = Time::realtimeSinceStartup;
    // If the last frame was at 95.2 and this one is at 0.02, the clock has restarted, and
    // deadlines from the old run would lie far in the future.
    if (now + 1e-6 < s.lastNow) {
        // Time started again (a new run in the same process): what was on screen or
        // loading belongs to the old run; load afresh.
        s.opening = s.showing = Kind::None;
        s.closeRequested = false;
        s.overlay.Close();
        // Even a Ready slot loads again, with its deadline set by Advance further down in this
        // same Tick.
        for (Slot* slot : {&s.video, &s.interstitial}) *slot = Slot{State::Loading, -1};
    }
    s.lastNow = now;

    if (const char* cb =
            Advance(s.video, now, cfg.videoLoadSeconds, cfg.videoFill, cfg.retrySeconds, true))
        Post(s.videoCallback, cb);
    if (const char* cb = Advance(s.interstitial, now, cfg.interstitialLoadSeconds,
                                 cfg.interstitialFill, cfg.retrySeconds, false))
        Post(s.interstitialCallback, cb);

    // An advert asked for during the last frame comes to the front now.
    if (s.opening != Kind::None && s.showing == Kind::None) {
        const bool video = s.opening == Kind::Video;
        s.showing = s.opening;
        s.opening = Kind::None;
        // The countdown runs from the frame in which the overlay opens, not from the request.
        s.shownAt = now;
        s.secondsLeft = video ? cfg.videoSeconds : cfg.interstitialSeconds;
        // Drops a leftover close request, which would otherwise end the new advert at once.
        s.closeRequested = false;
        ServiceOverlay::Content c;
        c.title = video ? "Rewarded video" : "Advert";
        // The empty second line is a place for the countdown text, which SetLine fills in from the
        // next Tick on.
        c.lines = {video ? "Watch to the end for your reward" : "A word from our partners", ""};
        c.progressBar = true;
        c.video =
            video
                ? ServiceOverlay::Video{"Hillvex Snow Trails", "Race down icy hills. Free to play"}
                : ServiceOverlay::Video{"Hillvex Canyon Run", "Jump the canyons. Play it free"};
        // The button takes the same path as other callers of CloseAdvert, so the overlay is not
        // torn down from inside its own click handler.
        c.actions = {{"AdvertCloseButton", "Close", [] { AdMediation::CloseAdvert(); }}};
        s.overlay = ServiceOverlay::Open(video ? "RewardedVideoOverlay" : "InterstitialOverlay", c);
        if (video)
            Post(s.videoCallback, "onVideoStarted");
        else
            Post(s.interstitialCallback, "onAdShown");
        Log::Debug(video ? "ad mediation: rewarded video on screen"
                         : "ad mediation: interstitial on screen");
        // Focus handlers may run game code that calls back into this class or waits for other
        // threads, so the mutex is let go first.
        lock.unlock();
        World::Get().SendAppFocus(false);  // the advert's activity is in front now
        return;
    }
    if (s.showing == Kind::None) return;

    const bool video = s.showing == Kind::Video;
    const double length = video ? cfg.videoSeconds : cfg.interstitialSeconds;
    // Clamped at zero, since a frame seldom lands exactly on the end.
    s.secondsLeft = std::max(0.0, length - (now - s.shownAt));
    // Rounded up, so 4.2 s left reads as 5 s and 0 appears only when the time is over.
    s.overlay.SetLine(
        1, video
               ? "Reward in " + std::to_string(static_cast<int>(std::ceil(s.secondsLeft))) + " s"
               : "Closes in " + std::to_string(static_cast<int>(std::ceil(s.secondsLeft))) + " s");
    // Progress runs from 0 to 1 while the countdown's share runs from 1 to 0: with 7.5 of 30 s
    // left they are 0.75 and 0.25. A length of 0 counts as complete and avoids a division by zero.
    s.overlay.SetProgress(length > 0 ? static_cast<float>(1 - s.secondsLeft / length) : 1.f);
    s.overlay.SetCountdown(s.secondsLeft,
                           length > 0 ? static_cast<float>(s.secondsLeft / length) : 0.f);
    const bool finished = s.secondsLeft <= 1e-9;
    if (!finished && !s.closeRequested) return;

    if (video) {
        // Completion is judged by time alone, so a close request in the very frame the video ends
        // still earns the reward. The completed event is posted before the closed one; closing
        // early posts just the latter.
        if (finished) {
            ++s.videosCompleted;
            Post(s.videoCallback, "onVideoCompleted");
        }
        Post(s.videoCallback, "onVideoClosed");
        // StartLoad ignores a slot that is Showing, so the slot must be NotLoaded before the next
        // load can begin.
        s.video.state = State::NotLoaded;
        StartLoad(s.video);
    } else {
        Post(s.interstitialCallback, "onAdDismissed");
        s.interstitial.state = State::NotLoaded;
        StartLoad(s.interstitial);
    }
    Log::Debug(std::string("ad mediation: ") + (video ? "video" : "interstitial") +
               (finished ? " finished" : " closed early"));
    s.showing = Kind::None;
    s.closeRequested = false;
    s.secondsLeft = 0;
    s.overlay.Close();
    // Released before the wait below, because a callback that asks for the next advert needs the
    // mutex and would otherwise block while this thread waits for it.
    lock.unlock();
    // Every callback of the advert has arrived before the game is in front again.
    JavaRuntime::WaitIdle();
    World::Get().SendAppFocus(true);
}

// --- the plug-in's Java classes ------------------------------------------------------------

void DefineAdMediationJavaClasses() {
    // The hook can be in place before the game calls init, since Tick returns early until then.
    EnsureHooked();
    const std::string pkg = std::string(AdMediation::kPackage) + ".";
    auto none = [](const JavaArgs&) { return JavaValue(); };
    // A missing argument reads as a default JavaValue, so a call with too few arguments does not
    // index past the end.
    auto arg = [](const JavaArgs& a, size_t i) { return i < a.size() ? a[i] : JavaValue(); };

    JavaClassDef root;
    // Accepted without effect; the init that starts the loads belongs to the mediation class
    // below.
    root.statics["init"] = none;
    JavaRuntime::DefineClass(pkg + "KSDKAdMob", std::move(root));

    JavaClassDef med;
    med.statics["checkAgeEligibility"] = [arg](const JavaArgs& a) {
        const bool ok = AdMediation::settings().ageEligible;
        // The answer arrives through the callback in argument 1, not as the return value. Argument
        // 0 is not used.
        Post(arg(a, 1).AsObject(), "onAgeCheck", {ok});
        return JavaValue();
    };
    med.statics["init"] = [arg](const JavaArgs& a) {
        // Argument 1 receives the video events and argument 2 the interstitial events; swapping
        // them would send events to an object that expects other method names.
        AdMediation::Init(arg(a, 1).AsObject(), arg(a, 2).AsObject());
        return JavaValue();
    };
    med.statics["isVideoAdAvailable"] = [](const JavaArgs&) {
        return JavaValue(AdMediation::IsVideoAvailable());
    };
    med.statics["showAdMobRewardedVideo"] = [](const JavaArgs&) {
        // The result is not handed back to Java; a refusal reaches the game through
        // onVideoPlaybackError.
        AdMediation::ShowVideo();
        return JavaValue();
    };
    med.statics["isInterstitialAdAvailable"] = [](const JavaArgs&) {
        return JavaValue(AdMediation::IsInterstitialAvailable());
    };
    med.statics["showAdMobInterstitial"] = [](const JavaArgs&) {
        AdMediation::ShowInterstitial();
        return JavaValue();
    };
    med.statics["loadAdMobInterstitial"] = [](const JavaArgs&) {
        AdMediation::LoadInterstitial();
        return JavaValue();
    };
    med.statics["loadAdMobRewardedVideo"] = [](const JavaArgs&) {
        AdMediation::LoadVideo();
        return JavaValue();
    };
    med.statics["logSpotIndex"] = [arg](const JavaArgs& a) {
        AdMediation::LogSpot(arg(a, 0).AsString(), arg(a, 1).AsInt());
        return JavaValue();
    };
    // Lifecycle calls are accepted and ignored, as the adverts here follow the frame clock.
    for (const char* m : {"onDestroy", "onPause", "onResume", "onStop", "onBackPressed"})
        med.statics[m] = none;
    // The dollar sign is how Java names a nested class at run time.
    JavaRuntime::DefineClass(pkg + "KSDKAdMob$AdMobMediation", std::move(med));

    JavaClassDef util;
    util.statics["setPermissionDialog"] = none;
    util.statics["askPermission"] = [arg](const JavaArgs& a) {
        // No dialog appears: the answer comes straight from the settings, by way of the Java
        // thread like the other callbacks.
        Post(arg(a, 1).AsObject(), "onAskPermission", {AdMediation::settings().permissionsGranted});
        return JavaValue();
    };
    // One answer serves both permission queries, so they cannot disagree.
    auto granted = [](const JavaArgs&) {
        return JavaValue(AdMediation::settings().permissionsGranted);
    };
    util.statics["hasPermissionGranted"] = granted;
    util.statics["hasAllPermissionGranted"] = granted;
    util.statics["shouldShowRequestPermissionRationale"] = [](const JavaArgs&) {
        // The reverse of the granted answer, so a rationale is suggested just while permission is
        // missing.
        return JavaValue(!AdMediation::settings().permissionsGranted);
    };
    util.statics["openPermissionSetting"] = none;
    util.statics["getAndroidAPILevel"] = [](const JavaArgs&) { return JavaValue(30); };
    util.statics["getCurrentAge"] = [](const JavaArgs&) {
        // Derived from the same setting as checkAgeEligibility, so the two answers agree: 18 when
        // eligible, 12 when not.
        return JavaValue(AdMediation::settings().ageEligible ? 18 : 12);
    };
    util.statics["getUserId"] = [](const JavaArgs&) {
        return JavaValue(PublisherUtil::getUserId());
    };
    util.statics["getCurrentDate"] = [](const JavaArgs&) {
        return JavaValue(PublisherUtil::getCurrentDate());
    };
    util.statics["getCurrentTime"] = [](const JavaArgs&) {
        return JavaValue(PublisherUtil::getCurrentTime());
    };
    util.statics["getAppVersion"] = [](const JavaArgs&) {
        return JavaValue(PublisherUtil::getAppVersion());
    };
    util.statics["getGamePackage"] = [](const JavaArgs&) {
        return JavaValue(AndroidDevice::kPackageName);
    };
    JavaRuntime::DefineClass(pkg + "KSDKAdMob$Util", std::move(util));
}

namespace {
// Reset leaves the settings alone, so they are read from the environment again in a second step,
// and changes made during one run do not reach the next.
const engine::ResetHook kReset{"AdMediation", [] {
                                   AdMediation::Reset();
                                   AdMediation::ResetSettings();
                               }};
}  // namespace

}  // namespace engine
