#include "game/services/car_upgrade_offer.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/race/game_manager.h"
#include "game/services/kad.h"

namespace game {

using namespace engine;

void CarUpgradeOffer::OnFrame() {
    GameManager* gm = GameManager::instance;
    const bool due = gm && gm->KSDKLoaded && gm->gameStarted && !gm->isDead && !gm->fuelFinished &&
                     !gm->levelCompleted;
    if (!offer) return;
    if (due != offer->activeSelf()) {
        offer->SetActive(due);
        shownFor_ = 0;
    }
    if (!due || waiting_) return;
    shownFor_ += Time::deltaTime;
    if (shownFor_ >= showSeconds) gm->OfferUpgradeAgain();  // offered again at a later checkpoint
}

void CarUpgradeOffer::Take(const std::string& reward) {
    GameManager* gm = GameManager::instance;
    if (!gm || !KAD::instance) return;
    gm->UpgardeTime();  // with a video ready the race waits (time scale 0) while it plays
    waiting_ = Time::timeScale == 0;
    KAD::instance->ShowVideoAd(reward);
}

void CarUpgradeOffer::OnAppFocus(bool focused) {
    if (focused && waiting_) StartRoutine(ResumeIfNotPaid());
}

Routine CarUpgradeOffer::ResumeIfNotPaid() {
    // The reward is paid half a second after the focus comes back; give it a little more.
    co_await WaitRealSeconds(1.f);
    waiting_ = false;
    GameManager* gm = GameManager::instance;
    if (gm && gm->KSDKLoaded && Time::timeScale == 0 && !gm->isDead && !gm->fuelFinished)
        Time::timeScale = 1;
}

}  // namespace game
