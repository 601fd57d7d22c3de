/*
 * Runs the garage screen, which browses cars or levels, sells or rents them, confirms the choice
 * and starts the race. Opening validates the stored indices, and the driver index then decides
 * which group's keys, icons and previews the rest of the code uses. Browsing moves `id` and hands
 * over to one display step that reads ownership, sets `locked`, and refreshes preview, buttons,
 * gate and price. Buying and renting write the same ownership key, and a separate bought flag
 * tells them apart when a rent ends. `locked` has to be set before the preview is shown or
 * painted, because the look is chosen from it.
 */
#include "game/progress/item_select.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "game/progress/car_lock_gate.h"
#include "game/progress/menu_race_start.h"
#include "game/progress/stored_index.h"
#include "game/progress/upgrade.h"
#include "game/rivals/character_spawner_ui.h"
#include "game/vehicle/upgrade_loader_ui.h"

namespace game {

using namespace engine;

namespace {

/// The preview's driver figure: the renderers under its child "Driver".
std::vector<SpriteRenderer*> DriverRenderers(SceneObject& preview) {
    Transform* driver = preview.transform().Find("Driver");
    // A preview without a "Driver" child gives an empty list, so a loop over the result does
    // nothing.
    if (!driver) return {};
    return driver->gameObject().GetComponentsInChildren<SpriteRenderer>(true);
}

void SetShown(const Ref<SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

/// Drops a preview's bodies (dynamic) or holds them (static), back at y = -1.
void PlacePreview(SceneObject& preview, SceneObject* wheels, bool dynamic) {
    // A dynamic body falls from the reset height under physics, while a static one stays where it
    // is put. That is why the shown preview drops onto the stand and the hidden ones wait.
    const BodyType type = dynamic ? BodyType::Dynamic : BodyType::Static;
    auto place = [type](SceneObject& o) {
        if (auto* rb = o.GetComponent<RigidBody>()) rb->SetBodyType(type);
        Vec3 p = o.transform().localPosition();
        // Only y is reset; x and z keep their values. The position is local, so a wheel goes to -1
        // relative to its own parent, not to the car's stand.
        o.transform().SetLocalPosition({p.x, -1.f, p.z});
    };
    place(preview);
    if (wheels)
        for (RigidBody* rb : wheels->GetComponentsInChildren<RigidBody>(true))
            place(rb->gameObject());
}

}  // namespace

// --- lifecycle --------------------------------------------------------------------------

void ItemSelect::OnCreated() { instance = this; }

void ItemSelect::OnDestroyed() {
    // Cleared only if it still points here, so destroying an old garage cannot wipe the reference
    // to one created after it.
    if (instance == this) instance = nullptr;
}

void ItemSelect::OnStarted() {
    Keys::CharacterMat.Set(1);
    Keys::LevelID.Set(0);
    // Counts the hero previews whichever group or mode is showing.
    Keys::TotalCarCount.Set(static_cast<int>(CurrentItems.size()));
}

void ItemSelect::OnEnabled() { Open(); }

int ItemSelect::ValidatedId(int stored, const char* key) const {
    const int n = ItemCount();
    // An empty list gives 0 without a lookup, so code that uses the result as an index still has
    // to check it against its table.
    if (n == 0) return 0;
    return StoredIndex(stored, static_cast<size_t>(n), std::string("Garage: \"") + key + "\"");
}

// The driver index is read first, because RivalGroup() depends on it and selects the keys, icons
// and previews used below. Outside the level selection the preview is dropped afresh and a pair of
// browse steps fills the display. With the level selection on, both are skipped and only the
// centre icon, price and lock state are set.
void ItemSelect::Open() {
    ShowCoins();
    const int storedCharacter = Keys::CharacterID.Get();
    characterID = StoredIndex(storedCharacter, kCharacterCount, "Garage: \"CharacterID\"");
    if (characterID < 0) characterID = 0;
    const bool levelSelection = mainMenuCtrl.LevelSelectionOn();

    if (itemType == ItemType::Car) {
        if (!RivalGroup()) {
            id = ValidatedId(Keys::CarID.Get(), "CarID");
            UpgradeEnable(true);
            SetShown(backButton, false);
        } else {
            id = ValidatedId(Keys::MogwitsCarID.Get(), "MogwitsCarID");
        }
        WriteDefaultLooks();
        if (!levelSelection) {
            Invoke("SetBikeCustomization", 0.5f, [this] { SetBikeCustomization(); });
            // With -1 the early return in CurrentCarGRPSet cannot match, so the car is placed at
            // its start height again even if it was the one shown last time.
            shownPreview_ = -1;  // the screen opens afresh: drop the preview again
            CurrentCarGRPSet();
            RepaintPreview();
        }
    } else {
        id = ValidatedId(Keys::LevelID.Get(), "LevelID");
    }

    const auto& icons = Icons();
    Ref<Image> centre =
        RivalGroup() && itemType == ItemType::Car ? currentMogwitCarImage : currentItemImage;
    if (centre && InTable(id, icons.size())) centre->sprite = icons[static_cast<size_t>(id)];
    if (!levelSelection) {
        // One step away and one back leaves `id` unchanged but runs the whole browse display,
        // ending on the right item. Item 3 goes 3, 2, 3; item 0 has nothing before it, so it goes
        // 0, 1, 0. In a list of one item neither step moves, yet the display is still refreshed.
        if (id > 0) {
            PrevCar();
            NextCar();
        } else {
            NextCar();
            PrevCar();
        }
    }

    if (itemType == ItemType::Car) {
        if (!IsOwned(id)) {
            SetShown(priceIcon, true);
            const int rents = (RivalGroup() ? Keys::RentCountMgw(id) : Keys::RentCount(id)).Get();
            SetShown(rentIcon, rents >= 1);
            if (rentAmountTXT && rents >= 1) rentAmountTXT->SetText(std::to_string(rents));
        }
        // Has to follow the price icon above, since a closed gate hides that icon again.
        CarLockGateSetUP();
    } else {
        SetShown(priceIcon, Keys::Level(id).Get() != kUsable);
    }
    ShowPrice();
}

void ItemSelect::WriteDefaultLooks() {
    if (!RivalGroup()) {
        // A stored 0 counts as unset: car c starts on its own band, 4c (car 0 stays 0).
        for (int n = 1; n <= kHeroCarCount; ++n) {
            // The looks keys count from 1 while cars count from 0, so key n belongs to car n - 1.
            // Key 3 is car 2 and gets 4 * 2 = 8, the first of that car's four entries, 8 to 11.
            if (Keys::WheelID(n).Get() == 0) Keys::WheelID(n).Set(4 * (n - 1));
            if (Keys::CarColorID(n).Get() == 0) Keys::CarColorID(n).Set(4 * (n - 1));
        }
    } else {
        if (Keys::MgwWheelID(1).Get() == 0) Keys::MgwWheelID(1).Set(0);
        if (Keys::MgwCarColorID(1).Get() == 0) Keys::MgwCarColorID(1).Set(0);
    }
}

// --- lists of the shown group -----------------------------------------------------------

const std::vector<Ref<SceneObject>>& ItemSelect::Previews() const {
    return RivalGroup() ? MogwitCarCurrentItems : CurrentItems;
}

const std::vector<Ref<SceneObject>>& ItemSelect::Wheels() const {
    return RivalGroup() ? MogwitCarCurrentWheels : CurrentWheels;
}

const std::vector<Sprite>& ItemSelect::Icons() const {
    // The item type is tested as well as the group, because a rival driver may be stored while
    // levels are being shown, and levels use the plain icon list.
    return itemType == ItemType::Car && RivalGroup() ? mogwitCarItemIcons : itemIcons;
}

int ItemSelect::ItemCount() const { return static_cast<int>(Icons().size()); }

IntKey ItemSelect::OwnershipKey(int i) const {
    // The level test comes first so that the driver's group has no influence on level ownership.
    if (itemType == ItemType::Level) return Keys::Level(i);
    return RivalGroup() ? Keys::MogwitsCar(i) : Keys::Car(i);
}

int ItemSelect::Price(int i) const {
    if (InTable(i, itemsPrice.size())) return itemsPrice[static_cast<size_t>(i)];
    return -1;  // not for sale: no price was set for this item
}

// --- browsing ---------------------------------------------------------------------------

void ItemSelect::PrevCar() {
    // At the first item `id` stays put, but the display step below still runs. The clip is only
    // assigned here, not played.
    if (id > 0) {
        --id;
        if (audioSource) audioSource->clip = okClip;
    }
    ShowBrowseStep();
}

void ItemSelect::NextCar() {
    if (id < ItemCount() - 1) {
        ++id;
        if (audioSource) audioSource->clip = okClip;
    }
    ShowBrowseStep();
}

void ItemSelect::ShowBrowseStep() {
    const bool car = itemType == ItemType::Car;
    const bool rival = car && RivalGroup();
    const auto& icons = Icons();
    // An index outside the list clears the sprite and makes the image transparent. At item 0 the
    // previous index is -1, and at the last item the next index equals the list size, so both ends
    // show an empty side.
    auto showIcon = [&](const Ref<Image>& img, int i) {
        if (!img) return;
        if (InTable(i, icons.size())) {
            img->sprite = icons[static_cast<size_t>(i)];
            img->color.a = 1;
        } else {
            img->sprite = {};
            img->color.a = 0;
        }
    };
    showIcon(rival ? currentMogwitCarImage : currentItemImage, id);
    showIcon(rival ? prevMogwitCarImage : prevItemImage, id - 1);
    showIcon(rival ? nextMogwitCarImage : nextItemImage, id + 1);

    PrevItemID = id - 1;
    nextItemID = id + 1;
    // Each list shows at most the entry `keep`. Lists of the group not on screen get `ownGroup`
    // false and are hidden completely, which clears leftovers after a change of driver.
    auto showSides = [&](const std::vector<Ref<SceneObject>>& list, int keep, bool ownGroup) {
        for (size_t i = 0; i < list.size(); ++i)
            SetShown(list[i], ownGroup && static_cast<int>(i) == keep);
    };
    showSides(PrevItems, PrevItemID, !rival);
    showSides(NextItems, nextItemID, !rival);
    showSides(MogwitCarPrevItems, PrevItemID, rival);
    showSides(MogwitCarNextItems, nextItemID, rival);

    if (!car) {
        // Browsing stores the level only as the one last looked at; the selected level is written
        // when the choice is confirmed.
        Keys::LevelID.Set(id);
        const bool owned = Keys::Level(id).Get() == kUsable;
        SetStart(owned);
        if (!owned) SetShown(priceIcon, true);
        ShowPrice();
        return;
    }

    (rival ? Keys::MogwitsCarID : Keys::CarID).Set(id);
    if (carNameTXT) carNameTXT->SetPhrase((rival ? "RivalCar" : "Car") + std::to_string(id));
    // Written before the ownership test below, so that with an empty store car 0 already counts as
    // owned on its first display.
    OwnershipKey(0).Set(kUsable);  // car 0 of each list is always owned
    if (IsOwned(id)) {
        // Set before the preview calls, because CurrentCarGRPSet picks the driver's look from it
        // and SetCarColorMode picks the body and wheel materials.
        locked = false;
        CurrentCarGRPSet();
        UpgradeEnable(!rival);
        SetShown(priceIcon, false);
        SetShown(rentIcon, false);
        SetStart(true);
        Keys::CharacterMat.Set(1);
        RepaintPreview();
    } else {
        const int rents = (rival ? Keys::RentCountMgw(id) : Keys::RentCount(id)).Get();
        locked = true;
        CurrentCarGRPSet();
        RepaintPreview();
        UpgradeEnable(false);
        SetShown(rentIcon, rents >= 1);
        if (rentAmountTXT && rents >= 1) rentAmountTXT->SetText(std::to_string(rents));
        // Shown for now; the gate step after this branch hides it again if the car's gate is
        // closed.
        SetShown(priceIcon, true);
        SetStart(false);
        Keys::CharacterMat.Set(0);
    }
    CarLockGateSetUP();
    ShowPrice();
}

void ItemSelect::CarLockGateSetUP() {
    if (itemType != ItemType::Car) return;
    if (id == 0) {
        SetShown(carLockGate, false);
        return;
    }
    const CarLockGate* gate = CarLockGateOf(id);
    if (!gate) return;
    // An owned car (rented or bought) is never behind its gate.
    if (gate->IsOpen() || IsOwned(id)) {
        SetShown(carLockGate, false);
    } else {
        SetShown(carLockGate, true);
        SetShown(priceIcon, false);
    }
}

// --- previews ---------------------------------------------------------------------------

void ItemSelect::CurrentCarGRPSet() {
    const auto& previews = Previews();
    const auto& wheels = Wheels();
    // A preview that is already up is left alone, so refreshing the same car does not lift it and
    // drop it again. The active check matters because a preview may have been hidden since it was
    // last shown.
    if (InTable(id, previews.size()) && shownPreview_ == id && previews[static_cast<size_t>(id)] &&
        previews[static_cast<size_t>(id)]->activeSelf())
        return;

    // The other group's previews go away with it (the driver changed groups).
    for (const auto& p : RivalGroup() ? CurrentItems : MogwitCarCurrentItems) SetShown(p, false);
    for (size_t i = 0; i < previews.size(); ++i) {
        if (!previews[i]) continue;
        const bool shown = static_cast<int>(i) == id;
        SceneObject* wheelGroup = i < wheels.size() ? wheels[i].get() : nullptr;
        // Placed before it is activated, so the car appears at its start height. The hidden
        // previews are made static and reset too, ready for their next turn.
        PlacePreview(*previews[i], wheelGroup, shown);
        previews[i]->SetActive(shown);
        // Hidden hero previews take the locked look 0 and only an unlocked shown car gets look 1.
        // With car 2 shown and owned, preview 2 gets 1 and the others 0.
        if (!RivalGroup()) SetDriverLook(static_cast<int>(i), shown && !locked ? 1 : 0);
    }
    // If `id` has no preview, -1 is kept so that the next call does its full work.
    shownPreview_ = InTable(id, previews.size()) ? id : -1;
    SetCarColorMode();
}

void ItemSelect::ResetCars() {
    const auto& previews = Previews();
    const auto& wheels = Wheels();
    for (size_t i = 0; i < previews.size(); ++i) {
        if (!previews[i]) continue;
        PlacePreview(*previews[i], i < wheels.size() ? wheels[i].get() : nullptr, false);
        previews[i]->SetActive(false);
    }
    shownPreview_ = -1;
}

void ItemSelect::SetDriverLook(int car, int look) {
    const auto& previews = Previews();
    if (!InTable(car, previews.size()) || !previews[static_cast<size_t>(car)]) return;
    // With no material for this look the figure keeps what it has, and its colours are not reset
    // either.
    if (!InTable(look, characterMat.size())) return;
    SceneObject& preview = *previews[static_cast<size_t>(car)];
    for (SpriteRenderer* r : DriverRenderers(preview))
        r->material = characterMat[static_cast<size_t>(look)];
    if (look == 1)
        for (auto* seat : preview.GetComponentsInChildren<CharacterSpawnerUI>(true))
            seat->ResetCharacterColor();
}

void ItemSelect::SetCarColorMode() {
    if (itemType != ItemType::Car || RivalGroup()) return;
    const int k = id;
    if (!InTable(k, CarBody.size())) return;
    std::shared_ptr<Material> body;
    if (locked) {
        // CarBodyMat holds two entries per car, so locked car 3 uses entry 6.
        if (InTable(2 * k, CarBodyMat.size())) body = CarBodyMat[static_cast<size_t>(2 * k)];
    } else {
        // The stored paint is an index into the one list shared by all hero cars, not a number
        // from 0 to 3. Car 3 reads key 4, whose default is 12.
        const int paint = StoredIndex(Keys::CarColorID(k + 1).Get(), colorMaterialItems.size(),
                                      "Garage: paint \"" + Keys::CarColorID(k + 1).name + "\"");
        if (paint >= 0) body = colorMaterialItems[static_cast<size_t>(paint)];
    }
    // If no material was found the body keeps its current one; the wheels below are still handled.
    if (body) {
        if (CarBody[static_cast<size_t>(k)]) CarBody[static_cast<size_t>(k)]->material = body;
        if (k == 12 && !carBodyExtra.empty() && carBodyExtra[0]) carBodyExtra[0]->material = body;
    }
    if (InTable(k, tibboWheels.size()) && InTable(k, tibboWheelsMat.size())) {
        const auto& mats = tibboWheelsMat[static_cast<size_t>(k)];
        const size_t look = locked ? 0 : 1;
        if (look < mats.size())
            for (const auto& w : tibboWheels[static_cast<size_t>(k)])
                if (w) w->material = mats[look];
    }
}

// The loader on the preview applies the stored looks first and SetCarColorMode then goes over
// them, so a locked car ends up with its locked materials.
void ItemSelect::RepaintPreview() {
    const auto& previews = Previews();
    if (InTable(id, previews.size()) && previews[static_cast<size_t>(id)])
        if (auto* ui = previews[static_cast<size_t>(id)]->GetComponent<UpgradeLoaderUI>())
            ui->LoadCarColorSettings();
    // The stored looks must not cover a locked car's dark look.
    SetCarColorMode();
}

void ItemSelect::SetDynamicBikeCustomization() { RepaintPreview(); }

void ItemSelect::SetBikeCustomization() {
    if (RivalGroup()) {
        const int w = StoredIndex(Keys::MgwWheelID(1).Get(), mogwitsWheelItems.size(),
                                  "Garage: wheel \"MgwWheel1ID\"");
        const int c = StoredIndex(Keys::MgwCarColorID(1).Get(), mogwitsColorMaterialItems.size(),
                                  "Garage: paint \"MgwCarColor1ID\"");
        if (w >= 0)
            for (const auto& img : MgwCarOneWheels)
                if (img) img->sprite = mogwitsWheelItems[static_cast<size_t>(w)];
        if (c >= 0)
            for (const auto& img : MgwCarOneBodies)
                if (img) img->material = mogwitsColorMaterialItems[static_cast<size_t>(c)];
        // These keep the raw stored values, even if the lookup above replaced a bad one for
        // display.
        IDwheelOneMgw = Keys::MgwWheelID(1).Get();
        IDcolorOneMgw = Keys::MgwCarColorID(1).Get();
        return;
    }
    IDwheel.resize(kHeroCarCount);
    IDcolor.resize(kHeroCarCount);
    // Goes through every hero car, not just the shown one, since each has its own buttons. A car
    // without button images is skipped before its stored index is checked.
    for (int n = 1; n <= kHeroCarCount; ++n) {
        const size_t k = static_cast<size_t>(n - 1);
        IDwheel[k] = Keys::WheelID(n).Get();
        IDcolor[k] = Keys::CarColorID(n).Get();
        if (k < tibboCarWheels.size() && !tibboCarWheels[k].empty()) {
            const int w = StoredIndex(IDwheel[k], wheelItems.size(),
                                      "Garage: wheel \"" + Keys::WheelID(n).name + "\"");
            if (w >= 0)
                for (const auto& img : tibboCarWheels[k])
                    if (img) img->sprite = wheelItems[static_cast<size_t>(w)];
        }
        if (k < tibboCarBodies.size() && !tibboCarBodies[k].empty()) {
            const int c = StoredIndex(IDcolor[k], colorMaterialItems.size(),
                                      "Garage: paint \"" + Keys::CarColorID(n).name + "\"");
            if (c >= 0)
                for (const auto& img : tibboCarBodies[k])
                    if (img) img->material = colorMaterialItems[static_cast<size_t>(c)];
        }
    }
}

// --- buying, renting, confirming ----------------------------------------------------------

void ItemSelect::Buy(int willbuy) {
    const int price = Price(id);
    if (itemType == ItemType::Level) {
        if (Keys::Level(id).Get() == kUsable) return;
        if (price < 0) {
            Log::Warning(Str("Garage: level item ", id, " has no price; not for sale"));
            return;
        }
        const int coins = Keys::Coins.Get();
        if (coins < price) return;
        Keys::Coins.Set(coins - price);
        Keys::Level(id).Set(kUsable);
        SetShown(priceIcon, false);
        SetStart(true);
        ShowCoins();
        return;
    }

    if ((Keys::Car(id).Get() == kUsable && Keys::MogwitsCar(id).Get() == kUsable) || id == 0)
        return;
    const CarLockGate* gate = CarLockGateOf(id);
    // A car without a gate entry cannot be bought here, even if it has a price.
    if (!gate) return;
    if (!gate->IsOpen()) {
        Notify(noCarAvailableAnim);
        if (carUnlockMessage)
            carUnlockMessage->SetArguments(
                {std::to_string(gate->messageTheme), std::to_string(gate->messageLevel)});
        return;
    }
    // The gate was tested first, so a call with another value can still bring up the closed-gate
    // message but never spends coins.
    if (willbuy != 1) return;

    if (IsOwned(id)) return;
    if (price < 0) {
        Log::Warning(Str("Garage: car ", id, " has no price; not for sale"));
        return;
    }
    const int coins = Keys::Coins.Get();
    if (coins < price) {
        Notify(noSamosaAnim);
        return;
    }
    // The exact price is enough: 500 coins for a car at 500 leave 0, and 499 are refused above.
    Keys::Coins.Set(coins - price);
    OwnershipKey(id).Set(kUsable);
    if (!RivalGroup()) {
        UpgradeEnable(true);
        Keys::UnlockCarP(id).Set(1);
        // This is the bought flag that RemoveGiftCar reads. Without it the car would be locked
        // again like a rented one.
        Keys::UnlockPlayerCar(id).Set(1);
        if (gameStart) gameStart->Select();
    } else {
        Keys::UnlockCarC(id).Set(1);
        Keys::UnlockMogwitCar(id).Set(1);
    }
    SetShown(priceIcon, false);
    SetShown(rentIcon, false);
    SetShown(carLockGate, false);
    SetStart(true);
    Keys::CharacterMat.Set(1);
    locked = false;
    RepaintPreview();
    // Sets the driver figure directly, because CurrentCarGRPSet, which gives it its look while
    // browsing, is not called after a purchase.
    SetDriverLook(id, 1);
    ShowCoins();
    Keys::TotalCoinSpent.Add(price);
    Log::Debug("Buy Success");
}

void ItemSelect::AddGiftCar() {
    if (itemType != ItemType::Car) return;
    // Makes the car usable but leaves the bought flag alone, and that difference is what lets
    // RemoveGiftCar take it back.
    OwnershipKey(id).Set(kUsable);
    auto useRent = [](const IntKey& rents) {
        // Uses up one stored rent and stops at 0, so a rent granted without any in store does not
        // make the count negative.
        if (rents.Get() > 0) rents.Set(rents.Get() - 1);
    };
    if (!RivalGroup()) {
        UpgradeEnable(true);
        // Selected at once, so the rented car is the chosen one even if the player does not
        // confirm it.
        Keys::SelectedCar.Set(id);
        useRent(Keys::RentCount(id));
        Keys::UnlockCarP(id).Set(1);
    } else {
        Keys::SelectedMogwitCar.Set(id);
        useRent(Keys::RentCountMgw(id));
        Keys::UnlockCarC(id).Set(1);
    }
    SetShown(priceIcon, false);
    SetShown(rentIcon, false);
    SetShown(carLockGate, false);
    SetStart(true);
    locked = false;
    RepaintPreview();
    SetDriverLook(id, 1);
}

void ItemSelect::RemoveGiftCar() {
    if (itemType != ItemType::Car) return;
    // Car 0 is always owned and has no rent to end, so its key is left alone.
    if (id != 0) {
        const IntKey bought = RivalGroup() ? Keys::UnlockMogwitCar(id) : Keys::UnlockPlayerCar(id);
        // Ownership goes from 5 back to 0 only when the bought flag is 0; a car bought in the
        // meantime stays usable.
        if (bought.Get() == 0) OwnershipKey(id).Set(0);
    }
    SetStart(false);
    locked = true;
    const auto& previews = Previews();
    if (InTable(id, previews.size()) && previews[static_cast<size_t>(id)] && !characterMat.empty())
        for (SpriteRenderer* r :
             previews[static_cast<size_t>(id)]->GetComponentsInChildren<SpriteRenderer>(true))
            r->material = characterMat[0];
}

void ItemSelect::SelectCurrent() {
    if (itemType == ItemType::Level) {
        if (!locked && Keys::Level(id).Get() == kUsable) {
            gameObject().SetActive(false);
            SetShown(nextMen, true);
            Keys::SelectedLevel.Set(id);
        } else {
            PlayClip(errorClip);
        }
        return;
    }
    // Ownership is read from the store again in addition to `locked`, so both have to agree before
    // the car is confirmed.
    if (locked || !IsOwned(id)) {
        PlayClip(errorClip);
        RepaintPreview();
        return;
    }
    gameObject().SetActive(false);
    SetShown(nextMen, true);
    (RivalGroup() ? Keys::SelectedMogwitCar : Keys::SelectedCar).Set(id);
    // Runs after the selected-car key is written, so the key already names the confirmed car when
    // the upgrade screen loads.
    if (nextMen)
        if (auto* upgrade = nextMen->GetComponent<Upgrade>()) upgrade->LoadUpgrade();
    const std::string coins = std::to_string(Keys::Coins.Get());
    if (coinsUpgradeTXT) coinsUpgradeTXT->SetText(coins);
    if (characterCoinsUpgradeTXT) characterCoinsUpgradeTXT->SetText(coins);
}

// --- starting the race ------------------------------------------------------------------

void ItemSelect::DirectGameStart() {
    mainMenuCtrl.LogChosenItems();
    // Only the start itself waits 0.75 s; the trial end on the next line runs at once and is
    // therefore done before StartingGame.
    Invoke("StartingGame", 0.75f, [this] { StartingGame(); });
    EndThemeTrials();
}

void ItemSelect::StartingGame() {
    Keys::ReviveGame.Set(0);
    gameObject().SetActive(false);
    // Ownership is checked after the delay. If the shown car is not owned, the earlier selection
    // stays and the race uses that one.
    if (itemType == ItemType::Car && IsOwned(id))
        (RivalGroup() ? Keys::SelectedMogwitCar : Keys::SelectedCar).Set(id);
    mainMenuCtrl.HideAllScreensInstant();
    LoadRaceFromMenu();
    Keys::GameStarted.Set(1);
}

void ItemSelect::SelectThemeOne() { Keys::SelectedLevel.Set(0); }

// The number is stored unchecked; Open checks it against the level list when it reads the key in
// level mode.
void ItemSelect::SetThemeNumber(int num) { Keys::LevelID.Set(num); }

// --- small display helpers ----------------------------------------------------------------

void ItemSelect::UpgradeEnable(bool on) {
    if (!upgradeOption) return;
    upgradeOption->interactable = on;
    const Color c = on ? upgradeOn : startOff;
    for (Image* img : upgradeOption->GetComponentsInChildren<Image>(true)) img->color = c;
    // Switching off also hides the button, so the grey colour and the hidden state always change
    // together.
    upgradeOption->gameObject().SetActive(on);
}

void ItemSelect::SetStart(bool on) {
    if (!gameStart) return;
    gameStart->interactable = on;
    if (auto* img = gameStart->GetComponent<Image>()) img->color = on ? startOn : startOff;
}

void ItemSelect::ShowPrice() {
    if (!currentValueTXT) return;
    const int price = Price(id);
    // A negative price means not for sale and leaves the text empty, while a price of 0 is shown
    // as "0".
    currentValueTXT->SetText(price < 0 ? "" : std::to_string(price));
}

void ItemSelect::ShowCoins() {
    if (coinsTEXT) coinsTEXT->SetText(std::to_string(Keys::Coins.Get()));
}

void ItemSelect::Notify(const Ref<Animator>& anim) {
    if (anim) anim->SetTrigger("Notification");
}

void ItemSelect::PlayClip(const std::shared_ptr<AudioClip>& clip) {
    if (!audioSource || !clip) return;
    audioSource->clip = clip;
    // The clip is assigned even if the source is inactive, but playing is skipped then.
    if (audioSource->isActiveAndEnabled()) audioSource->Play();
}

}  // namespace game
