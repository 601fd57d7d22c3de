/*
 * Plays the publisher's Java SDK on the desktop by registering classes whose static methods are
 * C++ handlers. A handler returns a value at once, updates the shared State, or has Answer call
 * the caller's observer later on the Java thread; methods without an effect share one empty
 * handler. The PublisherSdk methods at the end read the same State, so the game and tests can see
 * what the Java calls did. Flags, counters and maps are used under a mutex that is not recursive,
 * so handlers release it before they open overlays or notify observers.
 */
#include "engine/platform/publisher_sdk.h"

#include <mutex>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/platform/analytics_queue.h"
#include "engine/platform/desktop_java_classes.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/network.h"
#include "engine/platform/publisher_util.h"
#include "engine/platform/service_overlay.h"

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    PublisherSdk::Settings settings;
    // Set by initializeKSDK. Until then both isExitAdReady and isCPReady say false, whatever the
    // settings hold.
    bool initialized = false;
    // Set by the first apiInit or apiCreate, online or not; the network state reaches only the
    // observer.
    bool apiInited = false;
    // Count the calls to showExitAd and showCP, including those made while the matching ready
    // check says false.
    int exitAds = 0, crossPromos = 0;
    std::map<std::string, std::string> params;
    // Held for the calls that read them back; never logged or stored.
    std::map<std::string, std::string> profile, tokens;
    std::string encryptionKey;
    ServiceOverlay overlay;  // main thread only
};

State& S() {
    static State s;
    return s;
}

// A missing argument becomes an empty value, so handlers can serve shorter overloads without
// checking the count themselves.
JavaValue Arg(const JavaArgs& a, size_t i) { return i < a.size() ? a[i] : JavaValue(); }

/// A Java map's entries as text, through its keySet / iterator / get.
std::map<std::string, std::string> MapFrom(const JavaValue& v) {
    std::map<std::string, std::string> out;
    JavaObjectPtr map = v.AsObject();
    // Null, a plain value or an object without keySet gives an empty result, which callers treat
    // as no entries.
    if (!map || !map->HasMethod("keySet")) return out;
    JavaObjectPtr keys = map->Call("keySet").AsObject();
    JavaObjectPtr it = keys ? keys->Call("iterator").AsObject() : nullptr;
    while (it && it->Call("hasNext").AsBool()) {
        JavaValue key = it->Call("next");
        // The lookup uses the original key value and only the stored key is turned into text. Two
        // keys with the same text end as one entry, the later one winning.
        out[key.AsString()] = map->Call("get", {key}).AsString();
    }
    return out;
}

JavaValue HashMapOf(const std::map<std::string, std::string>& entries) {
    auto cls = JavaClass::Find("java.util.HashMap");
    JavaObjectPtr map = cls ? cls->New() : nullptr;
    // Without a HashMap class the caller gets an empty value instead of a map.
    if (!map) return {};
    for (auto& [k, v] : entries) map->Call("put", {k, v});
    return JavaValue(map);
}

/// Answers the observer passed as argument `index` on the Java side's thread.
void Answer(const JavaArgs& a, size_t index, std::string callback, JavaArgs args = {}) {
    JavaObjectPtr observer = Arg(a, index).AsObject();
    // A null or missing observer means nobody wants the answer, so nothing is posted.
    if (!observer) return;
    // The task owns copies of the observer pointer, the name and the arguments, because the
    // handler has usually returned before the task runs.
    JavaRuntime::PostToJavaThread([observer, callback = std::move(callback),
                                   args = std::move(args)] { observer->Call(callback, args); });
}

