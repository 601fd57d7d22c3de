/*
 * Sells upgrade levels, stores wheel and paint choices and hands over to the race. LoadUpgrade
 * must run first: it settles `id` and the price tables, from which KindOf then gathers the keys,
 * prices and widgets of one kind. BuyLevel and ShowKind work on that bundle alone, so the four
 * kinds share one path. Levels, coins and looks are read from and written to the progress store,
 * while the tables and `id` live in the component.
 */
#include "game/progress/upgrade.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/animator.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/progress/character_select.h"
#include "game/progress/item_select.h"
#include "game/progress/menu_race_start.h"
#include "game/progress/stored_index.h"
#include "game/progress/upgrade_level_bar.h"
#include "game/vehicle/upgrade_loader_ui.h"

namespace game {

using namespace engine;

namespace {
enum { kEngine, kSuspension, kFuel, kSpeed };
}

void Upgrade::OnStarted() { LoadUpgrade(); }

// The bundle points at this component's own members and its keys are built from the current `id`,
// so it is made anew for each use and must not be kept across a change of car.
Upgrade::Kind Upgrade::KindOf(int which) {
    switch (which) {
        case kEngine:
            return {"Engine",      Keys::Engine(id), &enginePrice,
                    &TorqueSlider, &priceTorqueTXT,  Keys::EngineFullUpgrade(id)};
        case kSuspension:
            return {"Suspension",      Keys::Suspension(id), &suspensionPrice,
                    &SuspensionSlider, &priceSuspensionTXT,  Keys::SuspensionFullUpgrade(id)};
        case kFuel:
            return {"Fuel",      Keys::Fuel(id), &fuelPrice,
                    &FuelSlider, &priceFuelTXT,  Keys::FuelFullUpgrade(id)};
        default:
            return {"Speed",      Keys::Speed(id), &speedPrice,
                    &SpeedSlider, &priceSpeedTXT,  Keys::SpeedFullUpgrade(id)};
    }
}

int Upgrade::LevelOf(const Kind& k) const {
    const int level = k.level.Get();
    if (level < 0) {
        Log::Warning(Str("Upgrade: \"", k.level.name, "\" holds ", level, "; reading it as 0"));
        return 0;
    }
    return level;
}

// The label shows the price of the next level. With prices {100, 250}, level 1 shows 250 and level
// 2 or more shows kMaxText, which also keeps the index inside the table.
void Upgrade::ShowKind(const Kind& k, int level) {
    const int levels = static_cast<int>(k.prices->size());
    if (*k.bar) (*k.bar)->SetLevel(level, levels);
    if (*k.label)
        (*k.label)->SetText(level < levels ? std::to_string((*k.prices)[static_cast<size_t>(level)])
                                           : kMaxText);
}

void Upgrade::LoadUpgrade() {
    const int stored = Keys::SelectedCar.Get();
    // Without preview cars the stored choice is checked against the full hero car count instead.
    const size_t cars = CurrentItems.empty() ? kHeroCarCount : CurrentItems.size();
    id = StoredIndex(stored, cars, "Upgrade: \"SelectedCar\"");
    if (id < 0) id = 0;
    // The tables are filled before the loop below, since ShowKind takes both the price and the
    // number of levels from them.
    if (InTable(id, carPrices.size())) {
        const PriceTables& t = carPrices[static_cast<size_t>(id)];
        enginePrice = t.engine;
        suspensionPrice = t.suspension;
        fuelPrice = t.fuel;
        speedPrice = t.speed;
    }
    if (CoinsTXT) CoinsTXT->SetText(std::to_string(Keys::Coins.Get()));
    for (int which = kEngine; which <= kSpeed; ++which) {
        const Kind k = KindOf(which);
        ShowKind(k, LevelOf(k));
    }
    for (size_t i = 0; i < wheelGRP.size(); ++i)
        if (wheelGRP[i]) wheelGRP[i]->SetActive(static_cast<int>(i) == id);
    for (size_t i = 0; i < bodyColorGRP.size(); ++i)
        if (bodyColorGRP[i]) bodyColorGRP[i]->SetActive(static_cast<int>(i) == id);
}

// Sells one level. With prices {100, 250}, level 1 and 300 coins, it takes 250, leaves 50 and
// stores level 2; the next press finds the top and only sets the full flag.
void Upgrade::BuyLevel(const Kind& k) {
    const int level = LevelOf(k);
    const int levels = static_cast<int>(k.prices->size());
    if (level >= levels) {
        k.full.Set(1);
        return;
    }
    const int price = (*k.prices)[static_cast<size_t>(level)];
    const int coins = Keys::Coins.Get();
    // A balance equal to the price is enough and leaves 0.
    if (coins < price) {
        if (noSamosaAnim) noSamosaAnim->SetTrigger("Notification");
        Play(Caution);
        return;
    }
    Play(Buy);
    Keys::Coins.Set(coins - price);
    k.level.Set(level + 1);
    if (CoinsTXT) CoinsTXT->SetText(std::to_string(Keys::Coins.Get()));
    ShowKind(k, level + 1);
    // Both spending totals grow only after a completed purchase; Add saturates, so they cannot
    // wrap.
    Keys::TotalCoinSpent.Add(price);
    Keys::TotalCoinSpentforUpgrade.Add(price);
}

void Upgrade::EngineUpgrade() { BuyLevel(KindOf(kEngine)); }
void Upgrade::SuspensionUpgrade() { BuyLevel(KindOf(kSuspension)); }
void Upgrade::FuelUpgrade() { BuyLevel(KindOf(kFuel)); }
void Upgrade::SpeedUpgrade() { BuyLevel(KindOf(kSpeed)); }

void Upgrade::Play(const std::shared_ptr<AudioClip>& clip) {
    if (!audioSource || !clip) return;
    // The clip is set even while the source is disabled; only playing needs it active.
    audioSource->clip = clip;
    if (audioSource->isActiveAndEnabled()) audioSource->Play();
}

// --- starting the race ------------------------------------------------------------------

void Upgrade::StartGame() {
    mainMenuCtrl.LogChosenItems();
    Invoke("LoadGame", 0.75f, [this] { LoadGame(); });
}

// Clears the gifts and trials and writes the race flags before the load is asked for. The garage
// set on this screen is preferred, with the shared instance as the fallback.
void Upgrade::LoadGame() {
    if (CharacterSelect::instance) CharacterSelect::instance->RemoveGiftCharacter();
    ItemSelect* garage = carSelection ? carSelection.get() : ItemSelect::instance.get();
    if (garage) garage->RemoveGiftCar();
    Keys::ReviveGame.Set(0);
    Keys::GameStarted.Set(1);
    Keys::AllScoreTemp.Set(Keys::Coins.Get());
    EndThemeTrials();
    mainMenuCtrl.HideAllScreensInstant();
    LoadRaceFromMenu();
    gameObject().SetActive(false);
}

// --- driving help and looks -----------------------------------------------------------------

void Upgrade::SetControll() { StartRoutine(SetControllAtEndOfFrame()); }

// The toggle is read only at the end of the frame, so a change made to it later in the same frame
// still counts. An unset toggle stores 0.
Routine Upgrade::SetControllAtEndOfFrame() {
    co_await WaitEndOfFrame();
    Keys::Assistance.Set(ControllAsist && ControllAsist->isOn() ? 3 : 0);
}

void Upgrade::ChangeCarWheel(int car, int wheelnum) {
    if (!InTable(car, kHeroCarCount) || wheelnum < 0) {
        Log::Warning(Str("Upgrade: wheel ", wheelnum, " for car ", car, " refused"));
        return;
    }
    // `car` counts from 0 but the keys count from 1, so car 0 writes "Wheel1ID". The key is
    // written before the repaint, which reads the stored looks.
    Keys::WheelID(car + 1).Set(wheelnum);
    SetDynamicBikeCustomization();
}

void Upgrade::ChangeCarColor(int car, int matNum) {
    if (!InTable(car, kHeroCarCount) || matNum < 0) {
        Log::Warning(Str("Upgrade: paint ", matNum, " for car ", car, " refused"));
        return;
    }
    Keys::CarColorID(car + 1).Set(matNum);
    SetDynamicBikeCustomization();
}

void Upgrade::ChangeTibboCarWheel(int wheelnum) { ChangeCarWheel(id, wheelnum); }
void Upgrade::ChangeTibboCarColor(int matNum) { ChangeCarColor(id, matNum); }

// Does nothing when `id` has no preview car or that car has no UpgradeLoaderUI; the stored choice
// remains either way.
void Upgrade::SetDynamicBikeCustomization() {
    if (!InTable(id, CurrentItems.size()) || !CurrentItems[static_cast<size_t>(id)]) return;
    if (auto* ui = CurrentItems[static_cast<size_t>(id)]->GetComponent<UpgradeLoaderUI>())
        ui->LoadCarColorSettings();
}

}  // namespace game
