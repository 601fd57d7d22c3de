/*
 * Lets C++ game code call the publisher's Android SDK through static functions only, so nothing
 * here is ever instantiated and no struct has a data member. Arguments go out as text, maps,
 * numbers or opaque Java objects; answers come back either as the return value, which is the
 * caller's own copy, or through an observer handed in with the call. Functions returning void give
 * no sign of whether the SDK took the call. Since false, 0 and empty also stand for an absent Java
 * class, a caller cannot tell that case from a genuine answer of the same value.
 */
#pragma once
// The publisher SDK's Java surface, one static struct per Java class (KESTOVASDK$Analytics
// is KESTOVASDK::Analytics). A call reaches Java synchronously on the calling thread: maps
// become java.util.HashMap (BridgeUtil), strings Java strings, booleans and ints boxed
// values, proxies and objects go as they are. Without the Java class the call does nothing
// and a result is false, 0 or empty.
//
// Most classes make their Java class handle the first time they are used; App, Token,
// User, Device, Logger, URL, RewardMerchandise, FirebaseKSDK, Push and the Persist family
// make a fresh one in each call, as the SDK's integration guide does.
//
// The game itself uses Analytics::TDLogEvent, Analytics::TreasureData::uploadEventsTD, the
// Util getters, ExitAds, CrossPromotion and KSDK's start-up; the rest is there for the
// publisher's features the game may switch on.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/java_bridge.h"
#include "game/services/bridge_util.h"

namespace game::kestova {

// Forward declarations are enough because the functions below only take these types inside a
// shared_ptr. Code that creates an observer still needs its full definition. The spelling is part
// of the type: a name that differs by one letter declares another, unrelated class, and the
// shared_ptr conversion then fails to compile.
class InitApiObserver;
class UserProfileObserver;
class UpdateUserProfileObserver;
class AppAttributeObserver;
class UpdateAppObserver;
class DeleteAppObserver;
class TerminateObserver;
class GetNotificaitonObserver;
class PostNotificationObserver;
class NotificationToggleListener;
class NotificationSubscribeObserver;
class NotificationUnSubscribeObserver;
class GCMListener;
class GCMIdObserver;
class FyberObserver;
class CheckWinnerDetailsSubmitted;
class CheckIfWinnerObserver;
class IsWinnerObserver;
class LevelBaseWinnerObserver;
class LeaderboardRewardsObserver;
class LevelBaseRewardsObserver;
class ScorePostObserver;
class UpcomingCampaignsObserver;

// Nested structs only group names; none inherits from another, so the same function name can occur
// in several of them. Api::terminate and Persist::terminate, for instance, are separate calls with
// different parameters.
struct KESTOVASDK {
    using Map = BridgeUtil::StringMap;
    using Object = engine::JavaObjectPtr;
    // Shorthand for the observer parameters. A shared_ptr converts only when the underlying
    // pointers do, so passing an observer meant for another call is caught by the compiler.
    template <class T>
    using P = std::shared_ptr<T>;

    // Returns a reference, so the handle has to outlive the call; a definition handing back a
    // local would leave callers with a dangling reference. Each nested struct that declares its
    // own Class() hides this one inside its functions.
    static const std::shared_ptr<engine::JavaClass>& Class();
    static void initializeKSDK(const Object& context);
    static void init(const Object& c, const Map& param);
    // The lifecycle calls take the object each time because the struct has no member that
    // remembers one from initializeKSDK or init.
    static void onPause(const Object& a);
    static void onResume(const Object& a);
    static void onDestroy(const Object& a);
    // The map is returned by value: editing it changes only the caller's copy, and changes reach
    // the SDK only when passed to addParams.
    static Map getParams();
    static void addParams(const Map& values);
    static void clearAllParams();

    // These functions return void, so an answer can reach the caller only through the observer.
    // The getters of User and App differ: they return their value directly.
    struct Api {
        static const std::shared_ptr<engine::JavaClass>& Class();
        static void apiInit(const P<InitApiObserver>& observer);
        // Takes the same observer type as apiInit, so one object given to both calls cannot tell
        // by its type which of them it is answering.
        static void apiCreate(const P<InitApiObserver>& observer);
        static void getUserProfile(const P<UserProfileObserver>& observer);
        static void updateUserDetails(const P<UpdateUserProfileObserver>& observer);
        static void getAppAttributes(const P<AppAttributeObserver>& observer);
        static void updateAppAttributes(const P<UpdateAppObserver>& observer);
        static void deleteAppAttributes(const P<DeleteAppObserver>& observer);
        static void terminate(const P<TerminateObserver>& observer);
    };