/// A builder object of the SDK: every setter returns the builder, build() an event object.
class SdkBuilder : public JavaObject {
  public:
    explicit SdkBuilder(std::string cls, std::vector<std::string> setters)
        : JavaObject(std::move(cls)) {
        // Capturing a shared pointer here would make the object own itself and never be freed.
        // shared_from_this works because it runs when a setter is called, after make_shared has
        // finished. What is passed to the setter is not kept.
        for (const std::string& s : setters)
            Define(s, [this](const JavaArgs&) { return JavaValue(shared_from_this()); });
        // Each call makes a new plain object whose class name has a suffix, so "EventBuilder"
        // builds an "EventBuilder$Built".
        Define("build", [this](const JavaArgs&) {
            return JavaValue(JavaObjectPtr(std::make_shared<JavaObject>(className() + "$Built")));
        });
    }
};

JavaValue None(const JavaArgs&) { return {}; }

// Shows one card at a time. The dismiss callback and the Close button both go through
// PublisherSdk::CloseOverlay, which closes whatever S().overlay holds at that moment. The overlay
// is not covered by the mutex, so this must run on the main thread.
void OpenOverlay(const char* name, const std::string& title, std::vector<std::string> lines,
                 std::optional<ServiceOverlay::Video> video = std::nullopt, bool modal = true) {
    State& s = S();
    // Closes the previous card before its handle is overwritten below.
    s.overlay.Close();
    ServiceOverlay::Content c;
    c.title = title;
    c.lines = std::move(lines);
    c.video = std::move(video);
    c.modal = modal;
    c.onDismiss = [] { PublisherSdk::CloseOverlay(); };
    c.actions = {{"AdvertCloseButton", "Close", [] { PublisherSdk::CloseOverlay(); }}};
    s.overlay = ServiceOverlay::Open(name, c);
}

using Statics = std::map<std::string, std::function<JavaValue(const JavaArgs&)>>;

// simpleName is the part after the package. Nested Java classes are written with a dollar sign, as
// in their binary names, so lookups must use that form and not a dot.
void Define(const std::string& simpleName, Statics statics,
            std::map<std::string, std::function<JavaValue()>> fields = {}) {
    JavaClassDef def;
    def.statics = std::move(statics);
    def.fields = std::move(fields);
    JavaRuntime::DefineClass(std::string(PublisherSdk::kPackage) + "." + simpleName,
                             std::move(def));
}

/// Methods that only need to exist: the journal records the call.
void Quiet(Statics& s, std::initializer_list<const char*> names) {
    // Assigning replaces a handler already set under the same name, so a method with real
    // behaviour must not be listed here as well.
    for (const char* n : names) s[n] = None;
}

// Builds setters and getters that meet in the shared profile map under the prefix plus the
// setter's name. updateEmail with prefix "user." stores under "user.updateEmail", and getEmail is
// paired with that same name. The prefix keeps the app's entries apart from the user's.
Statics ProfileSetters(const std::string& prefix, std::initializer_list<const char*> setters,
                       std::initializer_list<std::pair<const char*, const char*>> getters) {
    Statics s;
    for (const char* n : setters)
        s[n] = [key = prefix + n](const JavaArgs& a) {
            std::lock_guard lock(S().mutex);
            S().profile[key] = Arg(a, 0).AsString();
            return JavaValue();
        };
    for (auto [getter, setter] : getters)
        s[getter] = [key = prefix + setter](const JavaArgs&) {
            std::lock_guard lock(S().mutex);
            auto it = S().profile.find(key);
            // A value that was never set reads as an empty string, not null.
            return JavaValue(it == S().profile.end() ? std::string() : it->second);
        };
    Quiet(s, {"clearAdditionalParam", "updateAdditionalParams"});
    return s;
}

