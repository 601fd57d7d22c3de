#pragma once
// The car garage of the main menu (one per menu scene): browses the cars of the current
// driver's group, buys a car with coins or rents it for a race with a video, shows the
// lock gate of a car that is not available yet, confirms the car for the upgrade screen
// or starts the race at once. A second mode sells and selects levels instead of cars.
//
// Groups: drivers 0..2 ("CharacterID") see the hero cars ("Car" + c, "SelectedCar",
// "CarID", ...), drivers 3 and up the rival-group cars ("MogwitsCar" + k,
// "SelectedMogwitCar", "MogwitsCarID", ...). Car 0 of each list is always owned. Ownership
// is locked (key not 5), rented (5, bought flag 0) or bought (5, bought flag 1).
//
// Every index read from the store (the shown car, the driver, wheel and paint choices) is
// checked against its table; a bad one is logged and replaced by 0 for the screen, and the
// stored value is left alone.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "game/progress/keys.h"
#include "game/progress/menu_hub_link.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Button;
class Image;
class LocalizedText;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace game {

enum class ItemType { Level = 0, Car = 1 };

class ItemSelect : public engine::Component {
  public:
    static inline engine::Ref<ItemSelect> instance;

    ItemType itemType = ItemType::Car;

    // --- icons ---
    std::vector<engine::Sprite> itemIcons, mogwitCarItemIcons;
    engine::Ref<engine::Image> currentItemImage, currentMogwitCarImage, prevItemImage,
        prevMogwitCarImage, nextItemImage, nextMogwitCarImage;

    // --- preview cars, one per car of each list ---
    /// The preview cars; a RigidBody on a preview's own object is its body.
    std::vector<engine::Ref<engine::SceneObject>> CurrentItems, MogwitCarCurrentItems;
    /// Per preview: the group whose rigid bodies are its wheels (may be empty).
    std::vector<engine::Ref<engine::SceneObject>> CurrentWheels, MogwitCarCurrentWheels;
    /// Side previews.
    std::vector<engine::Ref<engine::SceneObject>> NextItems, MogwitCarNextItems, PrevItems,
        MogwitCarPrevItems;

    // --- feedback ---
    /// Both play the trigger "Notification": too few coins, closed lock gate.
    engine::Ref<engine::Animator> noSamosaAnim, noCarAvailableAnim;
    /// The closed-gate message; its arguments are the theme and level that open the gate.
    engine::Ref<engine::LocalizedText> carUnlockMessage;
    engine::Ref<engine::SceneObject> carLockGate;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> okClip, errorClip;

    // --- texts and buttons ---
    engine::Ref<engine::Text> currentValueTXT, coinsTEXT, coinsUpgradeTXT, characterCoinsUpgradeTXT;
    /// Optional: the shown car's name, the phrase "Car" + id (rival group "RivalCar" + id).
    engine::Ref<engine::LocalizedText> carNameTXT;
    engine::Ref<engine::Button> upgradeOption;
    engine::Ref<engine::SceneObject> backButton, priceIcon, rentIcon;
    engine::Ref<engine::Text> rentAmountTXT;
    /// The screen opened by confirming a car (the upgrade screen).
    engine::Ref<engine::SceneObject> nextMen;
    /// Hides the car screen when the race starts or a car is confirmed.
    engine::Ref<engine::SceneObject> screen;
    MenuHubLink mainMenuCtrl;
    engine::Ref<engine::Button> gameStart;
    engine::Color startOn = engine::Color::white();
    engine::Color startOff{0.5f, 0.5f, 0.5f, 1};
    engine::Color upgradeOn = engine::Color::white();