    // No Class() is declared here, nor in the other structs that make a fresh handle per call. An
    // unqualified Class() inside their functions would still compile, because lookup continues
    // into the enclosing struct, and would yield the handle of KESTOVASDK instead of this one's
    // Java class.
    struct App {
        static void updateVersion(const std::string& version);
        static void updateAppName(const std::string& appName);
        static void clearAdditionalParam();
        static void updateAdditionalParams(const Map& values);
        static std::string getAppVersion();
        static std::string getAppName();
        static std::string getCreatedOnTime();
        static std::string getUpdatedOnTime();
    };

    struct Token {
        static void clearTokens();
        static void updateTokens(const Map& parms);
    };

    /// Setters take one text and are skipped when it is missing (null).
    struct User {
        // The pointer is what makes a missing value expressible: null skips the call, while a
        // pointer to an empty string is a value and is not skipped. A literal cannot be passed
        // directly; keep a std::string and pass its address.
        static void updateFirstName(const std::string* v);
        static void updateLastName(const std::string* v);
        static void updateEmail(const std::string* v);
        // Age travels as text, so 34 is passed as a pointer to "34". A literal 0 compiles too, but
        // as a null pointer, which skips the update rather than sending zero.
        static void updateAge(const std::string* v);
        static void updateGender(const std::string* v);
        static void updateCity(const std::string* v);
        static void updateAddress(const std::string* v);
        static void updatePhone(const std::string* v);
        static void updateProfilePic(const std::string* v);
        static void updateGameInterests(const std::string* v);
        static void updateFBId(const std::string* v);
        static void updateGoogleId(const std::string* v);
        static std::string getFirstName();
        static std::string getLastName();
        static std::string getEmail();
        // Comes back as text and may be empty, so check it before converting to a number;
        // std::stoi throws on an empty string.
        static std::string getAge();
        static std::string getGender();
        static std::string getCity();
        static std::string getAddress();
        static std::string getPhone();
        static std::string getProfilePic();
        static std::string getGameInterests();
        static std::string getKestovaId();
        static std::string getCreatedOnTime();
        static std::string getUpdatedOnTime();
        static void clearAdditionalParam();
        static void updateAdditionalParams(const Map& values);
    };

    struct Device {
        static std::string getModel();
        static std::string getManufacturer();
        static std::string getOs();
        static std::string getMcc();
        static std::string getMnc();
        static std::string getCreatedOnTime();
        static std::string getUpdatedOnTime();
        static void clearAdditionalParam();
        static void updateAdditionalParams(const Map& values);
    };

    struct Logger {
        /// `lv`: a KestovaConstants::LogLevel value.
        static void setLogLevel(int lv);
        // An int converts silently to bool, so a log level passed here by mistake compiles and any
        // nonzero value means true.
        static void enableFileLogging(bool enable);
    };

    struct Analytics {
        static const std::shared_ptr<engine::JavaClass>& Class();
        // Event names are std::string references, unlike the pointers in User. Building a
        // std::string from a null const char* is undefined behaviour, so test such a pointer
        // before calling.
        static void FlurryLogEvent(const std::string& eventName);
        static void FlurryLogEvent(const std::string& eventName, const Map& map);
        static void TDLogEvent(const std::string& eventName);
        static void TDLogEvent(const std::string& eventName, const Map& map);
        static void TDLogEvent(const std::string& eventName, const Map& map,
                               const std::string& tableName);
        // The order and types of the arguments pick the overload: ("a", map) and (map, "a") reach
        // different ones. A bare {} can fit both a string and a Map, so logEvent("a", {}, "t") is
        // ambiguous between the table overload and the three-event one; write Map() instead.
        // TDLogEvent has a single three-argument form and does not have this problem.
        static void logEvent(const std::string& eventName);
        static void logEvent(const std::string& eventName, const Map& map);
        static void logEvent(const std::string& eventName, const Map& map,
                             const std::string& tableName);
        static void logEvent(const std::string& event1, const std::string& event2,
                             const std::string& event3);
        static void logEvent(const Map& map, const std::string& eventName);
        static void logEvent(const Map& map, const std::string& event1, const std::string& event2,
                             const std::string& event3);
        static void startSession(const Object& activity);
        static void stopSession(const Object& activity);
        static bool isEnabled();