void DefineCore() {
    Statics sdk;
    sdk["initializeKSDK"] = [](const JavaArgs&) {
        std::lock_guard lock(S().mutex);
        // A repeated start is harmless to the flag and is logged once per run, until Reset clears
        // it.
        if (!S().initialized) Log::Debug("publisher SDK: started");
        S().initialized = true;
        return JavaValue();
    };
    Quiet(sdk, {"init", "onPause", "onResume", "onDestroy"});
    sdk["getAllParams"] = [](const JavaArgs&) {
        std::lock_guard lock(S().mutex);
        // The map is filled while the lock is held, so the HashMap methods called on the way must
        // not come back to a handler that takes this mutex.
        return HashMapOf(S().params);
    };
    sdk["addParams"] = [](const JavaArgs& a) {
        // The caller's map is read before locking, because reading it calls into a Java object.
        auto entries = MapFrom(Arg(a, 0));
        std::lock_guard lock(S().mutex);
        // Merges: a key that exists gets the new value and other keys stay. clearAllParams is the
        // way to drop them.
        for (auto& [k, v] : entries) S().params[k] = v;
        return JavaValue();
    };
    sdk["clearAllParams"] = [](const JavaArgs&) {
        std::lock_guard lock(S().mutex);
        S().params.clear();
        return JavaValue();
    };
    Define("KESTOVASDK", std::move(sdk));

    Statics api;
    auto apiStart = [](const JavaArgs& a) {
        // Read once, so the flag and the message in the answer agree even if connectivity changes
        // in between.
        const bool online = Network::IsOnline();
        {
            // The inner block ends the lock before the observer's answer is posted.
            std::lock_guard lock(S().mutex);
            S().apiInited = true;
        }
        Answer(a, 0, "onApiInit", {online, online ? "api ready" : "no network"});
        return JavaValue();
    };
    api["apiInit"] = apiStart;
    api["apiCreate"] = apiStart;
    api["getUserProfile"] = [](const JavaArgs& a) {
        // Reports success with an empty body; no profile is looked up.
        Answer(a, 0, "onUserFetched", {true, ""});
        return JavaValue();
    };
    api["getAppAttributes"] = [](const JavaArgs& a) {
        Answer(a, 0, "onAppAttributeFetched", {true, ""});
        return JavaValue();
    };
    // Four methods differ only in the observer method they answer, each with success and an empty
    // text. The first entry spells out std::pair, which fixes the element type for the shorter
    // ones after it.
    for (auto [method, callback] : {std::pair{"updateUserDetails", "onUserUpdated"},
                                    {"updateAppAttributes", "onAppUpdated"},
                                    {"deleteAppAttributes", "onAppDeleted"},
                                    {"terminate", "onTerminated"}})
        api[method] = [callback = std::string(callback)](const JavaArgs& a) {
            Answer(a, 0, callback, {true, ""});
            return JavaValue();
        };
    Define("KESTOVASDK$Api", std::move(api));

    // "created" and "updated" have no setter that writes them, so those two getters return an
    // empty string.
    Define("KESTOVASDK$App", ProfileSetters("app.", {"updateVersion", "updateAppName"},
                                            {{"getAppVersion", "updateVersion"},
                                             {"getAppName", "updateAppName"},
                                             {"getCreatedOnTime", "created"},
                                             {"getUpdatedOnTime", "updated"}}));
    Statics token;
    token["clearTokens"] = [](const JavaArgs&) {
        std::lock_guard lock(S().mutex);
        S().tokens.clear();
        return JavaValue();
    };
    token["updateTokens"] = [](const JavaArgs& a) {
        auto entries = MapFrom(Arg(a, 0));
        std::lock_guard lock(S().mutex);
        // Merges like addParams: tokens not named in the new map stay until clearTokens or Reset.
        for (auto& [k, v] : entries) S().tokens[k] = v;
        return JavaValue();
    };
    Define("KESTOVASDK$Token", std::move(token));

    // The getters paired with "kestovaId", "created" and "updated" have no matching setter here,
    // so they read as empty.
    Define(
        "KESTOVASDK$User",
        ProfileSetters("user.",
                       {"updateFirstName", "updateLastName", "updateEmail", "updateAge",
                        "updateGender", "updateCity", "updateAddress", "updatePhone",
                        "updateProfilePic", "updateGameInterests", "updateFBId", "updateGoogleId"},
                       {{"getFirstName", "updateFirstName"},
                        {"getLastName", "updateLastName"},
                        {"getEmail", "updateEmail"},
                        {"getAge", "updateAge"},
                        {"getGender", "updateGender"},
                        {"getCity", "updateCity"},
                        {"getAddress", "updateAddress"},
                        {"getPhone", "updatePhone"},
                        {"getProfilePic", "updateProfilePic"},
                        {"getGameInterests", "updateGameInterests"},
                        {"getKestovaId", "kestovaId"},
                        {"getCreatedOnTime", "created"},
                        {"getUpdatedOnTime", "updated"}}));

    Statics device;
    // Fixed answers. Getters with nothing to report give an empty string, so callers never get
    // null from them.
    for (auto [getter, value] : {std::pair{"getModel", "Desktop"},
                                 {"getManufacturer", "Hillvex"},
                                 {"getOs", "Linux"},
                                 {"getMcc", ""},
                                 {"getMnc", ""},
                                 {"getCreatedOnTime", ""},
                                 {"getUpdatedOnTime", ""}})
        device[getter] = [value = std::string(value)](const JavaArgs&) { return JavaValue(value); };
    Quiet(device, {"clearAdditionalParam", "updateAdditionalParams"});
    Define("KESTOVASDK$Device", std::move(device));

    Statics logger;
    Quiet(logger, {"setLogLevel", "enableFileLogging"});
    Define("KESTOVASDK$Logger", std::move(logger));

    Statics url;
    Quiet(url, {"changeBaseURL"});
    Define("KESTOVASDK$URL", std::move(url));

    Statics resource;
    // On Android 0 is never a valid resource id, so callers read it as not found.
    resource["getApplicationResourceId"] = [](const JavaArgs&) { return JavaValue(0); };
    resource["getSystemResourceId"] = [](const JavaArgs&) { return JavaValue(0); };
    Define("KESTOVASDK$Resource", std::move(resource));
}

