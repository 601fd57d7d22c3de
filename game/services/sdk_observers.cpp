/*
 * Gives each SDK callback interface a table from Java method name to a function that builds its
 * log line. A callback arrives at LoggingObserver::Invoke, which looks the name up, runs the
 * function on the arguments and logs the text unless it is empty. The constructors below differ
 * only in module, interface name, constructor line and table, and the small helpers at the top
 * build the common entries. RewardMerchandiseObserver is the one whose entry also acts, by calling
 * KSDK. The arguments are read by position, so an index must match the order in which the Java
 * method passes them.
 */
#include "game/services/sdk_observers.h"

#include "engine/core/log.h"
#include "game/services/kestova_settings.h"
#include "game/services/ksdk.h"

namespace game::kestova {

using engine::JavaArgs;
using engine::JavaValue;
using Lines = std::map<std::string, LoggingObserver::Line>;

namespace {
// Argument `i` as "True" or "False". A missing argument reads as false, so a call with too few
// arguments logs "False" instead of reading past the end.
std::string B(const JavaArgs& a, size_t i) { return SdkProxy::Text(i < a.size() && a[i].AsBool()); }
// Argument `i` as text, or "" when the call brought fewer: with one argument, S(a, 1) is "".
std::string S(const JavaArgs& a, size_t i) { return i < a.size() ? a[i].AsString() : ""; }
/// A callback that writes a fixed line.
LoggingObserver::Line Fixed(std::string text) {
    // The closure owns its text, so it stays valid after this function returns and gives the same
    // line at each call.
    return [text = std::move(text)](const JavaArgs&) { return text; };
}
/// A callback that writes nothing.
LoggingObserver::Line Silent() {
    // The empty string is what Invoke leaves out of the log, so a silent entry looks there just
    // like a method that isn't in the table.
    return [](const JavaArgs&) { return std::string(); };
}
/// name + " success:" + s + " message:" + m, the shape most SDK answers log.
LoggingObserver::Line SuccessMessage(std::string prefix) {
    // For the prefix "onAppUpdated", the arguments true and "ok" give "onAppUpdated success:True
    // message:ok"; no arguments give "onAppUpdated success:False message:".
    return [prefix = std::move(prefix)](const JavaArgs& a) {
        return prefix + " success:" + B(a, 0) + " message:" + S(a, 1);
    };
}
/// The rewards module's observers: onSuccess / onFailure with a message.
Lines SuccessFailure(const std::string& name) {
    // Both closures hold their own copy of `name`, since the reference may not outlive the
    // constructor call that passed it.
    return {{"onSuccess", [name](const JavaArgs& a) { return name + " onSuccess " + S(a, 0); }},
            {"onFailure", [name](const JavaArgs& a) { return name + " onFailure " + S(a, 0); }}};
}
}  // namespace

// The base is built first: it qualifies the interface name for the module and writes the
// constructor line. The table is moved in afterwards.
LoggingObserver::LoggingObserver(JavaModule module, const std::string& interfaceName,
                                 const std::string& constructorLog,
                                 std::map<std::string, Line> lines)
    : SdkProxy(module, interfaceName, constructorLog), lines_(std::move(lines)) {}

JavaValue LoggingObserver::Invoke(const std::string& method, const JavaArgs& args) {
    // The match is exact, case included, so a key has to be spelled just as the Java interface
    // spells its method. A name without an entry is ignored, with no log line.
    auto it = lines_.find(method);
    if (it == lines_.end()) return {};
    // The entry runs before its text is tested, because one with an empty line may still have work
    // to do, as in RewardMerchandiseObserver.
    const std::string line = it->second(args);
    if (!line.empty()) engine::Log::Debug(line);
    // Both paths return an empty JavaValue, so a callback handled here never hands a result back
    // to Java.
    return {};
}

// All entries are fixed texts, so the arguments are ignored: onErrorReceived logs that an error
// came, but not which one.
SeventyNineCallback::SeventyNineCallback()
    : LoggingObserver(JavaModule::Sdk, "SeventyNineCallback", "SeventyNineCallback constructor",
                      {{"onAdStarted", Fixed("onAdStarted")},
                       {"onVideoView25", Fixed("onVideoView25 ")},
                       {"onVideoView50", Fixed("onVideoView50")},
                       {"onVideoView75", Fixed("oonVideoView75")},
                       {"onAdFinished", Fixed("onAdFinished")},
                       {"onClosed", Fixed("onClosed")},
                       {"onAdClicked", Fixed("onAdClicked")},
                       {"onSkipEnabled", Fixed("onSkipEnabled")},
                       {"onErrorReceived", Fixed("onErrorReceived")}}) {}

// The download callbacks log argument 0 as text, while onVideoClosed reads it as a boolean: true
// gives "onVideoClosed :True". onVideoGratified is logged like the rest and grants nothing here.
KestovaPokktCallBacks::KestovaPokktCallBacks()
    : LoggingObserver(
          JavaModule::Sdk, "KestovaPokktCallBacks", "KestovaPokktCallBacks constructor",
          {{"onDownloadCompleted",
            [](const JavaArgs& a) { return "onDownloadCompleted :" + S(a, 0); }},
           {"onDownloadFailed", [](const JavaArgs& a) { return "onDownloadFailed :" + S(a, 0); }},
           {"onVideoClosed", [](const JavaArgs& a) { return "onVideoClosed :" + B(a, 0); }},
           {"onVideoCompleted", Fixed("onVideoCompleted")},
           {"onVideoDisplayed", Fixed("onVideoDisplayed")},
           {"onVideoGratified", Fixed("onVideoGratified")},
           {"onVideoSkipped", Fixed("onVideoSkipped :")}}) {}

// The Java interface is RewardMerchandiseCallback, unlike the class name that the constructor line
// shows. A failure is silent and isn't passed to KSDK from here.
RewardMerchandiseObserver::RewardMerchandiseObserver()
    : LoggingObserver(JavaModule::Sdk, "RewardMerchandiseCallback",
                      "RewardMerchandiseObserver constructor",
                      {{"onSuccess",
                        [](const JavaArgs&) {
                            // Runs inside Invoke, so on whatever thread delivered the callback.
                            // The Java arguments are not forwarded: KSDK gets true and three empty
                            // strings. The empty return value keeps the log quiet.
                            KSDK::onRewardMerchandise(true, "", "", "");
                            return std::string();
                        }},
                       {"onFailure", Silent()}}) {}

// Both answers are silent, so the constructor line is the only trace this observer leaves. Its
// interface is looked up in the Sdk module although the interface name begins with "Rewards".
CheckApiObserver::CheckApiObserver()
    : LoggingObserver(JavaModule::Sdk, "RewardsCheckApiObserver",
                      "RewardsCheckApiObserver constructor",
                      {{"onSuccess", Silent()}, {"onFailure", Silent()}}) {}

// Only the outcome is logged; a message passed with either answer is dropped, unlike in the
// observers built with SuccessFailure.
CheckIfWinnerObserver::CheckIfWinnerObserver()
    : LoggingObserver(JavaModule::Rewards, "CheckIfWinnerObserver",
                      "CheckIfWinnerObserver constructor",
                      {{"onSuccess", Fixed("CheckIfWinnerObserver onSuccess")},
                       {"onFailure", Fixed("CheckIfWinnerObserver onFailure")}}) {}

CheckWinnerDetailsSubmitted::CheckWinnerDetailsSubmitted()
    : LoggingObserver(JavaModule::Rewards, "CheckWinnerDetailsSubmitted",
                      "CheckWinnerDetailsSubmitted constructor",
                      {{"onWinnerDetailsSubmitted", [](const JavaArgs& a) {
                            // With true the line is "CheckWinnerDetailsSubmitted
                            // onWinnerDetailsSubmitted True"; a call without arguments ends in
                            // "False".
                            return "CheckWinnerDetailsSubmitted onWinnerDetailsSubmitted " +
                                   B(a, 0);
                        }}}) {}

// The name given to SuccessFailure serves as the log prefix: onFailure with "timeout" writes
// "IsWinnerObserver onFailure timeout".
IsWinnerObserver::IsWinnerObserver()
    : LoggingObserver(JavaModule::Rewards, "IsWinnerObserver", "IsWinnerObserver constructor",
                      SuccessFailure("IsWinnerObserver")) {}

// The class name appears three times for three uses: the Java interface to implement, the
// constructor line and the prefix of the callback lines. Only the first affects which interface is
// bound.
LeaderboardRewardsObserver::LeaderboardRewardsObserver()
    : LoggingObserver(JavaModule::Rewards, "LeaderboardRewardsObserver",
                      "LeaderboardRewardsObserver constructor",
                      SuccessFailure("LeaderboardRewardsObserver")) {}

LevelBaseRewardsObserver::LevelBaseRewardsObserver()
    : LoggingObserver(JavaModule::Rewards, "LevelBaseRewardsObserver",
                      "LevelBaseRewardsObserver constructor",
                      SuccessFailure("LevelBaseRewardsObserver")) {}

LevelBaseWinnerObserver::LevelBaseWinnerObserver()
    : LoggingObserver(JavaModule::Rewards, "LevelBaseWinnerObserver",
                      "LevelBaseWinnerObserver constructor",
                      SuccessFailure("LevelBaseWinnerObserver")) {}

// Success leaves no line. The failure line carries no class name, only "onFailure " and the
// message, so it can't be told by its prefix from another observer's.
ScorePostObserver::ScorePostObserver()
    : LoggingObserver(JavaModule::Rewards, "ScorePostObserver", "ScorePostObserver constructor",
                      {{"onSuccess", Silent()},
                       {"onFailure", [](const JavaArgs& a) { return "onFailure " + S(a, 0); }}}) {}

UpcomingCampaignsObserver::UpcomingCampaignsObserver()
    : LoggingObserver(JavaModule::Rewards, "UpcomingCampaignsObserver",
                      "UpcomingCampaignsObserver constructor",
                      {{"onResponse", [](const JavaArgs& a) {
                            // There is a single answer and no success flag: argument 0 is logged
                            // whole, as text.
                            return "UpcomingCampaignsObserver onResponse " + S(a, 0);
                        }}}) {}

// Bound to the Java interface SubmitWinnerListener, while the constructor line shows the class
// name. The declared winner is neither logged nor stored.
SubmitWinnerObserver::SubmitWinnerObserver()
    : LoggingObserver(JavaModule::Sdk, "SubmitWinnerListener", "SubmitWinnerObserver constructor",
                      {{"onWinnerDeclared", Silent()}}) {}

// The received amount is only written out as text; no coins are credited here.
FyberObserver::FyberObserver()
    : LoggingObserver(
          JavaModule::Sdk, "FyberObserver", "FyberObserver constructor",
          {{"onFyberCoinsReceived",
            [](const JavaArgs& a) { return "Fyber Coins Received " + S(a, 0); }},
           {"onFyberError", [](const JavaArgs& a) { return "Fyber Error " + S(a, 0); }}}) {}

AppAttributeObserver::AppAttributeObserver()
    : LoggingObserver(JavaModule::Sdk, "AppAttributeObserver", "AppAttributeObserver",
                      {{"onAppAttributeFetched", [](const JavaArgs& a) {
                            // The second argument is labelled as an error, not a message, so
                            // SuccessMessage doesn't fit. True with an empty text gives
                            // "onAppAttributeFetched success:True error:".
                            return "onAppAttributeFetched success:" + B(a, 0) + " error:" + S(a, 1);
                        }}}) {}

UserProfileObserver::UserProfileObserver()
    : LoggingObserver(JavaModule::Sdk, "UserProfileObserver", "UserProfileObserver",
                      {{"onUserFetched", [](const JavaArgs& a) {
                            // Reads the same pair as AppAttributeObserver: argument 0 as the flag,
                            // argument 1 as the error text.
                            return "onUserFetched callback Called " + B(a, 0) + "error:" + S(a, 1);
                        }}}) {}

// From here to UploadPhoneContactsObserver the single callback takes a flag and a message, so
// SuccessMessage builds the entry with the method name as prefix.
UpdateUserProfileObserver::UpdateUserProfileObserver()
    : LoggingObserver(JavaModule::Sdk, "UpdateUserProfileObserver",
                      "UpdateUserProfileObserver constructor",
                      {{"onUserUpdated", SuccessMessage("onUserUpdated")}}) {}

UpdateAppObserver::UpdateAppObserver()
    : LoggingObserver(JavaModule::Sdk, "UpdateAppObserver", "UpdateAppObserver constructor",
                      {{"onAppUpdated", SuccessMessage("onAppUpdated")}}) {}

DeleteAppObserver::DeleteAppObserver()
    : LoggingObserver(JavaModule::Sdk, "DeleteAppObserver", "DeleteAppObserver constructor",
                      {{"onAppDeleted", SuccessMessage("onAppDeleted")}}) {}

TerminateObserver::TerminateObserver()
    : LoggingObserver(JavaModule::Sdk, "TerminateObserver", "TerminateObserver constructor",
                      {{"onTerminated", SuccessMessage("onTerminated")}}) {}

PostNotificationObserver::PostNotificationObserver()
    : LoggingObserver(JavaModule::Sdk, "PostNotificationObserver",
                      "PostNotificationObserver constructor",
                      {{"onNotificationPushed", SuccessMessage("onNotificationPushed")}}) {}

NotificationSubscribeObserver::NotificationSubscribeObserver()
    : LoggingObserver(JavaModule::Sdk, "NotificationSubscribeObserver",
                      "NotificationSubscribeObserver constructor",
                      {{"onTopicSubscribed", SuccessMessage("onTopicSubscribed")}}) {}

NotificationUnSubscribeObserver::NotificationUnSubscribeObserver()
    : LoggingObserver(JavaModule::Sdk, "NotificationUnSubscribeObserver",
                      "NotificationUnSubscribeObserver constructor",
                      {{"onTopicUnSubscribed", SuccessMessage("onTopicUnSubscribed")}}) {}

GetNotificaitonObserver::GetNotificaitonObserver()
    : LoggingObserver(JavaModule::Sdk, "GetNotificaitonObserver",
                      "GetNotificaitonObserver constructor",
                      {{"onNotificationFetched", SuccessMessage("onNotificationFetched")}}) {}

UploadPhoneContactsObserver::UploadPhoneContactsObserver()
    : LoggingObserver(JavaModule::Sdk, "UploadPhoneContactsObserver",
                      "UploadPhoneContactsObserver constructor",
                      {{"onPhoneContactsUploaded", SuccessMessage("onPhoneContactsUploaded")}}) {}

NotificationToggleListener::NotificationToggleListener()
    : LoggingObserver(JavaModule::Sdk, "NotificationToggleListener",
                      "NotificationToggleListener constructor",
                      {{"onNotificationToggle", [](const JavaArgs& a) {
                            // Here the message is argument 2, since the new state comes in
                            // between: true, false, "done" give "onNotificationToggle success:True
                            // isEnable False message:done".
                            return "onNotificationToggle success:" + B(a, 0) + " isEnable " +
                                   B(a, 1) + " message:" + S(a, 2);
                        }}}) {}

UserLeaderBoardObserver::UserLeaderBoardObserver()
    : LoggingObserver(
          JavaModule::Sdk, "UserLeaderBoardObserver", "UserLeaderBoardObserver constructor",
          {{"onUserLeaderBoardFetched", [](const JavaArgs& a) {
                // Same shape as SuccessMessage, but the line starts with the class name instead of
                // the callback's.
                return "UserLeaderBoardObserver success:" + B(a, 0) + " message:" + S(a, 1);
            }}}) {}

NearByObserver::NearByObserver()
    : LoggingObserver(JavaModule::Sdk, "NearByObserver", "NearByObserver constructor",
                      {{"onNearByFetched", [](const JavaArgs& a) {
                            // As for UserLeaderBoardObserver, the class name leads the line, so a
                            // log search for "onNearByFetched" finds nothing.
                            return "NearByObserver success:" + B(a, 0) + " message:" + S(a, 1);
                        }}}) {}

GoogleTokenValidObserver::GoogleTokenValidObserver()
    : LoggingObserver(JavaModule::Sdk, "GoogleTokenValidObserver",
                      "GoogleTokenValidObserver constructor",
                      {{"onTokenVerified", [](const JavaArgs& a) {
                            // Only the result of the token check is logged: argument 0 as the flag
                            // and argument 1 as the error text.
                            return "onTokenVerified Success:" + B(a, 0) + "Error:" + S(a, 1);
                        }}}) {}

IncrementObserver::IncrementObserver()
    : LoggingObserver(JavaModule::Sdk, "IncrementObserver", "IncrementObserver constructor",
                      {{"onIncremented", [](const JavaArgs& a) {
                            // The response is argument 2; argument 1 is left out of the line. A
                            // call with only two arguments logs an empty response.
                            return "onIncremented success:" + B(a, 0) + " response:" + S(a, 2);
                        }}}) {}

UnlockObserver::UnlockObserver()
    : LoggingObserver(JavaModule::Sdk, "UnlockObserver", "UnlockObserver constructor",
                      {{"onUnlocked", [](const JavaArgs& a) {
                            // Same argument layout as IncrementObserver: flag at 0, response at 2.
                            return "onUnlocked success:" + B(a, 0) + " response:" + S(a, 2);
                        }}}) {}

// The registration id is the device's push credential: the log says only whether one came.
GCMIdObserver::GCMIdObserver()
    : LoggingObserver(JavaModule::Sdk, "GCMUtil$GCMIdObserver", "GCMIdObserver constructor",
                      {{"onGCMIdObtained", [](const JavaArgs& a) {
                            // An id of 152 characters is logged as "Id:(152 chars)" and an empty
                            // or missing one as "Id:", so the length still shows whether a whole
                            // id arrived.
                            const std::string id = S(a, 1);
                            return "GCMListener success:" + B(a, 0) + " Id:" +
                                   (id.empty() ? "" : "(" + std::to_string(id.size()) + " chars)");
                        }}}) {}

// Messages are only logged; one from a sender other than the game's own is said so.
GCMListener::GCMListener()
    : LoggingObserver(JavaModule::Sdk, "GCMListener", "GCMListener constructor",
                      {{"onNotificationRecieved", [](const JavaArgs& a) {
                            const std::string sender = S(a, 1);
                            std::string line =
                                "GCMListener type:" + S(a, 0) + " senderId:" + sender;
                            // The suffix is the only difference between the two cases; the line is
                            // logged either way. A missing sender argument is compared as "".
                            if (sender != KestovaSettings::pushSenderId)
                                line += " (not the game's sender: ignored)";
                            return line;
                        }}}) {}

WebViewListener::WebViewListener()
    : LoggingObserver(JavaModule::Sdk, "WebViewListener", "WebViewListener",
                      {{"onWebViewClosed", [](const JavaArgs& a) {
                            // The points come as argument 2 and are logged as text; nothing here
                            // adds them to a balance.
                            return "onWebViewClosed Succces: " + B(a, 0) + "result:" + S(a, 1) +
                                   " UserTotalPoints" + S(a, 2);
                        }}}) {}

}  // namespace game::kestova