    // --- looks ---
    /// The global wheel sprites and paint materials (four per car: car k uses 4k .. 4k+3).
    std::vector<engine::Sprite> wheelItems, mogwitsWheelItems;
    std::vector<std::shared_ptr<engine::Material>> colorMaterialItems, mogwitsColorMaterialItems;
    /// Per hero car: the preview's body renderer; car 12 also paints `carBodyExtra`[0].
    std::vector<engine::Ref<engine::SpriteRenderer>> CarBody, carBodyExtra;
    /// Two per car: entry 2k is the locked look of car k.
    std::vector<std::shared_ptr<engine::Material>> CarBodyMat;
    /// Per hero car (the "One" .. "Thirteen" fields): the preview's wheel renderers and
    /// their two materials (0 locked, 1 unlocked).
    std::vector<std::vector<engine::Ref<engine::SpriteRenderer>>> tibboWheels;
    std::vector<std::vector<std::shared_ptr<engine::Material>>> tibboWheelsMat;
    /// Per hero car: the images on its wheel and paint buttons.
    std::vector<std::vector<engine::Ref<engine::Image>>> tibboCarWheels, tibboCarBodies;
    /// The images on the first rival-group car's wheel and paint buttons.
    std::vector<engine::Ref<engine::Image>> MgwCarOneWheels, MgwCarOneBodies;
    /// The driver figure's two looks in a preview: 0 locked, 1 unlocked.
    std::vector<std::shared_ptr<engine::Material>> characterMat;

    /// Coins per index; the rival-group list costs the same as the hero list.
    std::vector<int> itemsPrice;

    // --- state ---
    int id = 0;
    int nextItemID = 1, PrevItemID = -1;
    bool locked = false;
    int characterID = 0;
    /// The wheel and paint values last shown on each hero car's buttons, and the rival car's.
    std::vector<int> IDwheel, IDcolor;
    int IDwheelOneMgw = 0, IDcolorOneMgw = 0;

    // --- operations bound to buttons or called by other screens ---
    void NextCar();
    void PrevCar();
    /// The hub's car confirmation: opens `nextMen` with an owned car.
    void SelectCurrent();
    /// Start button: the hub's report, the trial end, then "StartingGame" after 0.75 s.
    void DirectGameStart();
    void StartingGame();
    void SelectThemeOne();
    void SetThemeNumber(int num);
    /// Buys the shown item; `willbuy` 1 buys a car whose gate is open.
    void Buy(int willbuy);
    /// Shows the preview of `id` and drops it onto the stand.
    void CurrentCarGRPSet();
    /// Hides every preview of the group (static bodies, back at y = -1).
    void ResetCars();
    /// Shows the stored wheel and paint of every car on its buttons.
    void SetBikeCustomization();
    /// Paints the shown hero preview locked or with its stored paint.
    void SetCarColorMode();
    /// Repaints the shown preview from the stored looks.
    void SetDynamicBikeCustomization();
    /// Rents the shown car for the next race (the "GIFTCAR" video reward).
    void AddGiftCar();
    /// Ends a rent when a race starts: a car that was never bought is locked again.
    void RemoveGiftCar();

    /// True for drivers of the rival group.
    bool RivalGroup() const { return characterID >= 3; }
    /// The ownership key of car `i` of the shown group.
    IntKey OwnershipKey(int i) const;
    bool IsOwned(int i) const { return OwnershipKey(i).Get() == kUsable; }
    /// The number of items of the shown list.
    int ItemCount() const;

    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;
    void OnDestroyed() override;

  private:
    void Open();
    /// One browse step's display: icons, side previews, ownership, gate and price.
    void ShowBrowseStep();
    /// Hides or shows the lock gate of `id` (and the price icon under a closed gate).
    void CarLockGateSetUP();
    void UpgradeEnable(bool on);
    void SetStart(bool on);
    void ShowPrice();
    void ShowCoins();
    void Notify(const engine::Ref<engine::Animator>& anim);
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);
    void WriteDefaultLooks();
    /// The driver figure of preview `car` (the renderers under its child "Driver") takes
    /// characterMat[look]; the normal look (1) also resets the figure's colours.
    void SetDriverLook(int car, int look);
    /// The shown group's lists.
    const std::vector<engine::Ref<engine::SceneObject>>& Previews() const;
    const std::vector<engine::Ref<engine::SceneObject>>& Wheels() const;
    const std::vector<engine::Sprite>& Icons() const;
    int Price(int i) const;
    /// The shown preview's upgrade looks loader repaints it.
    void RepaintPreview();
    int ValidatedId(int stored, const char* key) const;
    int shownPreview_ = -1;  ///< the preview of `id` CurrentCarGRPSet last showed
};

}  // namespace game