        struct TreasureData {
            static const std::shared_ptr<engine::JavaClass>& Class();
            static void initTreasureData(const Object& activity);
            static void setEncyptionKeyTD(const std::string& encryptKey);
            static void setDefaultDatabaseTD(const std::string& dbName);
            static void setDefaultTableNameTD(const std::string& dbTableName);
            static void startSessionTD(const std::string& dbTableName);
            static void endSessionTD(const std::string& dbTableName);
            /// Sends the queued events now.
            static void uploadEventsTD();
            static bool checkIfFirstRun();
            static void addFirstEventTD(const std::string& dbTableName, const Map& value);
        };

        struct AppsFlyer {
            static const std::shared_ptr<engine::JavaClass>& Class();
            /// Posts the start to the Android UI thread with the activity's application.
            static void initAppsFlyer();
            // Runs on the calling thread, whereas initAppsFlyer only posts its work. Called from
            // another thread straight after initAppsFlyer, this can run before the posted start
            // has.
            static void trackEventAppsFlyer(const Object& context, const std::string& eventName,
                                            const Map& value);
        };
    };

    struct URL {
        static void changeBaseURL(const std::string& url);
    };

    struct Notification {
        static const std::shared_ptr<engine::JavaClass>& Class();
        static Object getNotificationBuilder();
        static void getNotification(int limit, const P<GetNotificaitonObserver>& observer);
        static void pushNotification(const Object& json);
        // Context, activity, JSON and builder objects all share the type Object, so the compiler
        // cannot notice the wrong kind being passed.
        static void pushNotification(const Object& json,
                                     const P<PostNotificationObserver>& observer);
        static void enable();
        // enable(nullptr) selects this overload, not the one without arguments. The listener type
        // is shared with disable, so an object used for both must track which request it belongs
        // to.
        static void enable(const P<NotificationToggleListener>& listener);
        static void disable();
        static void disable(const P<NotificationToggleListener>& listener);
        static void subscribeToTopic(const std::string& topic);
        static void subscribeToTopic(const std::string& topic,
                                     const P<NotificationSubscribeObserver>& observer);
        static void unSubscribeToTopic(const std::string& topic);
        static void unSubscribeToTopic(const std::string& topic,
                                       const P<NotificationUnSubscribeObserver>& observer);
        static void enableGCMNotification(const std::string& googleAppId);
        static void registerGCMListener(const Object& activity, const P<GCMListener>& listener);
        static Object getNotificationDecorationBuilder();
        static void customizeNotificationWhenAppNotRunning(const Object& dec);
    };

    struct Resource {
        static const std::shared_ptr<engine::JavaClass>& Class();
        // Both parameters are strings, name first and type second, as in ("icon", "drawable");
        // swapping them compiles. Zero is not a valid Android resource id, so check for it before
        // using the result.
        static int getApplicationResourceId(const std::string& resourceName,
                                            const std::string& resourceType);
        static int getSystemResourceId(const std::string& resourceName,
                                       const std::string& resourceType);
    };

    struct Event {
        static const std::shared_ptr<engine::JavaClass>& Class();
        static Object getEventBuilder();
        static void postEvent(const std::string& name, const std::string& type,
                              const std::string& message);
    };

    struct AppConfig {
        static const std::shared_ptr<engine::JavaClass>& Class();
        static std::string getAppConfigString();
        static Object getAppConfig();
        static void initialSave(const Object& sdkParams);
        static void updateParams(const Object& sdkParams);
        static void reflectFromAppConfig();
        static std::string getGameConfig();
        static std::string getLeaderboradID(const std::string& leaderboard);
        static std::string getLeaderboradTitle(const std::string& leaderboard);
    };

