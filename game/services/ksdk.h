#pragma once
// The publisher SDK's starter, on a start-up object that survives scene loads. When it
// starts it takes the activity, starts the SDK's API (whose answer, on the Java side's
// thread, initialises the SDK whatever it says) and, when the contest module is switched on
// for this object, the rewards module. It is also the game-side front of the contest
// calls.

#include <string>

#include "engine/core/component.h"
#include "engine/core/reset.h"
#include "engine/platform/java_bridge.h"

namespace game {

/// The run-long statics of KSDK.
struct KSDKStatics {
    engine::JavaObjectPtr context;  ///< the current Android activity, taken at start
    std::string levelToLoad;
    std::string RM_GAME_ID = "-1";
    bool draw = false;
    int callCount = 0;
};

class KSDK : public engine::Component {
  public:
    /// The bridge's log tag (no code reads it).
    static constexpr const char* TAG = "KSDK";
    static inline engine::Ref<KSDK> instance;
    /// What this class keeps for the whole run, in one place: engine::ResetAll puts it back
    /// with one assignment. The names below are the ones callers use.
    using Statics = KSDKStatics;
    static inline Statics statics;
    static inline engine::JavaObjectPtr& context = statics.context;
    static inline std::string& levelToLoad = statics.levelToLoad;
    static inline std::string& RM_GAME_ID = statics.RM_GAME_ID;
    static inline bool& draw = statics.draw;
    static inline int& callCount = statics.callCount;

    /// Whether the contest module is started (set on the scene object).
    bool isRewardOn = false;

    // --- the contest module's front: each makes the matching proxy and calls the SDK ---
    void checkIsUserWinner();
    void submitWinnerDetails();
    bool isCampaignsAvailable();
    std::string getCampaignsResponse();
    void isUserWinner(const std::string& gameId);
    void checkIfUserIsLevelBaseWinner(const std::string& campaignID, const std::string& giftId,
                                      const std::string& level);
    void getLeaderboardRewards(const std::string& campaignId);
    void getLevelBaseRewards(const std::string& campaignId);
    void submitWinnerRewardsDetails(const std::string& campaignId, const std::string& type_game,
                                    const std::string& username, const std::string& email,
                                    const std::string& mobile);
    void submitScore(const std::string& gameName, const std::string& score,
                     const std::string& deviceID, const std::string& userID);
    bool hasPermissionGranted(const std::string& permission);
    /// Opens the offer wall.
    void TDLogEvent();

    // --- answers from the Java side (any thread; they touch no scene object) ---
    /// The API start's answer: logged, then the SDK is initialised whatever it says.
    static void onApiInit(bool success, const std::string& message);
    /// A won contest: the winner's details are submitted.
    static void onRewardMerchandise(bool success, const std::string& startDate,
                                    const std::string& endDate, const std::string& remainingTime);
    static void onWinnerDeclared(bool isWinnerDeclared);

    void OnCreated() override;
    void OnStarted() override;
    void OnAppPause(bool paused) override;
    void OnDestroyed() override;

  private:
    bool discarded_ = false;
};

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const engine::ResetHook kResetKSDK{"KSDK", [] { KSDK::statics = {}; }};

}  // namespace game