void DefineAnalytics() {
    // logEvent(name), (name, map), (name, map, table), (e1, e2, e3), (map, name),
    // (map, e1, e2, e3): the first string names the event; the map, if any, its parameters.
    auto queue = [](const JavaArgs& a) {
        std::string name;
        std::map<std::string, std::string> params;
        // For (map, e1, e2, e3) the map gives the parameters, e1 becomes the name, and e2 and e3
        // are passed over because the name is already set. Taking arguments by type and not by
        // position is what lets one handler serve both orders of name and map.
        for (const JavaValue& v : a) {
            // An empty string does not count as a name, so the next string can still supply it. In
            // the same way a map without entries leaves the parameters open to a later object.
            if (v.Is<std::string>() && name.empty())
                name = v.AsString();
            else if (v.AsObject() && params.empty())
                params = MapFrom(v);
        }
        // With no name there is nothing to log, and the call still returns normally.
        if (!name.empty()) AnalyticsQueue::LogEvent(name, params);
        return JavaValue();
    };
    Statics analytics;
    analytics["FlurryLogEvent"] = queue;
    analytics["TDLogEvent"] = queue;
    analytics["logEvent"] = queue;
    Quiet(analytics, {"startSession", "stopSession"});
    analytics["isEnabled"] = [](const JavaArgs&) { return JavaValue(true); };
    Define("KESTOVASDK$Analytics", std::move(analytics));

    Statics td;
    Quiet(td, {"initTreasureData", "setDefaultDatabaseTD", "setDefaultTableNameTD",
               "startSessionTD", "endSessionTD"});
    td["setEncyptionKeyTD"] = [](const JavaArgs& a) {
        std::lock_guard lock(S().mutex);
        S().encryptionKey = Arg(a, 0).AsString();
        return JavaValue();
    };
    td["uploadEventsTD"] = [](const JavaArgs&) {
        AnalyticsQueue::Upload();
        return JavaValue();
    };
    td["checkIfFirstRun"] = [](const JavaArgs&) {
        // Session numbers 0 and 1 count as the first run; from 2 on the answer is false.
        return JavaValue(PublisherUtil::getLifeTimeSessionNumber() <= 1);
    };
    td["addFirstEventTD"] = [](const JavaArgs& a) {
        // The event name is fixed and the first argument is ignored; the parameters come from the
        // second.
        AnalyticsQueue::LogEvent("first_run", MapFrom(Arg(a, 1)));
        return JavaValue();
    };
    Define("KESTOVASDK$Analytics$TreasureData", std::move(td));

    Statics appsFlyer;
    appsFlyer["initAppsFlyer"] = [](const JavaArgs&) {
        // Being on the wrong thread only leaves a warning in the log; the call returns as usual.
        if (!JavaRuntime::OnUiThread())
            Log::Warning("publisher SDK: initAppsFlyer must run on the UI thread");
        return JavaValue();
    };
    Quiet(appsFlyer, {"trackEventAppsFlyer"});
    Define("KESTOVASDK$Analytics$AppsFlyer", std::move(appsFlyer));

    Statics util;
    util["hasPermissionGranted"] = [](const JavaArgs&) { return JavaValue(true); };
    Quiet(util, {"setReuqestTimeout"});
    // No lock here: IsApiInited takes the mutex itself, and locking it twice on one thread would
    // deadlock.
    util["isApiInited"] = [](const JavaArgs&) { return JavaValue(PublisherSdk::IsApiInited()); };
    util["isOnline"] = [](const JavaArgs&) { return JavaValue(Network::IsOnline()); };
    util["getUserId"] = [](const JavaArgs&) { return JavaValue(PublisherUtil::getUserId()); };
    util["getCurrentDate"] = [](const JavaArgs&) {
        return JavaValue(PublisherUtil::getCurrentDate());
    };
    util["getCurrentTime"] = [](const JavaArgs&) {
        return JavaValue(PublisherUtil::getCurrentTime());
    };
    util["getAppVersion"] = [](const JavaArgs&) {
        return JavaValue(PublisherUtil::getAppVersion());
    };
    util["getSessionID"] = [](const JavaArgs&) { return JavaValue(PublisherUtil::getSessionID()); };
    util["getLifeTimeSessionNumber"] = [](const JavaArgs&) {
        return JavaValue(PublisherUtil::getLifeTimeSessionNumber());
    };
    util["getLifeTimeDay"] = [](const JavaArgs&) {
        return JavaValue(static_cast<long long>(PublisherUtil::getLifeTimeDay()));
    };
    Define("KESTOVASDK$Util", std::move(util));

    Statics acquisition;
    acquisition["getInstallData"] = [](const JavaArgs&) {
        return HashMapOf({{"install_source", "desktop"}, {"campaign", ""}});
    };
    Define("KESTOVASDK$Acquisition", std::move(acquisition));
}

