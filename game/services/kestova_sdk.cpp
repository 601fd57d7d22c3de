/*
 * Turns C++ calls into static method calls on the publisher SDK's Java classes. A method takes its
 * class handle from Class() or Handle, wraps its arguments as Java values and goes through Call; a
 * result is converted to a string, number, flag, map or object. Groups with a Class() look their
 * handle up once and keep it, the others look it up in each call. Later answers come through the
 * observer in the argument list. Two methods do more than forward: initAppsFlyer moves to the UI
 * thread, and postEvent assembles Java objects first.
 */
#include "game/services/kestova_sdk.h"

#include "engine/core/log.h"
#include "game/services/bridge_call.h"
#include "game/services/init_api_observer.h"
#include "game/services/kestova_settings.h"
#include "game/services/sdk_observers.h"

namespace game::kestova {

using engine::JavaArgs;
using engine::JavaValue;
using ClassPtr = std::shared_ptr<engine::JavaClass>;
using Map = KESTOVASDK::Map;
using Object = KESTOVASDK::Object;

namespace {
// `nested` is what follows the outer class, with the `$` Java puts before a nested class's name:
// "" is KESTOVASDK itself, "$Persist$Event" is Event inside Persist. The handle can come back
// empty, which initAppsFlyer and postEvent test for.
ClassPtr Handle(const std::string& nested) {
    return BridgeCall::Find(KestovaSettings::Sdk("KESTOVASDK" + nested));
}
// `method` and the number, order and kind of `args` have to match a static method on the Java
// side. The compiler checks none of this, so a wrong name shows up only at run time. Leaving
// `args` out means a call without arguments.
JavaValue Call(const ClassPtr& c, const char* method, JavaArgs args = {}) {
    return BridgeCall::Static(c, method, std::move(args));
}
// Java methods that take a map need a Java object, so a Map is converted here; getParams and
// getInstallData make the reverse trip.
JavaValue JMap(const Map& m) { return JavaValue(BridgeUtil::getHashMapFromDictionary(m)); }
/// A setter of the fresh-handle classes that skips a missing value.
void SetIfGiven(const char* nested, const char* method, const std::string* v) {
    // The test comes before the lookup, so a missing value causes no Java work. Only a null
    // pointer counts as missing: a pointer to an empty string is sent to the setter as "".
    if (!v) return;
    Call(Handle(nested), method, {*v});
}
// For getters without arguments. The handle is a parameter so that both kinds of group can use it:
// Text(Class(), ...) takes the kept one, Text(Handle("$App"), ...) a fresh one.
std::string Text(const ClassPtr& c, const char* method) { return Call(c, method).AsString(); }
}  // namespace

// The static is filled by the first call and stays until the process ends; when threads arrive
// together, one fills it and the others wait. An empty result is kept as well, so the first call
// has to come when the Java class can be found. The Class() methods below work the same way.
const ClassPtr& KESTOVASDK::Class() {
    static const ClassPtr c = Handle("");
    return c;
}
const ClassPtr& KESTOVASDK::Api::Class() {
    static const ClassPtr c = Handle("$Api");
    return c;
}
const ClassPtr& KESTOVASDK::Analytics::Class() {
    static const ClassPtr c = Handle("$Analytics");
    return c;
}
// Hides the Class() of the enclosing Analytics: inside TreasureData's methods the plain name means
// this handle. AppsFlyer does the same.
const ClassPtr& KESTOVASDK::Analytics::TreasureData::Class() {
    static const ClassPtr c = Handle("$Analytics$TreasureData");
    return c;
}
const ClassPtr& KESTOVASDK::Analytics::AppsFlyer::Class() {
    static const ClassPtr c = Handle("$Analytics$AppsFlyer");
    return c;
}
const ClassPtr& KESTOVASDK::Notification::Class() {
    static const ClassPtr c = Handle("$Notification");
    return c;
}
const ClassPtr& KESTOVASDK::Resource::Class() {
    static const ClassPtr c = Handle("$Resource");
    return c;
}
// A different Java class from the one Persist::Event uses, "$Persist$Event".
const ClassPtr& KESTOVASDK::Event::Class() {
    static const ClassPtr c = Handle("$Event");
    return c;
}
const ClassPtr& KESTOVASDK::AppConfig::Class() {
    static const ClassPtr c = Handle("$AppConfig");
    return c;
}
const ClassPtr& KESTOVASDK::Util::Class() {
    static const ClassPtr c = Handle("$Util");
    return c;
}
const ClassPtr& KESTOVASDK::Acquisition::Class() {
    static const ClassPtr c = Handle("$Acquisition");
    return c;
}
const ClassPtr& KESTOVASDK::ExitAds::Class() {
    static const ClassPtr c = Handle("$ExitAds");
    return c;
}
const ClassPtr& KESTOVASDK::CrossPromotion::Class() {
    static const ClassPtr c = Handle("$CrossPromotion");
    return c;
}
const ClassPtr& KESTOVASDK::Offerwall::Class() {
    static const ClassPtr c = Handle("$Offerwall");
    return c;
}

// --- KESTOVASDK ---------------------------------------------------------------------------------

void KESTOVASDK::initializeKSDK(const Object& context) {
    Call(Class(), "initializeKSDK", {context});
}
void KESTOVASDK::init(const Object& c, const Map& param) {
    Call(Class(), "init", {c, JMap(param)});
}
// These three carry the names of Android's activity callbacks and only pass the event on. Nothing
// in them hooks into the activity, so a caller has to forward each one when it happens.
void KESTOVASDK::onPause(const Object& a) { Call(Class(), "onPause", {a}); }
void KESTOVASDK::onResume(const Object& a) { Call(Class(), "onResume", {a}); }
void KESTOVASDK::onDestroy(const Object& a) { Call(Class(), "onDestroy", {a}); }
// Handle("") and Class() name the same Java class; this method and the two below just repeat the
// lookup. The result is a C++ map, so adding an entry to it does not reach the SDK: addParams does
// that.
Map KESTOVASDK::getParams() {
    return BridgeUtil::getDictionaryFromHashMap(Call(Handle(""), "getAllParams").AsObject());
}
void KESTOVASDK::addParams(const Map& values) { Call(Handle(""), "addParams", {JMap(values)}); }
void KESTOVASDK::clearAllParams() { Call(Handle(""), "clearAllParams"); }

// --- Api
// ------------------------------------------------------------------------------------------

void KESTOVASDK::Api::apiInit(const P<InitApiObserver>& observer) {
    // The outcome is not returned but delivered to the observer: InitApiObserver::Invoke waits for
    // "onApiInit" with a success flag and a message.
    Call(Class(), "apiInit", {observer});
}
// Takes the same observer type as apiInit, and that type raises one static event. A subscriber
// cannot tell from the event's arguments which of the two calls was answered.
void KESTOVASDK::Api::apiCreate(const P<InitApiObserver>& observer) {
    Call(Class(), "apiCreate", {observer});
}
void KESTOVASDK::Api::getUserProfile(const P<UserProfileObserver>& observer) {
    Call(Class(), "getUserProfile", {observer});
}
void KESTOVASDK::Api::updateUserDetails(const P<UpdateUserProfileObserver>& observer) {
    Call(Class(), "updateUserDetails", {observer});
}
void KESTOVASDK::Api::getAppAttributes(const P<AppAttributeObserver>& observer) {
    Call(Class(), "getAppAttributes", {observer});
}
void KESTOVASDK::Api::updateAppAttributes(const P<UpdateAppObserver>& observer) {
    Call(Class(), "updateAppAttributes", {observer});
}
void KESTOVASDK::Api::deleteAppAttributes(const P<DeleteAppObserver>& observer) {
    Call(Class(), "deleteAppAttributes", {observer});
}
// Persist has a terminate as well, which takes a priority and no observer.
void KESTOVASDK::Api::terminate(const P<TerminateObserver>& observer) {
    Call(Class(), "terminate", {observer});
}

// --- App, Token, User, Device, Logger, URL (a fresh handle in each call)
// --------------------------

void KESTOVASDK::App::updateVersion(const std::string& version) {
    Call(Handle("$App"), "updateVersion", {version});
}
void KESTOVASDK::App::updateAppName(const std::string& appName) {
    Call(Handle("$App"), "updateAppName", {appName});
}
// The clear method is singular and the update method plural. Both strings are Java method names
// and have to stay as they are; User and Device use the same pair.
void KESTOVASDK::App::clearAdditionalParam() { Call(Handle("$App"), "clearAdditionalParam"); }
void KESTOVASDK::App::updateAdditionalParams(const Map& values) {
    Call(Handle("$App"), "updateAdditionalParams", {JMap(values)});
}
std::string KESTOVASDK::App::getAppVersion() { return Text(Handle("$App"), "getAppVersion"); }
std::string KESTOVASDK::App::getAppName() { return Text(Handle("$App"), "getAppName"); }
// Times of creation and update come back as text and are not parsed here, so a caller that
// compares them has to know the SDK's format.
std::string KESTOVASDK::App::getCreatedOnTime() { return Text(Handle("$App"), "getCreatedOnTime"); }
std::string KESTOVASDK::App::getUpdatedOnTime() { return Text(Handle("$App"), "getUpdatedOnTime"); }

void KESTOVASDK::Token::clearTokens() { Call(Handle("$Token"), "clearTokens"); }
// The map goes over whole; its keys are not checked here.
void KESTOVASDK::Token::updateTokens(const Map& parms) {
    Call(Handle("$Token"), "updateTokens", {JMap(parms)});
}

// Pointer parameters let a caller leave out what it does not know. Each setter works alone: with
// three values given out of twelve, there are three class lookups and three Java calls.
void KESTOVASDK::User::updateFirstName(const std::string* v) {
    SetIfGiven("$User", "updateFirstName", v);
}
void KESTOVASDK::User::updateLastName(const std::string* v) {
    SetIfGiven("$User", "updateLastName", v);
}
void KESTOVASDK::User::updateEmail(const std::string* v) { SetIfGiven("$User", "updateEmail", v); }
// The age travels as text in both directions; neither this setter nor getAge turns it into a
// number.
void KESTOVASDK::User::updateAge(const std::string* v) { SetIfGiven("$User", "updateAge", v); }
void KESTOVASDK::User::updateGender(const std::string* v) {
    SetIfGiven("$User", "updateGender", v);
}
void KESTOVASDK::User::updateCity(const std::string* v) { SetIfGiven("$User", "updateCity", v); }
void KESTOVASDK::User::updateAddress(const std::string* v) {
    SetIfGiven("$User", "updateAddress", v);
}
void KESTOVASDK::User::updatePhone(const std::string* v) { SetIfGiven("$User", "updatePhone", v); }
void KESTOVASDK::User::updateProfilePic(const std::string* v) {
    SetIfGiven("$User", "updateProfilePic", v);
}
void KESTOVASDK::User::updateGameInterests(const std::string* v) {
    SetIfGiven("$User", "updateGameInterests", v);
}
void KESTOVASDK::User::updateFBId(const std::string* v) { SetIfGiven("$User", "updateFBId", v); }
void KESTOVASDK::User::updateGoogleId(const std::string* v) {
    SetIfGiven("$User", "updateGoogleId", v);
}
// Unlike the setters, the getters cannot mark a value as missing: the caller receives whatever
// text AsString makes of the answer.
std::string KESTOVASDK::User::getFirstName() { return Text(Handle("$User"), "getFirstName"); }
std::string KESTOVASDK::User::getLastName() { return Text(Handle("$User"), "getLastName"); }
std::string KESTOVASDK::User::getEmail() { return Text(Handle("$User"), "getEmail"); }
std::string KESTOVASDK::User::getAge() { return Text(Handle("$User"), "getAge"); }
std::string KESTOVASDK::User::getGender() { return Text(Handle("$User"), "getGender"); }
std::string KESTOVASDK::User::getCity() { return Text(Handle("$User"), "getCity"); }
std::string KESTOVASDK::User::getAddress() { return Text(Handle("$User"), "getAddress"); }
std::string KESTOVASDK::User::getPhone() { return Text(Handle("$User"), "getPhone"); }
std::string KESTOVASDK::User::getProfilePic() { return Text(Handle("$User"), "getProfilePic"); }
std::string KESTOVASDK::User::getGameInterests() {
    return Text(Handle("$User"), "getGameInterests");
}
// This id can be read but not set through User. For the FB and Google ids it is the other way
// round: they have setters and no getters here.
std::string KESTOVASDK::User::getKestovaId() { return Text(Handle("$User"), "getKestovaId"); }
std::string KESTOVASDK::User::getCreatedOnTime() {
    return Text(Handle("$User"), "getCreatedOnTime");
}
std::string KESTOVASDK::User::getUpdatedOnTime() {
    return Text(Handle("$User"), "getUpdatedOnTime");
}
void KESTOVASDK::User::clearAdditionalParam() { Call(Handle("$User"), "clearAdditionalParam"); }
void KESTOVASDK::User::updateAdditionalParams(const Map& values) {
    Call(Handle("$User"), "updateAdditionalParams", {JMap(values)});
}

// The device's own properties are read-only in this group; only the additional parameters can be
// changed.
std::string KESTOVASDK::Device::getModel() { return Text(Handle("$Device"), "getModel"); }
std::string KESTOVASDK::Device::getManufacturer() {
    return Text(Handle("$Device"), "getManufacturer");
}
std::string KESTOVASDK::Device::getOs() { return Text(Handle("$Device"), "getOs"); }
// Mcc and Mnc stay text, which keeps a leading zero: "01" as a number would become 1.
std::string KESTOVASDK::Device::getMcc() { return Text(Handle("$Device"), "getMcc"); }
std::string KESTOVASDK::Device::getMnc() { return Text(Handle("$Device"), "getMnc"); }
std::string KESTOVASDK::Device::getCreatedOnTime() {
    return Text(Handle("$Device"), "getCreatedOnTime");
}
std::string KESTOVASDK::Device::getUpdatedOnTime() {
    return Text(Handle("$Device"), "getUpdatedOnTime");
}
void KESTOVASDK::Device::clearAdditionalParam() { Call(Handle("$Device"), "clearAdditionalParam"); }
void KESTOVASDK::Device::updateAdditionalParams(const Map& values) {
    Call(Handle("$Device"), "updateAdditionalParams", {JMap(values)});
}

// The level is passed on without a range check; KestovaConstants::LogLevel names the numbers 0 to
// 5.
void KESTOVASDK::Logger::setLogLevel(int lv) { Call(Handle("$Logger"), "setLogLevel", {lv}); }
void KESTOVASDK::Logger::enableFileLogging(bool enable) {
    Call(Handle("$Logger"), "enableFileLogging", {enable});
}
void KESTOVASDK::URL::changeBaseURL(const std::string& url) {
    Call(Handle("$URL"), "changeBaseURL", {url});
}

// --- Analytics --------------------------------------------------------------------------------

void KESTOVASDK::Analytics::FlurryLogEvent(const std::string& eventName) {
    // Both overloads call one Java method name, and the argument list alone tells them apart.
    // Leaving the map out is not the same as giving an empty one, which is still sent as a second
    // argument.
    Call(Class(), "FlurryLogEvent", {eventName});
}
void KESTOVASDK::Analytics::FlurryLogEvent(const std::string& eventName, const Map& map) {
    Call(Class(), "FlurryLogEvent", {eventName, JMap(map)});
}
void KESTOVASDK::Analytics::TDLogEvent(const std::string& eventName) {
    Call(Class(), "TDLogEvent", {eventName});
}
void KESTOVASDK::Analytics::TDLogEvent(const std::string& eventName, const Map& map) {
    Call(Class(), "TDLogEvent", {eventName, JMap(map)});
}
// The table name comes last, after the map. There is no form with a table and no map, so an event
// without values needs an empty Map here.
void KESTOVASDK::Analytics::TDLogEvent(const std::string& eventName, const Map& map,
                                       const std::string& tableName) {
    Call(Class(), "TDLogEvent", {eventName, JMap(map), tableName});
}
void KESTOVASDK::Analytics::logEvent(const std::string& eventName) {
    Call(Class(), "logEvent", {eventName});
}
void KESTOVASDK::Analytics::logEvent(const std::string& eventName, const Map& map) {
    Call(Class(), "logEvent", {eventName, JMap(map)});
}
void KESTOVASDK::Analytics::logEvent(const std::string& eventName, const Map& map,
                                     const std::string& tableName) {
    Call(Class(), "logEvent", {eventName, JMap(map), tableName});
}
// Differs from the overload above only in its second argument, a string in place of the map.
void KESTOVASDK::Analytics::logEvent(const std::string& event1, const std::string& event2,
                                     const std::string& event3) {
    Call(Class(), "logEvent", {event1, event2, event3});
}
// The order of the arguments reaches Java unchanged and selects the method there: logEvent("x",
// map) sends a string and then a map, logEvent(map, "x") a map and then a string. Swapping them in
// the argument list would ask for another Java overload.
void KESTOVASDK::Analytics::logEvent(const Map& map, const std::string& eventName) {
    Call(Class(), "logEvent", {JMap(map), eventName});
}
void KESTOVASDK::Analytics::logEvent(const Map& map, const std::string& event1,
                                     const std::string& event2, const std::string& event3) {
    Call(Class(), "logEvent", {JMap(map), event1, event2, event3});
}
// No count or flag is kept here, so pairing each startSession with a stopSession is up to the
// caller.
void KESTOVASDK::Analytics::startSession(const Object& activity) {
    Call(Class(), "startSession", {activity});
}
void KESTOVASDK::Analytics::stopSession(const Object& activity) {
    Call(Class(), "stopSession", {activity});
}
bool KESTOVASDK::Analytics::isEnabled() { return Call(Class(), "isEnabled").AsBool(); }

// Runs on the calling thread, unlike initAppsFlyer below.
void KESTOVASDK::Analytics::TreasureData::initTreasureData(const Object& activity) {
    Call(Class(), "initTreasureData", {activity});
}
// The string is the Java method name as it is looked up; respelling it here alone would ask Java
// for another method.
void KESTOVASDK::Analytics::TreasureData::setEncyptionKeyTD(const std::string& encryptKey) {
    Call(Class(), "setEncyptionKeyTD", {encryptKey});
}
void KESTOVASDK::Analytics::TreasureData::setDefaultDatabaseTD(const std::string& dbName) {
    Call(Class(), "setDefaultDatabaseTD", {dbName});
}
void KESTOVASDK::Analytics::TreasureData::setDefaultTableNameTD(const std::string& dbTableName) {
    Call(Class(), "setDefaultTableNameTD", {dbTableName});
}
// Start and end each name the table themselves. Nothing here remembers which one a session was
// started with, so the caller has to keep it for endSessionTD.
void KESTOVASDK::Analytics::TreasureData::startSessionTD(const std::string& dbTableName) {
    Call(Class(), "startSessionTD", {dbTableName});
}
void KESTOVASDK::Analytics::TreasureData::endSessionTD(const std::string& dbTableName) {
    Call(Class(), "endSessionTD", {dbTableName});
}
void KESTOVASDK::Analytics::TreasureData::uploadEventsTD() { Call(Class(), "uploadEventsTD"); }
bool KESTOVASDK::Analytics::TreasureData::checkIfFirstRun() {
    return Call(Class(), "checkIfFirstRun").AsBool();
}
// Does not ask checkIfFirstRun itself; a caller that wants the event on a first run only has to
// test that before.
void KESTOVASDK::Analytics::TreasureData::addFirstEventTD(const std::string& dbTableName,
                                                          const Map& value) {
    Call(Class(), "addFirstEventTD", {dbTableName, JMap(value)});
}

// Starts AppsFlyer on Android's UI thread. Without the Java class or a current activity it returns
// silently and keeps no note of it, so a later call tries the activity again.
void KESTOVASDK::Analytics::AppsFlyer::initAppsFlyer() {
    // A copy of the shared handle. The lambda captures it and the application by value, so both
    // are still held when the runnable runs after this method has returned.
    const ClassPtr cls = Class();
    if (!cls) return;
    const Object activity = engine::JavaRuntime::CurrentActivity();
    // Fetched now, on the calling thread, so the runnable no longer depends on the activity.
    // Without an activity this is null, and the next line leaves before it is used.
    const Object application = activity ? activity->Call("getApplication").AsObject() : nullptr;
    if (!activity) return;
    // Android runs the runnable at once if the caller is already on the UI thread and queues it
    // otherwise, so AppsFlyer may not be started yet when this method returns. The log line inside
    // marks the moment it is.
    activity->Call("runOnUiThread", {std::make_shared<engine::JavaRunnable>([cls, application] {
                       cls->CallStatic("initAppsFlyer", {application});
                       engine::Log::Debug("===== AppsFlyer initialised on the UI thread");
                   })});
}
void KESTOVASDK::Analytics::AppsFlyer::trackEventAppsFlyer(const Object& context,
                                                           const std::string& eventName,
                                                           const Map& value) {
    // Goes out on the calling thread without waiting for initAppsFlyer, so an event sent straight
    // after that call may get ahead of the queued start.
    Call(Class(), "trackEventAppsFlyer", {context, eventName, JMap(value)});
}

// --- Notification, Resource, Event, AppConfig ---------------------------------------------------

Object KESTOVASDK::Notification::getNotificationBuilder() {
    return Call(Class(), "getNotificationBuilder").AsObject();
}
void KESTOVASDK::Notification::getNotification(int limit, const P<GetNotificaitonObserver>& o) {
    Call(Class(), "getNotification", {limit, o});
}
// `json` has to be a Java object already: text or a Map is not converted here. postEvent shows how
// a JSONObject is made through the bridge.
void KESTOVASDK::Notification::pushNotification(const Object& json) {
    Call(Class(), "pushNotification", {json});
}
// The observer is a second Java argument. The form without it sends one argument, not a null in
// the second place.
void KESTOVASDK::Notification::pushNotification(const Object& json,
                                                const P<PostNotificationObserver>& o) {
    Call(Class(), "pushNotification", {json, o});
}
void KESTOVASDK::Notification::enable() { Call(Class(), "enable"); }
// A separate Java overload from the plain enable(); passing a null listener still sends one
// argument and so does not turn this into the other form. The same goes for disable.
void KESTOVASDK::Notification::enable(const P<NotificationToggleListener>& l) {
    Call(Class(), "enable", {l});
}
void KESTOVASDK::Notification::disable() { Call(Class(), "disable"); }
void KESTOVASDK::Notification::disable(const P<NotificationToggleListener>& l) {
    Call(Class(), "disable", {l});
}
void KESTOVASDK::Notification::subscribeToTopic(const std::string& topic) {
    Call(Class(), "subscribeToTopic", {topic});
}
void KESTOVASDK::Notification::subscribeToTopic(const std::string& topic,
                                                const P<NotificationSubscribeObserver>& o) {
    Call(Class(), "subscribeToTopic", {topic, o});
}
// The topic text is the only link to an earlier subscription, since no list of topics is kept
// here.
void KESTOVASDK::Notification::unSubscribeToTopic(const std::string& topic) {
    Call(Class(), "unSubscribeToTopic", {topic});
}
void KESTOVASDK::Notification::unSubscribeToTopic(const std::string& topic,
                                                  const P<NotificationUnSubscribeObserver>& o) {
    Call(Class(), "unSubscribeToTopic", {topic, o});
}
void KESTOVASDK::Notification::enableGCMNotification(const std::string& googleAppId) {
    Call(Class(), "enableGCMNotification", {googleAppId});
}
void KESTOVASDK::Notification::registerGCMListener(const Object& activity,
                                                   const P<GCMListener>& listener) {
    Call(Class(), "registerGCMListener", {activity, listener});
}
Object KESTOVASDK::Notification::getNotificationDecorationBuilder() {
    return Call(Class(), "getNotificationDecorationBuilder").AsObject();
}
void KESTOVASDK::Notification::customizeNotificationWhenAppNotRunning(const Object& dec) {
    Call(Class(), "customizeNotificationWhenAppNotRunning", {dec});
}

int KESTOVASDK::Resource::getApplicationResourceId(const std::string& resourceName,
                                                   const std::string& resourceType) {
    // Name first, type second, as in ("icon", "drawable"). Both are strings, so swapping them
    // compiles and asks for a different resource.
    return Call(Class(), "getApplicationResourceId", {resourceName, resourceType}).AsInt();
}
int KESTOVASDK::Resource::getSystemResourceId(const std::string& resourceName,
                                              const std::string& resourceType) {
    return Call(Class(), "getSystemResourceId", {resourceName, resourceType}).AsInt();
}

Object KESTOVASDK::Event::getEventBuilder() { return Call(Class(), "getEventBuilder").AsObject(); }
// Builds the event in Java piece by piece: a JSON object for the message, a builder for name, type
// and data, then the finished event for the static method "event". For example, postEvent("race",
// "end", "won") sets the name "race", the type "end" and the data {"message":"won"}.
void KESTOVASDK::Event::postEvent(const std::string& name, const std::string& type,
                                  const std::string& message) {
    // Tested first, so that no Java objects are made when there is no class to post them to.
    if (!Class()) return;
    auto jsonClass = BridgeCall::Find("org.json.JSONObject");
    // The data may stay null when the JSON class or object is not to be had; the event is still
    // built, and setData then receives the null.
    Object data = jsonClass ? jsonClass->New() : nullptr;
    if (data) data->Call("put", {"message", message});
    Object builder = getEventBuilder();
    // Without a builder there is no event to send, and the method ends without a log line.
    if (!builder) return;
    // What the three setters return is dropped, so these steps rely on the builder changing in
    // place. They have to come before build.
    builder->Call("setName", {name});
    builder->Call("setType", {type});
    builder->Call("setData", {data});
    Object event = builder->Call("build").AsObject();
    Call(Class(), "event", {event});
}

std::string KESTOVASDK::AppConfig::getAppConfigString() {
    return Text(Class(), "getAppConfigString");
}
// The configuration as a Java object, to be read through further Java calls; getAppConfigString
// above gives it as C++ text instead.
Object KESTOVASDK::AppConfig::getAppConfig() { return Call(Class(), "getAppConfig").AsObject(); }
// This and updateParams take a ready Java object, where KESTOVASDK::addParams takes a Map and
// converts it.
void KESTOVASDK::AppConfig::initialSave(const Object& sdkParams) {
    Call(Class(), "initialSave", {sdkParams});
}
void KESTOVASDK::AppConfig::updateParams(const Object& sdkParams) {
    Call(Class(), "updateParams", {sdkParams});
}
void KESTOVASDK::AppConfig::reflectFromAppConfig() { Call(Class(), "reflectFromAppConfig"); }
std::string KESTOVASDK::AppConfig::getGameConfig() { return Text(Class(), "getGameConfig"); }
// Text has no room for an argument, so this method and the next do the call and the conversion
// themselves. The spelling "Leaderborad" is part of the Java method names.
std::string KESTOVASDK::AppConfig::getLeaderboradID(const std::string& leaderboard) {
    return Call(Class(), "getLeaderboradID", {leaderboard}).AsString();
}
std::string KESTOVASDK::AppConfig::getLeaderboradTitle(const std::string& leaderboard) {
    return Call(Class(), "getLeaderboradTitle", {leaderboard}).AsString();
}

// --- Util, Acquisition, adverts
// -------------------------------------------------------------------

bool KESTOVASDK::Util::hasPermissionGranted(const std::string& permission) {
    return Call(Class(), "hasPermissionGranted", {permission}).AsBool();
}
// The value is in milliseconds and goes over unconverted: five seconds is 5000.
void KESTOVASDK::Util::setReuqestTimeout(int timeOutInMillis) {
    Call(Class(), "setReuqestTimeout", {timeOutInMillis});
}
// This and isOnline ask Java anew each time, so two calls in a row may answer differently.
bool KESTOVASDK::Util::isApiInited() { return Call(Class(), "isApiInited").AsBool(); }
bool KESTOVASDK::Util::isOnline() { return Call(Class(), "isOnline").AsBool(); }
std::string KESTOVASDK::Util::getUserId() { return Text(Class(), "getUserId"); }
std::string KESTOVASDK::Util::getCurrentDate() { return Text(Class(), "getCurrentDate"); }
std::string KESTOVASDK::Util::getCurrentTime() { return Text(Class(), "getCurrentTime"); }
// Asks the Java class "$Util"; App::getAppVersion asks "$App" under the same method name.
std::string KESTOVASDK::Util::getAppVersion() { return Text(Class(), "getAppVersion"); }
std::string KESTOVASDK::Util::getSessionID() { return Text(Class(), "getSessionID"); }
int KESTOVASDK::Util::getLifeTimeSessionNumber() {
    return Call(Class(), "getLifeTimeSessionNumber").AsInt();
}
// Read with AsLong and returned as 64 bits, while the session number above is an int. Storing it
// in an int would narrow it.
long long KESTOVASDK::Util::getLifeTimeDay() { return Call(Class(), "getLifeTimeDay").AsLong(); }

Map KESTOVASDK::Acquisition::getInstallData() {
    return BridgeUtil::getDictionaryFromHashMap(Call(Class(), "getInstallData").AsObject());
}

// Asking and showing are two separate calls, and showExitAd does not ask first. KAD::ShowExitAd
// keeps that order.
bool KESTOVASDK::ExitAds::isExitAdReady() { return Call(Class(), "isExitAdReady").AsBool(); }
void KESTOVASDK::ExitAds::showExitAd() { Call(Class(), "showExitAd"); }
// KAD asks this before it starts its 0.4 s wait and calls showCP afterwards, so the answer is that
// old by then.
bool KESTOVASDK::CrossPromotion::isCPReady() { return Call(Class(), "isCPReady").AsBool(); }
void KESTOVASDK::CrossPromotion::showCP() { Call(Class(), "showCP"); }
void KESTOVASDK::Offerwall::showOfferwall(const P<FyberObserver>& observer) {
    Call(Class(), "showOfferwall", {observer});
}
bool KESTOVASDK::Offerwall::isOfferAvailable() {
    return Call(Class(), "isOfferAvailable").AsBool();
}

// --- RewardMerchandise, FirebaseKSDK, Push, Persist (a fresh handle in each call) ---------------

void KESTOVASDK::RewardMerchandise::init(const Object& activity, const std::string& gameID,
                                         bool debug, bool liveUrl) {
    // `debug` and `liveUrl` are neighbours of the same type: swapping them compiles and switches
    // the wrong one.
    Call(Handle("$RewardMerchandise"), "init", {activity, gameID, debug, liveUrl});
}
// Takes an observer and nothing else; the details themselves are arguments of
// submitWinnerRewardsDetails, which answers to the same observer type.
void KESTOVASDK::RewardMerchandise::submitWinnerDetails(const P<CheckWinnerDetailsSubmitted>& o) {
    Call(Handle("$RewardMerchandise"), "submitWinnerDetails", {o});
}
void KESTOVASDK::RewardMerchandise::checkIsUserWinner(const P<CheckIfWinnerObserver>& o) {
    Call(Handle("$RewardMerchandise"), "checkIsUserWinner", {o});
}
// Answers directly, like getCampaignsResponse, while the winner checks and reward queries of this
// group answer through an observer.
bool KESTOVASDK::RewardMerchandise::isCampaignsAvailable() {
    return Call(Handle("$RewardMerchandise"), "isCampaignsAvailable").AsBool();
}
std::string KESTOVASDK::RewardMerchandise::getCampaignsResponse() {
    return Text(Handle("$RewardMerchandise"), "getCampaignsResponse");
}
// Despite its name this returns nothing: the answer goes to the observer. It differs from
// checkIsUserWinner by naming the game.
void KESTOVASDK::RewardMerchandise::isUserWinner(const std::string& gameId,
                                                 const P<IsWinnerObserver>& o) {
    Call(Handle("$RewardMerchandise"), "isUserWinner", {gameId, o});
}
// The level is text like the two ids before it, so level 5 is passed as "5".
void KESTOVASDK::RewardMerchandise::checkIfUserIsLevelBaseWinner(
    const std::string& campaignID, const std::string& giftId, const std::string& level,
    const P<LevelBaseWinnerObserver>& o) {
    Call(Handle("$RewardMerchandise"), "checkIfUserIsLevelBaseWinner",
         {campaignID, giftId, level, o});
}
void KESTOVASDK::RewardMerchandise::getLeaderboardRewards(const std::string& campaignId,
                                                          const P<LeaderboardRewardsObserver>& o) {
    Call(Handle("$RewardMerchandise"), "getLeaderboardRewards", {campaignId, o});
}
void KESTOVASDK::RewardMerchandise::getLevelBaseRewards(const std::string& campaignId,
                                                        const P<LevelBaseRewardsObserver>& o) {
    Call(Handle("$RewardMerchandise"), "getLevelBaseRewards", {campaignId, o});
}
// Five strings in a row: only their order tells the e-mail from the phone number, and nothing here
// checks their content.
void KESTOVASDK::RewardMerchandise::submitWinnerRewardsDetails(
    const std::string& campaignId, const std::string& type_game, const std::string& username,
    const std::string& email, const std::string& mobile, const P<CheckWinnerDetailsSubmitted>& o) {
    Call(Handle("$RewardMerchandise"), "submitWinnerRewardsDetails",
         {campaignId, type_game, username, email, mobile, o});
}
// The score is sent as text, so the caller decides how the number is written. As above, the order
// of the strings is all that tells them apart.
void KESTOVASDK::RewardMerchandise::submitScore(const std::string& gameName,
                                                const std::string& score,
                                                const std::string& deviceID,
                                                const std::string& userID,
                                                const P<ScorePostObserver>& o) {
    Call(Handle("$RewardMerchandise"), "submitScore", {gameName, score, deviceID, userID, o});
}
void KESTOVASDK::RewardMerchandise::getUpcomingCampaigns(const P<UpcomingCampaignsObserver>& o) {
    Call(Handle("$RewardMerchandise"), "getUpcomingCampaigns", {o});
}

// The token is returned directly; Push::getGCMId below delivers its id to an observer instead.
std::string KESTOVASDK::FirebaseKSDK::getFCMTokenId() {
    return Text(Handle("$FirebaseKSDK"), "getFCMTokenId");
}
void KESTOVASDK::Push::getGCMId(const std::string& googleAppId, const P<GCMIdObserver>& o) {
    Call(Handle("$Push"), "getGCMId", {googleAppId, o});
}

// These four share their names with methods of Api but take a priority where those take an
// observer, so the caller gets no answer back. The number is not checked;
// KestovaConstants::Priority names 0 to 3.
void KESTOVASDK::Persist::updateUserDetails(int priority) {
    Call(Handle("$Persist"), "updateUserDetails", {priority});
}
void KESTOVASDK::Persist::updateAppAttributes(int priority) {
    Call(Handle("$Persist"), "updateAppAttributes", {priority});
}
void KESTOVASDK::Persist::deleteAppAttributes(int priority) {
    Call(Handle("$Persist"), "deleteAppAttributes", {priority});
}
void KESTOVASDK::Persist::terminate(int priority) {
    Call(Handle("$Persist"), "terminate", {priority});
}
// `eventData` has to be a finished Java object; nothing is assembled here as it is in
// KESTOVASDK::Event::postEvent. The Java method name is all lower case.
void KESTOVASDK::Persist::Event::persistevent(const Object& eventData, int priority) {
    Call(Handle("$Persist$Event"), "persistevent", {eventData, priority});
}
// The method names match those of KESTOVASDK::Notification, so the handle "$Persist$Notification"
// is what directs these calls to the other Java class.
void KESTOVASDK::Persist::Notification::pushNotification(const Object& jsonpushData, int priority) {
    Call(Handle("$Persist$Notification"), "pushNotification", {jsonpushData, priority});
}
void KESTOVASDK::Persist::Notification::enable(int priority) {
    Call(Handle("$Persist$Notification"), "enable", {priority});
}
void KESTOVASDK::Persist::Notification::disable(int priority) {
    Call(Handle("$Persist$Notification"), "disable", {priority});
}
void KESTOVASDK::Persist::Notification::subscribeToTopic(const std::string& topic, int priority) {
    Call(Handle("$Persist$Notification"), "subscribeToTopic", {topic, priority});
}
// The priority follows the topic, in the place where the direct form takes its observer.
void KESTOVASDK::Persist::Notification::unSubscribeToTopic(const std::string& topic, int priority) {
    Call(Handle("$Persist$Notification"), "unSubscribeToTopic", {topic, priority});
}

}  // namespace game::kestova
