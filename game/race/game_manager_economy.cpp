// The race manager's economy: coins, the fuel tank and its warning, distance milestones,
// trick awards and the in-race upgrade offers.

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/race/pause.h"
#include "game/services/kad.h"
#include "game/vehicle/car_input.h"
#include "game/vehicle/upgrade_loader.h"

namespace game {

using namespace engine;

// --- coins ------------------------------------------------------------------------------------

void GameManager::AddCoin(int value) {
    coinsCollection += value;
    const std::vector<Clip>* voices = nullptr;
    bool firstAlways = false;  // character 0's Hindi line is always clip 1
    switch (selectedCharacterIndex) {
        case 0:
            voices = &gumbolvoice;
            firstAlways = true;
            break;
        case 1:
            voices = &lunetteVoice;
            break;
        case 2:
            voices = &dorrinVoice;
            break;
        default:
            break;
    }
    if (voices && gumbolSound) {
        Clip line;
        // Clip 0 is the line used when Hindi is off, and the clips from 1 on are the Hindi ones. A
        // list with no fitting clip leaves line empty, and the source then keeps the clip it had.
        if (ActiveHindiDialouge) {
            if (firstAlways) {
                if (voices->size() > 1) line = (*voices)[1];
            } else if (voices->size() > 1) {
                line = (*voices)[static_cast<size_t>(
                    Random::Range(1, static_cast<int>(voices->size())))];
            }
        } else if (!voices->empty()) {
            line = (*voices)[0];
        }
        if (line) gumbolSound->clip = line;
        // A line still playing is not cut off, and number, which SetGumbolVoice turns, lets the
        // voice speak only at 0.
        if (!gumbolSound->isPlaying() && number == 0) gumbolSound->Play();
    }
    if (coinSound) coinSound->Play();
    // The sum saturates, so a very large balance stays at the limit instead of wrapping to a
    // negative one.
    Coins = engine::Mathf::AddSaturated(Coins, value);
    if (CoinTXT) CoinTXT->SetText(std::to_string(Coins));
}

// Changes the balance alone: no sound, no label, no checkpoint tally and no saving, which are left
// to the caller.
void GameManager::AddToTotalCoins(int amount) {
    Coins = engine::Mathf::AddSaturated(Coins, amount);
}

void GameManager::SaveCoinsToDisk() { Keys::Coins.Set(Coins); }

void GameManager::SetGumbolVoice() {
    const std::vector<Clip>* voices = nullptr;
    switch (selectedCharacterIndex) {
        case 0:
            voices = &gumbolvoice;
            break;
        case 1:
            voices = &lunetteVoice;
            break;
        case 2:
            voices = &dorrinVoice;
            break;
        default:
            return;
    }
    // Cycles through 0 to the list's size inclusive: with three clips it runs 0, 1, 2, 3 and back
    // to 0, so AddCoin's voice is open on one turn in four.
    number = number < static_cast<int>(voices->size()) ? number + 1 : 0;
}

// --- fuel -------------------------------------------------------------------------------------

Routine GameManager::FuelDecrease() {
    for (;;) {
        if (isDead) co_return;
        // FuelTime is read on each pass, so an upgrade takes effect from the next wait. With the
        // default 0.27 s and 0.1 per step, a full tank of 100 lasts about 1000 steps, or 270 s.
        co_await WaitSeconds(FuelTime);
        TotalFuel -= FuelVal;
        if (TotalFuel >= 0 && fuelNeedle) {
            Vec3 e = fuelNeedle->transform().localEulerAngles();
            // At 25 the angle is 25 * 180 / -100 + 180 = 135. Below zero the needle is no longer
            // moved.
            e.z = TotalFuel * 180.f / -100.f + 180.f;  // 180 when empty, 0 when full
            fuelNeedle->transform().SetLocalEulerAngles(e);
        }
        // The loop goes on after the tank is empty, so fuelFinished keeps DeadFuel from being
        // started again on each step. FuelCanCollected clears it, and the tank can then run dry
        // once more.
        if (TotalFuel <= 0 && !fuelFinished) {
            fuelReviveDone = false;
            fuelFinished = true;
            StopFuelAlarm();  // fuelFinishing stays: the next frame's FuelReset needs it
            fuelEmpty = StartRoutine(DeadFuel());
            if (CarInput* in = CarInput::instance) {
                in->ReleaseAccelerate();
                in->ReleaseGasBrake();
            }
            ++negativeStar;
        }
    }
}

// Can be called repeatedly while fuel is low: the sound and the sign are started only when the
// alarm is not yet playing. Without an alarm source the sign does not appear either.
void GameManager::FuelCheckUp() {
    fuelFinishing = true;
    if (fuelAlarm && !fuelAlarm->isPlaying()) {
        fuelAlarm->SetLoop(true);
        fuelAlarm->Play();
        if (lowFuel) {
            lowFuel->SetActive(true);
            if (auto* a = lowFuel->GetComponent<Animator>()) a->SetEnabled(true);
        }
    }
}

void GameManager::FuelReset() {
    fuelReviveDone = true;
    // This saved count is what the race events report as FuelsCollected, so every call raises that
    // figure by one.
    Keys::FuelRevive.Add(1);
    TurnOffLowFuelWarning();
}

void GameManager::TurnOffLowFuelWarning() {
    fuelFinishing = false;
    StopFuelAlarm();
}

void GameManager::StopFuelAlarm() {
    if (fuelAlarm) {
        fuelAlarm->SetLoop(false);
        fuelAlarm->Stop();
    }
    if (lowFuel) {
        lowFuel->SetActive(false);
        if (auto* a = lowFuel->GetComponent<Animator>()) a->SetEnabled(false);
    }
}

void GameManager::AddFuel(int value) {
    if (fuelSound) fuelSound->Play();
    // Sets the level and does not add to it: a tank at 40 given 100 holds 100, not 140.
    TotalFuel = static_cast<float>(value);
}

// --- distance milestones ----------------------------------------------------------------------

void GameManager::CoinDistance(float value) {
    if (isDead) return;
    // One milestone is handled per call; a distance that jumps past two leaves the second to the
    // next call. At the first, 200 m, currentlevel 1 is saved, miles becomes 400, and the field
    // then moves on to 2 while the saved key stays at 1.
    if (value >= miles) {
        const float m = miles;
        currentlevel = static_cast<int>(std::floor(miles / 200.f));
        Keys::CurrentLevel.Set(currentlevel);
        miles += 200;
        milesTargets += 200;
        // With the initial upgradePoint of 4 the first offer is tried at 800 m. If it could not be
        // loaded, KSDKLoaded stays false and the next milestone tries again.
        if (currentlevel >= upgradePoint && !KSDKLoaded) LoadKSDKAD();
        const int L = Keys::SelectedLevel.Get();
        if (Keys::FirstTimePlayed(L).Get() != 0) {
            if (m > milesBest) {
                Keys::MilesBest(L).Set(static_cast<int>(m));
                milesBest = m;
            }
        } else if (m == milesBest) {
            Keys::MilesBest(L).Set(static_cast<int>(m));
            milesBest = m;
            Keys::FirstTimePlayed(L).Set(1);
        }
        ++currentlevel;
        return;
    }
    // Counts down to the best distance first and to the next milestone after it: at 250 m with a
    // best of 600 it shows 350 m, and with a best of 200 and miles at 400 it shows 150 m.
    const float left = value < milesBest ? milesBest - value : miles - value;
    targetV = static_cast<int>(std::nearbyint(left));  // halves go to the even integer
    if (LastRecord) LastRecord->SetText(std::to_string(targetV) + " m");
}

// --- in-race upgrade offers ---------------------------------------------------------------------

void GameManager::LoadKSDKAD() {
    const int car = Keys::SelectedCar.Get();
    engineUpgradeID = Keys::Engine(car).Get();
    speedUpgradeID = Keys::Speed(car).Get();
    if (!carUpgradeLoader) return;
    const int engineLen = static_cast<int>(carUpgradeLoader->engineUpgrade.size());
    const int speedLen = static_cast<int>(carUpgradeLoader->speedUpgrade.size());
    // The last valid index is the size less one, so a table of five offers an upgrade while the
    // index is below 4. One upgradable part is enough.
    if ((engineUpgradeID < engineLen - 1 || speedUpgradeID < speedLen - 1) && KAD::VideoAvailable())
        KSDKLoaded = true;
}

void GameManager::UpgardeTime() { Time::timeScale = KAD::VideoAvailable() ? 0.f : 1.f; }

void GameManager::CarEngineUpgrade() {
    if (Pause* p = Pause::Find()) p->Resume();
    KSDKLoaded = false;
    // Moves the next offer four milestones, 800 m, further on.
    upgradePoint += 4;
    ++engineUpgradeID;
    if (carUpgradeLoader) carUpgradeLoader->LiveCarEngineUpgrade(engineUpgradeID);
}

void GameManager::CarSpeedUpgrade() {
    if (Pause* p = Pause::Find()) p->Resume();
    KSDKLoaded = false;
    upgradePoint += 4;
    ++speedUpgradeID;
    if (carUpgradeLoader) carUpgradeLoader->LiveCarSpeedUpgrade(speedUpgradeID);
}

void GameManager::CarComboUpgrade() {
    if (Pause* p = Pause::Find()) p->Resume();
    KSDKLoaded = false;
    upgradePoint += 4;
    CarEngineUpgrade();
    CarSpeedUpgrade();
}

void GameManager::UpgradeFuelTime() {
    const int car = Keys::SelectedCar.Get();
    const int k = Keys::Fuel(car).Get();
    if (!carUpgradeLoader) return;
    const auto& table = carUpgradeLoader->fuelUpgrade;
    // The next level must exist and 400 coins must be there before anything changes: with five
    // entries, level 3 can still go to 4, and level 4 is refused.
    if (k + 1 >= static_cast<int>(table.size()) || Coins < 400) return;
    Coins -= 400;
    // Saved at once, next to the new fuel level, so the stored balance matches the purchase.
    SaveCoinsToDisk();
    Keys::Fuel(car).Set(k + 1);
    FuelTime = table[static_cast<size_t>(k + 1)];
    Keys::FuelUpgradeTutorial.Set(1);
    if (fuelUpgradeUI[0]) {
        if (Transform* above = fuelUpgradeUI[0]->transform().parent())
            if (auto* a = above->gameObject().GetComponent<Animator>()) a->SetEnabled(false);
        fuelUpgradeUI[0]->SetActive(false);
    }
    if (fuelUpgradeUI[1]) fuelUpgradeUI[1]->SetActive(true);
}

// --- trick awards -------------------------------------------------------------------------------

void GameManager::AwardIfNotOut(int coins, const std::string& txt, float delay) {
    StartRoutine(AwardIfNotOutCall(coins, txt, delay));
}

// The text is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first wait.
Routine GameManager::AwardIfNotOutCall(int coins, std::string txt, float delay) {
    co_await WaitSeconds(0.5f);
    co_await WaitSeconds(delay);
    // Checked after the waits, not before: with a delay of 1 the award is decided 1.5 s after the
    // trick, so a crash or an empty tank in between cancels it.
    if (isDead || fuelFinished) co_return;  // the bonus is lost
    tricksCollection += coins;
    AwardAdd(coins, txt);
}

void GameManager::AwardAdd(int coins, const std::string& txt) {
    if (coins <= 0) return;
    Log::Debug("AWARD GIVEN ");
    // AddCoin raises coinsCollection as well, so an award from a trick counts in both checkpoint
    // tallies.
    AddCoin(coins);
    if (awardAnimator) awardAnimator->SetBool("Award", true);
    if (awardedText) awardedText->SetText("+" + std::to_string(coins));
    if (awardedMsg) awardedMsg->SetPhrase(txt);
    StartRoutine(Awardfalse());
}

// Drops the flag one second after AwardAdd raised it, so the animator can be triggered again by a
// later award.
Routine GameManager::Awardfalse() {
    co_await WaitSeconds(1.f);
    if (awardAnimator) awardAnimator->SetBool("Award", false);
    co_await WaitSeconds(1.f);
}

}  // namespace game