void DefineAdverts() {
    Statics exitAds;
    exitAds["isExitAdReady"] = [](const JavaArgs&) {
        std::lock_guard lock(S().mutex);
        // Both must hold: the SDK has been started and the settings offer an exit ad.
        return JavaValue(S().initialized && S().settings.exitAdReady);
    };
    exitAds["showExitAd"] = [](const JavaArgs&) {
        {
            // The lock covers only the counter, so no overlay code runs while the mutex is held.
            std::lock_guard lock(S().mutex);
            ++S().exitAds;
        }
        // A card beside the game's exit window, not over it: one tap on the game's "Yes"
        // quits, and any other tap or the back key puts the card away.
        OpenOverlay("ExitAdOverlay", "Before you go", {"More hill races from our studio"},
                    ServiceOverlay::Video{"Hillvex Valley Rally", "Race the green valleys",
                                          "Install", false},
                    false);
        return JavaValue();
    };
    Define("KESTOVASDK$ExitAds", std::move(exitAds));

    Statics cp;
    cp["isCPReady"] = [](const JavaArgs&) {
        std::lock_guard lock(S().mutex);
        // Same rule as the exit ad, with its own setting, so each kind of advert can be switched
        // alone.
        return JavaValue(S().initialized && S().settings.crossPromoReady);
    };
    cp["showCP"] = [](const JavaArgs&) {
        {
            std::lock_guard lock(S().mutex);
            ++S().crossPromos;
        }
        // Uses the defaults: no video, and modal, unlike the exit card.
        OpenOverlay("CrossPromoOverlay", "More games",
                    {"Hillvex Snow Trails", "Hillvex Canyon Run", "Hillvex Moon Buggy"});
        return JavaValue();
    };
    Define("KESTOVASDK$CrossPromotion", std::move(cp));

    Statics offerwall;
    offerwall["showOfferwall"] = [](const JavaArgs& a) {
        // Matches isOfferAvailable below: a caller that skips that check gets the error callback,
        // not silence.
        Answer(a, 0, "onFyberError", {"no offers on this device"});
        return JavaValue();
    };
    offerwall["isOfferAvailable"] = [](const JavaArgs&) { return JavaValue(false); };
    Define("KESTOVASDK$Offerwall", std::move(offerwall));
}

