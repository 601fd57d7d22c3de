#pragma once
// The publisher SDK's starter, on a start-up object that survives scene loads. When it
// starts it takes the activity, starts the SDK's API (whose answer, on the Java side's
// thread, initialises the SDK whatever it says) and, when the contest module is switched on
// for this object, the rewards module. It is also the game-side front of the contest
// calls.

#include <string>

#include "engine/core/component.h"
#include "engine/platform/java_bridge.h"

namespace game {

class KSDK : public engine::Component {
  public:
    /// The bridge's log tag (no code reads it).
    static constexpr const char* TAG = "KSDK";
    /// The current Android activity, taken when the starter starts.
    static inline engine::JavaObjectPtr context;
    static inline std::string levelToLoad;
    static inline engine::Ref<KSDK> instance;
    static inline std::string RM_GAME_ID = "-1";
    static inline bool draw = false;
    static inline int callCount = 0;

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

}  // namespace game
