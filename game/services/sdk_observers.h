/*
 * Declares a family of proxies that hold no logic of their own: each subclass is just a default
 * constructor that hands module, interface name, constructor line and callback table to
 * LoggingObserver. Dispatch is shared, so a new callback needs one more table entry in the
 * constructor and no new override.
 */
#pragma once
// The SDK's callback proxies whose callbacks are only logged (or, for a won contest,
// passed to KSDK). Each is made for its Java interface and logs its constructor line; each
// callback logs its line. The lines are the SDK integration's own and are kept as written,
// except that a push registration id is never written out.

#include <functional>
#include <map>

#include "game/services/sdk_proxy.h"

namespace game::kestova {

/// A proxy whose callbacks each write one line (an empty line: nothing).
class LoggingObserver : public SdkProxy {
  public:
    using Line = std::function<std::string(const engine::JavaArgs&)>;
    // `interfaceName` comes without its package, which SdkProxy adds according to `module`.
    // `lines` is keyed by the Java method name.
    LoggingObserver(JavaModule module, const std::string& interfaceName,
                    const std::string& constructorLog, std::map<std::string, Line> lines);

  protected:
    // Called with the Java method's name. Names outside the table are ignored, and the result is
    // an empty JavaValue in each case.
    engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) override;

  private:
    // Filled at construction and only read afterwards; the lookup uses find, so an unknown name
    // doesn't add an entry.
    std::map<std::string, Line> lines_;
};

class SeventyNineCallback : public LoggingObserver {
  public:
    SeventyNineCallback();
};
class KestovaPokktCallBacks : public LoggingObserver {
  public:
    KestovaPokktCallBacks();
};
// The exception in this family: its success callback calls KSDK::onRewardMerchandise instead of
// writing a line.
class RewardMerchandiseObserver : public LoggingObserver {
  public:
    RewardMerchandiseObserver();
};
// Implements the Java interface RewardsCheckApiObserver, so renaming this class wouldn't change
// the binding.
class CheckApiObserver : public LoggingObserver {
  public:
    CheckApiObserver();
};
// The first of the observers bound to the Rewards module; the module is chosen in each
// constructor, not by the class.
class CheckIfWinnerObserver : public LoggingObserver {
  public:
    CheckIfWinnerObserver();
};
class CheckWinnerDetailsSubmitted : public LoggingObserver {
  public:
    CheckWinnerDetailsSubmitted();
};
class IsWinnerObserver : public LoggingObserver {
  public:
    IsWinnerObserver();
};
class LeaderboardRewardsObserver : public LoggingObserver {
  public:
    LeaderboardRewardsObserver();
};
class LevelBaseRewardsObserver : public LoggingObserver {
  public:
    LevelBaseRewardsObserver();
};
class LevelBaseWinnerObserver : public LoggingObserver {
  public:
    LevelBaseWinnerObserver();
};
class ScorePostObserver : public LoggingObserver {
  public:
    ScorePostObserver();
};
class UpcomingCampaignsObserver : public LoggingObserver {
  public:
    UpcomingCampaignsObserver();
};
// Implements the Java interface SubmitWinnerListener.
class SubmitWinnerObserver : public LoggingObserver {
  public:
    SubmitWinnerObserver();
};
class FyberObserver : public LoggingObserver {
  public:
    FyberObserver();
};
class AppAttributeObserver : public LoggingObserver {
  public:
    AppAttributeObserver();
};
class UserProfileObserver : public LoggingObserver {
  public:
    UserProfileObserver();
};
class UpdateUserProfileObserver : public LoggingObserver {
  public:
    UpdateUserProfileObserver();
};
class UpdateAppObserver : public LoggingObserver {
  public:
    UpdateAppObserver();
};
class DeleteAppObserver : public LoggingObserver {
  public:
    DeleteAppObserver();
};
class TerminateObserver : public LoggingObserver {
  public:
    TerminateObserver();
};
class PostNotificationObserver : public LoggingObserver {
  public:
    PostNotificationObserver();
};
class NotificationSubscribeObserver : public LoggingObserver {
  public:
    NotificationSubscribeObserver();
};
class NotificationUnSubscribeObserver : public LoggingObserver {
  public:
    NotificationUnSubscribeObserver();
};
class GetNotificaitonObserver : public LoggingObserver {
  public:
    GetNotificaitonObserver();
};
class UploadPhoneContactsObserver : public LoggingObserver {
  public:
    UploadPhoneContactsObserver();
};
class NotificationToggleListener : public LoggingObserver {
  public:
    NotificationToggleListener();
};
class UserLeaderBoardObserver : public LoggingObserver {
  public:
    UserLeaderBoardObserver();
};
class NearByObserver : public LoggingObserver {
  public:
    NearByObserver();
};
class GoogleTokenValidObserver : public LoggingObserver {
  public:
    GoogleTokenValidObserver();
};
class IncrementObserver : public LoggingObserver {
  public:
    IncrementObserver();
};
class UnlockObserver : public LoggingObserver {
  public:
    UnlockObserver();
};
// The Java interface is nested, hence its binary name with a dollar sign: GCMUtil$GCMIdObserver.
class GCMIdObserver : public LoggingObserver {
  public:
    GCMIdObserver();
};
// Compares the sender with KestovaSettings::pushSenderId at each message, so a changed setting
// counts from the next one.
class GCMListener : public LoggingObserver {
  public:
    GCMListener();
};
class WebViewListener : public LoggingObserver {
  public:
    WebViewListener();
};

}  // namespace game::kestova