void DefineCampaigns() {
    // No contest runs on the desktop: every question is answered "no".
    Statics rm;
    Quiet(rm, {"init"});
    rm["submitWinnerDetails"] = [](const JavaArgs& a) {
        Answer(a, 0, "onWinnerDetailsSubmitted", {false});
        return JavaValue();
    };
    rm["checkIsUserWinner"] = [](const JavaArgs& a) {
        // This observer's onFailure takes three texts, while the other campaign questions pass
        // one. The argument count is part of what the observer expects.
        Answer(a, 0, "onFailure", {"", "", ""});
        return JavaValue();
    };
    rm["isCampaignsAvailable"] = [](const JavaArgs&) { return JavaValue(false); };
    // An empty JSON array as text, so a caller that parses it finds zero campaigns.
    rm["getCampaignsResponse"] = [](const JavaArgs&) { return JavaValue("[]"); };
    rm["isUserWinner"] = [](const JavaArgs& a) {
        Answer(a, 1, "onFailure", {"no campaign"});
        return JavaValue();
    };
    rm["checkIfUserIsLevelBaseWinner"] = [](const JavaArgs& a) {
        // The number is the observer's zero-based place in this method's own argument list, here
        // the fourth. It differs from method to method, and a wrong index would find no observer
        // or the wrong object.
        Answer(a, 3, "onFailure", {"no campaign"});
        return JavaValue();
    };
    rm["getLeaderboardRewards"] = [](const JavaArgs& a) {
        Answer(a, 1, "onFailure", {"no campaign"});
        return JavaValue();
    };
    rm["getLevelBaseRewards"] = [](const JavaArgs& a) {
        Answer(a, 1, "onFailure", {"no campaign"});
        return JavaValue();
    };
    rm["submitWinnerRewardsDetails"] = [](const JavaArgs& a) {
        Answer(a, 5, "onWinnerDetailsSubmitted", {false});
        return JavaValue();
    };
    rm["submitScore"] = [](const JavaArgs& a) {
        Answer(a, 4, "onFailure", {"no campaign"});
        return JavaValue();
    };
    rm["getUpcomingCampaigns"] = [](const JavaArgs& a) {
        // Having no upcoming campaigns is a successful answer with an empty list, not a failure.
        Answer(a, 0, "onResponse", {"[]"});
        return JavaValue();
    };
    Define("KESTOVASDK$RewardMerchandise", std::move(rm));

    Statics firebase;
    firebase["getFCMTokenId"] = [](const JavaArgs&) { return JavaValue(""); };
    Define("KESTOVASDK$FirebaseKSDK", std::move(firebase));

    Statics push;
    push["getGCMId"] = [](const JavaArgs& a) {
        // The false comes with an empty id, so an observer that waits for the id still hears back.
        Answer(a, 1, "onGCMIdObtained", {false, ""});
        return JavaValue();
    };
    Define("KESTOVASDK$Push", std::move(push));
}