    struct Util {
        static const std::shared_ptr<engine::JavaClass>& Class();
        static bool hasPermissionGranted(const std::string& permission);
        // The unit is milliseconds: five seconds is 5000.
        static void setReuqestTimeout(int timeOutInMillis);
        static bool isApiInited();
        static bool isOnline();
        static std::string getUserId();
        static std::string getCurrentDate();
        static std::string getCurrentTime();
        static std::string getAppVersion();
        static std::string getSessionID();
        static int getLifeTimeSessionNumber();
        // long long holds 64 bits on 32-bit Android as well, where long has only 32. Storing the
        // result in an int may narrow it.
        static long long getLifeTimeDay();
    };

    struct Acquisition {
        static const std::shared_ptr<engine::JavaClass>& Class();
        static Map getInstallData();
    };

    struct ExitAds {
        static const std::shared_ptr<engine::JavaClass>& Class();
        // The answer describes the moment of the call and showExitAd reports nothing back, so ask
        // immediately before showing. CrossPromotion and Offerwall pair their calls the same way.
        static bool isExitAdReady();
        static void showExitAd();
    };

    struct CrossPromotion {
        static const std::shared_ptr<engine::JavaClass>& Class();
        static bool isCPReady();
        static void showCP();
    };

    struct Offerwall {
        static const std::shared_ptr<engine::JavaClass>& Class();
        static void showOfferwall(const P<FyberObserver>& observer);
        static bool isOfferAvailable();
    };

    struct RewardMerchandise {
        // The two flags are adjacent bools, so swapping them compiles without a warning.
        static void init(const Object& activity, const std::string& gameID, bool debug,
                         bool liveUrl);
        static void submitWinnerDetails(const P<CheckWinnerDetailsSubmitted>& observer);
        static void checkIsUserWinner(const P<CheckIfWinnerObserver>& observer);
        // Each call makes its class handle anew, so keep the result rather than polling every
        // frame.
        static bool isCampaignsAvailable();
        static std::string getCampaignsResponse();
        static void isUserWinner(const std::string& gameId, const P<IsWinnerObserver>& observer);
        static void checkIfUserIsLevelBaseWinner(const std::string& campaignID,
                                                 const std::string& giftId,
                                                 const std::string& level,
                                                 const P<LevelBaseWinnerObserver>& observer);
        static void getLeaderboardRewards(const std::string& campaignId,
                                          const P<LeaderboardRewardsObserver>& observer);
        static void getLevelBaseRewards(const std::string& campaignId,
                                        const P<LevelBaseRewardsObserver>& observer);
        // Five strings in a row can be swapped unnoticed; check the order at each call. The
        // observer type is the one submitWinnerDetails takes.
        static void submitWinnerRewardsDetails(const std::string& campaignId,
                                               const std::string& type_game,
                                               const std::string& username,
                                               const std::string& email, const std::string& mobile,
                                               const P<CheckWinnerDetailsSubmitted>& observer);
        // The score is text, so 1500 goes in as "1500", second after the game name.
        static void submitScore(const std::string& gameName, const std::string& score,
                                const std::string& deviceID, const std::string& userID,
                                const P<ScorePostObserver>& observer);
        static void getUpcomingCampaigns(const P<UpcomingCampaignsObserver>& observer);
    };

    struct FirebaseKSDK {
        static std::string getFCMTokenId();
    };

    struct Push {
        static void getGCMId(const std::string& googleAppId, const P<GCMIdObserver>& observer);
    };

    /// Queued versions; `priority` is a KestovaConstants::Priority value.
    struct Persist {
        // No function in Persist takes an observer, so the outcome is not reported to the caller.
        // The priority is a plain int, and a log level constant would be accepted just as readily.
        static void updateUserDetails(int priority);
        static void updateAppAttributes(int priority);
        static void deleteAppAttributes(int priority);
        static void terminate(int priority);
        // Inside Persist, the plain names Event and Notification mean these nested structs, not
        // KESTOVASDK::Event and KESTOVASDK::Notification; qualify the outer ones when they are
        // needed.
        struct Event {
            static void persistevent(const Object& eventData, int priority);
        };
        struct Notification {
            static void pushNotification(const Object& jsonpushData, int priority);
            static void enable(int priority);
            static void disable(int priority);
            static void subscribeToTopic(const std::string& topic, int priority);
            static void unSubscribeToTopic(const std::string& topic, int priority);
        };
    };
};

}  // namespace game::kestova
