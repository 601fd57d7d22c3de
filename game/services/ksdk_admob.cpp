/*
 * Forwards calls to three Java classes by method name. Each struct's Class() finds its Java class
 * once and keeps the handle, and every forwarder goes through Call, which turns a method name and
 * an argument list into a static Java call. Inside a nested struct, Class() means that struct's
 * own, so the same line of code reaches a different Java class depending on where it stands.
 * Method names and argument order must match the Java side, since the C++ compiler cannot check
 * them.
 */
#include "game/services/ksdk_admob.h"

#include <atomic>

#include "engine/core/log.h"
#include "game/services/age_check_observer.h"
#include "game/services/ask_permission_observer.h"
#include "game/services/bridge_call.h"
#include "game/services/interstitial_callback.h"
#include "game/services/kestova_settings.h"
#include "game/services/sdk_proxy.h"
#include "game/services/video_callback.h"

namespace game::kestova {

using engine::JavaArgs;
using engine::JavaValue;
using engine::Log;
using ClassPtr = std::shared_ptr<engine::JavaClass>;
using Object = KSDKAdmob::Object;

namespace {
// Builds the full Java name; nested is empty for the outer class or starts with "$", Java's
// separator for nested classes. "$Util" gives "com.kestova.admob.KSDKAdMob$Util" with the default
// package.
ClassPtr Handle(const std::string& nested) {
    return BridgeCall::Find(KestovaSettings::Admob("KSDKAdMob" + nested));
}
// Arguments are taken by value and moved on; leaving them out calls the method with an empty list.
JavaValue Call(const ClassPtr& c, const char* method, JavaArgs args = {}) {
    return BridgeCall::Static(c, method, std::move(args));
}
/// A mediation call between its two log lines.
void Logged(const char* before, const char* after, const char* method) {
    // For mediation methods without arguments. The second line shows that the Java call returned,
    // not that an advert was loaded or shown.
    Log::Debug(before);
    Call(KSDKAdmob::AdMobMediation::Class(), method);
    Log::Debug(after);
}
/// An availability check; its lines are written when the answer changes (-1: never asked).
bool Availability(const char* before, const char* after, const char* method,
                  std::atomic<int>& last) {
    // Java is asked on every call; last only decides whether to log and never stands in for the
    // answer.
    const bool result = Call(KSDKAdmob::AdMobMediation::Class(), method).AsBool();
    // exchange stores the new answer and returns the previous one in a single step, so two threads
    // seeing the same change do not both log it. From -1, the answers false, false, true log on
    // the first and third calls: -1 differs from 0, 0 equals 0, and 0 differs from 1.
    if (last.exchange(result ? 1 : 0) != (result ? 1 : 0)) {
        Log::Debug(before);
        // The answer is appended directly, which is why the texts passed as after end with a
        // space.
        Log::Debug(after + SdkProxy::Text(result));
    }
    return result;
}
// One memory for each advert type, so a change in video availability does not cause an
// interstitial line. Nothing in this file puts them back to -1.
std::atomic<int> g_lastVideo{-1}, g_lastInterstitial{-1};
}  // namespace

const ClassPtr& KSDKAdmob::Class() {
    // The lookup runs on the first call only, so a change to admobPackage after that has no effect
    // on this handle. The two nested classes keep theirs the same way.
    static const ClassPtr c = Handle("");
    return c;
}
const ClassPtr& KSDKAdmob::AdMobMediation::Class() {
    static const ClassPtr c = Handle("$AdMobMediation");
    return c;
}
const ClassPtr& KSDKAdmob::Util::Class() {
    static const ClassPtr c = Handle("$Util");
    return c;
}

void KSDKAdmob::init(const Object& activity) { Call(Class(), "init", {activity}); }

void KSDKAdmob::AdMobMediation::checkAgeEligibility(const Object& activity,
                                                    const std::shared_ptr<AgeCheckObserver>& o) {
    // The result goes to the observer; unlike its neighbours, this call writes no log line.
    Call(Class(), "checkAgeEligibility", {activity, o});
}

void KSDKAdmob::AdMobMediation::init(const Object& activity,
                                     const std::shared_ptr<VideoCallback>& video,
                                     const std::shared_ptr<InterstitialCallback>& interstitial) {
    Log::Debug("===== KSDKAdmob init Video");
    // Both callbacks are registered in this one call, video first, although the log lines mention
    // only video.
    Call(Class(), "init", {activity, video, interstitial});
    Log::Debug("===== KSDKAdmob init Video 11111");
}

bool KSDKAdmob::AdMobMediation::isVideoAdAvailable() {
    return Availability("===== KSDKAdmob isVideoAdAvailable",
                        "===== KSDKAdmob is Video Available 1111 ", "isVideoAdAvailable",
                        g_lastVideo);
}

void KSDKAdmob::AdMobMediation::showAdMobRewardedVideo() {
    Logged("===== KSDKAdmob Video Show", "===== KSDKAdmob Video 1111", "showAdMobRewardedVideo");
}

bool KSDKAdmob::AdMobMediation::isInterstitialAdAvailable() {
    return Availability("===== KSDKAdmob isInterstitialAdAvailable",
                        "===== KSDKAdmob is Interstitial available 1111 ",
                        "isInterstitialAdAvailable", g_lastInterstitial);
}

void KSDKAdmob::AdMobMediation::showAdMobInterstitial() {
    Logged("===== KSDKAdmob Interstitial Show", "===== KSDKAdmob Interstitial 1111",
           "showAdMobInterstitial");
}

void KSDKAdmob::AdMobMediation::loadAdMobInterstitial() {
    Logged("===== KSDKAdmob Load Interstitial", "===== KSDKAdmob Load Interstitial 1111",
           "loadAdMobInterstitial");
}

void KSDKAdmob::AdMobMediation::loadAdMobRewardedVideo() {
    Logged("===== KSDKAdmob Load Video", "===== KSDKAdmob Load Video 1111",
           "loadAdMobRewardedVideo");
}

void KSDKAdmob::AdMobMediation::logSpotIndex(const std::string& spotName, int type) {
    // Type is one of the codes in the header: a spot "shop" with VIDEO logs "logSpotIndex name:
    // shop type 1".
    Log::Debug("logSpotIndex name: " + spotName + " type " + std::to_string(type));
    Call(Class(), "logSpotIndex", {spotName, type});
}

// This and the next four pass an activity event on to the plug-in. Each logs before the call, so
// the line appears even if the call does not return.
void KSDKAdmob::AdMobMediation::onDestroy(const Object& a) {
    Log::Debug("===== KSDKAdmob onDestroy");
    Call(Class(), "onDestroy", {a});
}
void KSDKAdmob::AdMobMediation::onPause(const Object& a) {
    Log::Debug("===== KSDKAdmob onPause");
    Call(Class(), "onPause", {a});
}
void KSDKAdmob::AdMobMediation::onResume(const Object& a) {
    Log::Debug("===== KSDKAdmob onResume");
    Call(Class(), "onResume", {a});
}
void KSDKAdmob::AdMobMediation::onStop(const Object& a) {
    Log::Debug("===== KSDKAdmob onStop");
    Call(Class(), "onStop", {a});
}
void KSDKAdmob::AdMobMediation::onBackPressed(const Object& a) {
    Log::Debug("===== KSDKAdmob onBackPressed");
    Call(Class(), "onBackPressed", {a});
}

void KSDKAdmob::Util::setPermissionDialog(bool show) {
    Call(Class(), "setPermissionDialog", {show});
}
void KSDKAdmob::Util::askPermission(const Object& activity,
                                    const std::shared_ptr<AskPermissionObserver>& o) {
    // Returns without an answer; the player's choice is reported to the observer.
    Call(Class(), "askPermission", {activity, o});
}
bool KSDKAdmob::Util::hasPermissionGranted(const std::string& permission) {
    return Call(Class(), "hasPermissionGranted", {permission}).AsBool();
}
bool KSDKAdmob::Util::shouldShowRequestPermissionRationale(const std::string& permission) {
    return Call(Class(), "shouldShowRequestPermissionRationale", {permission}).AsBool();
}
bool KSDKAdmob::Util::hasAllPermissionGranted() {
    // Shares its Java method name with the overload below; only the argument list tells the two
    // apart.
    return Call(Class(), "hasAllPermissionGranted").AsBool();
}
bool KSDKAdmob::Util::hasAllPermissionGranted(const Object& activity) {
    return Call(Class(), "hasAllPermissionGranted", {activity}).AsBool();
}
void KSDKAdmob::Util::openPermissionSetting(const Object& activity) {
    Call(Class(), "openPermissionSetting", {activity});
}
// The getters from here on ask Java each time and keep nothing; the As... call converts the reply
// to the C++ type.
int KSDKAdmob::Util::getAndroidAPILevel() { return Call(Class(), "getAndroidAPILevel").AsInt(); }
int KSDKAdmob::Util::getCurrentAge() { return Call(Class(), "getCurrentAge").AsInt(); }
std::string KSDKAdmob::Util::getUserId() { return Call(Class(), "getUserId").AsString(); }
std::string KSDKAdmob::Util::getCurrentDate() { return Call(Class(), "getCurrentDate").AsString(); }
std::string KSDKAdmob::Util::getCurrentTime() { return Call(Class(), "getCurrentTime").AsString(); }
std::string KSDKAdmob::Util::getAppVersion() { return Call(Class(), "getAppVersion").AsString(); }
std::string KSDKAdmob::Util::getGamePackage() { return Call(Class(), "getGamePackage").AsString(); }

}  // namespace game::kestova