void DefineNotificationsAndEvents() {
    Statics n;
    // Each call makes a new builder, so two notifications being built do not share an object.
    n["getNotificationBuilder"] = [](const JavaArgs&) {
        return JavaValue(JavaObjectPtr(std::make_shared<SdkBuilder>(
            "NotificationBuilder", std::vector<std::string>{"setTitle", "setMessage", "setData"})));
    };
    n["getNotificationDecorationBuilder"] = [](const JavaArgs&) {
        return JavaValue(JavaObjectPtr(std::make_shared<SdkBuilder>(
            "NotificationDecorationBuilder",
            std::vector<std::string>{"setSmallIcon", "setLargeIcon", "setColor"})));
    };
    n["getNotification"] = [](const JavaArgs& a) {
        Answer(a, 1, "onNotificationFetched", {true, "[]"});
        return JavaValue();
    };
    n["pushNotification"] = [](const JavaArgs& a) {
        Answer(a, 1, "onNotificationPushed", {true, ""});
        return JavaValue();
    };
    n["enable"] = [](const JavaArgs& a) {
        // enable and disable send the same first value; the second is true here and false in
        // disable. The toggle itself is not stored.
        Answer(a, 0, "onNotificationToggle", {true, true, ""});
        return JavaValue();
    };
    n["disable"] = [](const JavaArgs& a) {
        Answer(a, 0, "onNotificationToggle", {true, false, ""});
        return JavaValue();
    };
    n["subscribeToTopic"] = [](const JavaArgs& a) {
        Answer(a, 1, "onTopicSubscribed", {true, ""});
        return JavaValue();
    };
    n["unSubscribeToTopic"] = [](const JavaArgs& a) {
        Answer(a, 1, "onTopicUnSubscribed", {true, ""});
        return JavaValue();
    };
    // The listener is accepted but not kept, so it is never called from here.
    n["registerGCMListener"] = None;
    Quiet(n, {"enableGCMNotification", "customizeNotificationWhenAppNotRunning"});
    Define("KESTOVASDK$Notification", std::move(n));

    Statics event;
    event["getEventBuilder"] = [](const JavaArgs&) {
        return JavaValue(JavaObjectPtr(std::make_shared<SdkBuilder>(
            "EventBuilder", std::vector<std::string>{"setName", "setType", "setData"})));
    };
    Quiet(event, {"event"});
    Define("KESTOVASDK$Event", std::move(event));

    Statics config;
    config["getAppConfigString"] = [](const JavaArgs&) { return JavaValue("{}"); };
    config["getAppConfig"] = [](const JavaArgs&) {
        // The class is looked up when the method is called, so it may be defined after this one.
        // If it is not there, the result is null.
        auto cls = JavaClass::Find("org.json.JSONObject");
        return JavaValue(cls ? cls->New() : nullptr);
    };
    Quiet(config, {"initialSave", "updateParams", "reflectFromAppConfig"});
    config["getGameConfig"] = [](const JavaArgs&) { return JavaValue("{}"); };
    config["getLeaderboradID"] = [](const JavaArgs&) { return JavaValue(""); };
    config["getLeaderboradTitle"] = [](const JavaArgs&) { return JavaValue(""); };
    Define("KESTOVASDK$AppConfig", std::move(config));

    Statics persist;
    // These share names with methods of the $Api class but call no observer, so a caller must not
    // wait for an answer.
    Quiet(persist,
          {"updateUserDetails", "updateAppAttributes", "deleteAppAttributes", "terminate"});
    Define("KESTOVASDK$Persist", std::move(persist));
    Statics persistEvent;
    Quiet(persistEvent, {"persistevent"});
    Define("KESTOVASDK$Persist$Event", std::move(persistEvent));
    Statics persistNotification;
    Quiet(persistNotification,
          {"pushNotification", "enable", "disable", "subscribeToTopic", "unSubscribeToTopic"});
    Define("KESTOVASDK$Persist$Notification", std::move(persistNotification));
}

