/*
 * Starts the publisher's SDK once per run and forwards contest requests to it. OnStarted stores
 * the activity in the static context, and onApiInit later reads it back, so the store has to come
 * first. Most contest calls return nothing: each hands over a newly made observer that receives
 * the answer. The campaign queries and the permission check return theirs directly.
 */
#include "game/services/ksdk.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/services/init_api_observer.h"
#include "game/services/kestova_sdk.h"
#include "game/services/sdk_observers.h"

namespace game {

using namespace engine;
using kestova::KESTOVASDK;

// Reads instance but does not set it; OnStarted claims it.
void KSDK::OnCreated() {
    if (!instance) {
        DontDestroyOnLoad(&gameObject());
    } else if (instance != this) {
        // Destroy does not act at once, so this flag keeps OnStarted from replacing instance and
        // starting the SDK a second time.
        discarded_ = true;
        Destroy(&gameObject());  // a second copy from a re-loaded scene
    }
}

void KSDK::OnStarted() {
    if (discarded_) return;  // it goes at the end of the frame; the first one stays
    instance = this;
    // Must precede apiInit: its answer comes on another thread and uses context straight away.
    context = JavaRuntime::CurrentActivity();
    KESTOVASDK::Api::apiInit(std::make_shared<kestova::InitApiObserver>());
    // Passes RM_GAME_ID as it stands now, "-1" unless it was changed earlier; a later change does
    // not reach the module from here.
    if (isRewardOn) KESTOVASDK::RewardMerchandise::init(context, RM_GAME_ID, true, false);
}

void KSDK::OnAppPause(bool) {}

void KSDK::OnDestroyed() {
    // A discarded copy is destroyed too; the comparison keeps it from clearing the surviving
    // object's instance.
    if (instance == this) instance = nullptr;
}

void KSDK::onApiInit(bool success, const std::string& message) {
    Log::Debug("===== KSDK onApiInit " + kestova::SdkProxy::Text(success) + " " + message);
    KESTOVASDK::initializeKSDK(context);
}

// Makes the same SDK call as submitWinnerDetails, directly because a static method has no object
// to call it on. The dates and remaining time are ignored, and a failure does nothing.
void KSDK::onRewardMerchandise(bool success, const std::string&, const std::string&,
                               const std::string&) {
    if (success)
        KESTOVASDK::RewardMerchandise::submitWinnerDetails(
            std::make_shared<kestova::CheckWinnerDetailsSubmitted>());
}

void KSDK::onWinnerDeclared(bool) {}

void KSDK::checkIsUserWinner() {
    KESTOVASDK::RewardMerchandise::checkIsUserWinner(
        std::make_shared<kestova::CheckIfWinnerObserver>());
}

void KSDK::submitWinnerDetails() {
    KESTOVASDK::RewardMerchandise::submitWinnerDetails(
        std::make_shared<kestova::CheckWinnerDetailsSubmitted>());
}

bool KSDK::isCampaignsAvailable() { return KESTOVASDK::RewardMerchandise::isCampaignsAvailable(); }

std::string KSDK::getCampaignsResponse() {
    return KESTOVASDK::RewardMerchandise::getCampaignsResponse();
}

void KSDK::isUserWinner(const std::string& gameId) {
    KESTOVASDK::RewardMerchandise::isUserWinner(gameId,
                                                std::make_shared<kestova::IsWinnerObserver>());
}

void KSDK::checkIfUserIsLevelBaseWinner(const std::string& campaignID, const std::string& giftId,
                                        const std::string& level) {
    KESTOVASDK::RewardMerchandise::checkIfUserIsLevelBaseWinner(
        campaignID, giftId, level, std::make_shared<kestova::LevelBaseWinnerObserver>());
}

void KSDK::getLeaderboardRewards(const std::string& campaignId) {
    KESTOVASDK::RewardMerchandise::getLeaderboardRewards(
        campaignId, std::make_shared<kestova::LeaderboardRewardsObserver>());
}

void KSDK::getLevelBaseRewards(const std::string& campaignId) {
    KESTOVASDK::RewardMerchandise::getLevelBaseRewards(
        campaignId, std::make_shared<kestova::LevelBaseRewardsObserver>());
}

void KSDK::submitWinnerRewardsDetails(const std::string& campaignId, const std::string& type_game,
                                      const std::string& username, const std::string& email,
                                      const std::string& mobile) {
    // Shares its observer type with submitWinnerDetails, so the answers to both kinds of
    // submission are handled by the same class.
    KESTOVASDK::RewardMerchandise::submitWinnerRewardsDetails(
        campaignId, type_game, username, email, mobile,
        std::make_shared<kestova::CheckWinnerDetailsSubmitted>());
}

void KSDK::submitScore(const std::string& gameName, const std::string& score,
                       const std::string& deviceID, const std::string& userID) {
    KESTOVASDK::RewardMerchandise::submitScore(gameName, score, deviceID, userID,
                                               std::make_shared<kestova::ScorePostObserver>());
}

bool KSDK::hasPermissionGranted(const std::string& permission) {
    // Asks the SDK's Util part rather than the rewards module, so it does not depend on
    // isRewardOn.
    return KESTOVASDK::Util::hasPermissionGranted(permission);
}

void KSDK::TDLogEvent() {
    KESTOVASDK::Offerwall::showOfferwall(std::make_shared<kestova::FyberObserver>());
}

}  // namespace game
