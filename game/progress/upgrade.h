#pragma once
// The upgrade screen: sells the engine, suspension, fuel and speed levels of the car chosen
// in the garage ("SelectedCar"), one level at a time for coins, picks its wheels and paint
// for free, holds the driving-help switch and starts the race.
//
// Kind K of car c: level key "Engine" + c (0 up to the length of K's price table), price
// of going from level L to L + 1 = price[L], "MAX" at the top; pressing K at the top only
// writes "EngineFullUpgrade" + c = 1 (the race manager's achievements read it).
// A stored level below 0 is logged and read as 0; one above the top counts as the top.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/progress/keys.h"
#include "game/progress/menu_hub_link.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class ItemSelect;
class UpgradeLevelBar;

class Upgrade : public engine::Component {
  public:
    /// The upgrade text shown at the top level of a kind.
    static constexpr const char* kMaxText = "MAX";

    // --- prices (the number of levels of each kind) ---
    /// The tables of the car shown (LoadUpgrade fills them from `carPrices` when it has an
    /// entry for the car).
    std::vector<int> enginePrice, fuelPrice, suspensionPrice, speedPrice;
    /// Per car (indexed like CurrentItems): its own four tables. A car without an entry is
    /// sold at the four tables above as they are.
    struct PriceTables {
        std::vector<int> engine, suspension, fuel, speed;
    };
    std::vector<PriceTables> carPrices;

    // --- state ---
    int id = 0;  ///< the car shown

    // --- objects ---
    engine::Ref<ItemSelect> carSelection;
    /// The preview cars, indexed like the garage's.
    std::vector<engine::Ref<engine::SceneObject>> CurrentItems;
    engine::Ref<engine::Animator> noSamosaAnim;
    MenuHubLink mainMenuCtrl;
    engine::Ref<engine::Text> CoinsTXT;
    engine::Ref<UpgradeLevelBar> TorqueSlider, SuspensionSlider, FuelSlider, SpeedSlider;
    engine::Ref<engine::Text> priceTorqueTXT, priceSuspensionTXT, priceFuelTXT, priceSpeedTXT;
    engine::Ref<engine::SceneObject> Shop;
    engine::Ref<engine::Toggle> ControllAsist;
    /// One group of wheel buttons and one of paint buttons per car; only car `id`'s show.
    std::vector<engine::Ref<engine::SceneObject>> wheelGRP, bodyColorGRP;

    // --- sound ---
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> Buy, Caution;

    /// Fills the screen for "SelectedCar" with that car's prices (also when first started).
    void LoadUpgrade();

    void EngineUpgrade();
    void SuspensionUpgrade();
    void FuelUpgrade();
    void SpeedUpgrade();

    /// Start button: the hub's report, then "LoadGame" 0.75 s later.
    void StartGame();
    /// Ends the gift character and car, the theme trials, and loads the race.
    void LoadGame();

    /// The driving-help toggle: "Assistance" = 3 (on) or 0, at the end of the frame.
    void SetControll();

    /// Looks of the shown car (n = id + 1): "Wheel" + n + "ID", "CarColor" + n + "ID".
    void ChangeTibboCarWheel(int wheelnum);
    void ChangeTibboCarColor(int matNum);
    /// The same for hero car `car` (the per-car buttons: "Wheel1ID" .. "Wheel13ID").
    void ChangeCarWheel(int car, int wheelnum);
    void ChangeCarColor(int car, int matNum);
    /// Repaints the preview of `id` from its stored looks.
    void SetDynamicBikeCustomization();

    void OnStarted() override;

  private:
    struct Kind {
        const char* name;
        IntKey level;
        const std::vector<int>* prices;
        engine::Ref<UpgradeLevelBar>* bar;
        engine::Ref<engine::Text>* label;
        IntKey full;
    };
    Kind KindOf(int which);
    /// The stored level of a kind, read safely (below 0 reads as 0).
    int LevelOf(const Kind& k) const;
    void ShowKind(const Kind& k, int level);
    void BuyLevel(const Kind& k);
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    engine::Routine SetControllAtEndOfFrame();
};

}  // namespace game