void DefineConstants() {
    // The names of the SDK's request fields (not values of any account).
    auto fields = [](std::initializer_list<std::pair<const char*, const char*>> list) {
        std::map<std::string, std::function<JavaValue()>> f;
        // A field is a function that runs on each read; it owns its copy of the text.
        for (auto [name, value] : list) f[name] = [v = std::string(value)] { return JavaValue(v); };
        return f;
    };
    // The constant classes have fields only, hence the empty set of statics.
    Define("KestovaConstants$Auth", {},
           fields({{"KESTOVA_SECRET", "kestova_secret"},
                   {"AUTHORIZATION", "Authorization"},
                   {"ACCESS_TOKEN", "access_token"},
                   {"REFRESH_TOKEN", "refresh_token"},
                   {"KESTOVA_ID", "kestova_id"}}));
    Define("KestovaConstants$AppConfig", {}, fields({{"INITIAL_CONFIG", "initial_config"}}));
    Define(
        "KestovaConstants$LeaderBoard", {},
        fields(
            {{"TYPE", "type"}, {"START", "start"}, {"LIMIT", "limit"}, {"TIMESPAN", "timespan"}}));
    Define("KestovaConstants$LeaderBoard$LeaderBoardType", {},
           fields({{"WINS", "wins"}, {"PLAYED", "played"}, {"LEVEL", "level"}}));
}

}  // namespace

// Hands out the live object, so a change shows in the next ready check. Reset leaves the settings
// as they are.
PublisherSdk::Settings& PublisherSdk::settings() { return S().settings; }

bool PublisherSdk::IsInitialized() {
    std::lock_guard lock(S().mutex);
    return S().initialized;
}

bool PublisherSdk::IsApiInited() {
    std::lock_guard lock(S().mutex);
    return S().apiInited;
}

int PublisherSdk::ExitAdsShown() {
    std::lock_guard lock(S().mutex);
    return S().exitAds;
}

int PublisherSdk::CrossPromosShown() {
    std::lock_guard lock(S().mutex);
    return S().crossPromos;
}

// Returns a copy, so the caller can read it after the lock is gone.
std::map<std::string, std::string> PublisherSdk::Params() {
    std::lock_guard lock(S().mutex);
    return S().params;
}

bool PublisherSdk::IsOverlayOpen() { return S().overlay.IsOpen(); }

// Also the target of the card's own callbacks, so it takes no lock and belongs on the main thread.
void PublisherSdk::CloseOverlay() { S().overlay.Close(); }

void PublisherSdk::Reset() {
    // Waits before taking the mutex: a pending callback may call a handler that needs it, and
    // waiting with it held would deadlock. It also keeps late callbacks from writing into the
    // cleared state.
    JavaRuntime::WaitIdle();
    State& s = S();
    // Closed outside the lock, for the same reason that overlays are opened outside it.
    s.overlay.Close();
    std::lock_guard lock(s.mutex);
    s.initialized = s.apiInited = false;
    s.exitAds = s.crossPromos = 0;
    s.params.clear();
    s.profile.clear();
    s.tokens.clear();
    s.encryptionKey.clear();
}

// The groups define different classes, so their order does not matter.
void DefinePublisherSdkJavaClasses() {
    DefineCore();
    DefineAnalytics();
    DefineAdverts();
    DefineCampaigns();
    DefineNotificationsAndEvents();
    DefineConstants();
}

namespace {
// Ties Reset to the engine-wide reset, so SDK state from one run does not reach the next.
const engine::ResetHook kReset{"PublisherSdk", [] { PublisherSdk::Reset(); }};
}  // namespace

}  // namespace engine
