// The upgrade shop panel: the chosen car on its stand, four upgrade cards (engine,
// suspension, fuel, speed) with level bars and prices, the wheel and paint pickers of the
// car, the driving-help switch and the start button.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/cars/car_catalogue.h"
#include "content/menu/progress_panel_kit.h"
#include "content/menu/progress_panels.h"
#include "content/menu/progress_panels_built.h"
#include "content/race/ui_kit.h"
#include "content/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/render/animator.h"
#include "engine/render/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/progress/character_select.h"
#include "game/progress/item_select.h"
#include "game/progress/picker_highlight.h"
#include "game/progress/theme_selection.h"
#include "game/progress/upgrade.h"
#include "game/progress/upgrade_level_bar.h"
#include "game/shell/character_selection.h"
#include "game/shell/main_menu_canvas_control.h"
#include "game/shell/screen_item.h"

namespace content {

using namespace engine;
using namespace game;
using namespace content::ui;
using namespace content::progress;

namespace {

/// What an upgrade card's "i" opens: one line on what the kind does, closed by a tap.
/// `on` and `off` are the panel switcher's calls for this kind (one note open at a time).
SceneObject* InfoNote(Transform* card, const std::string& kind, std::function<void()> on,
                      std::function<void()> off) {
    // The button hangs on the card, not on the note, so it stays in place while the note is
    // hidden. Each callback is moved into exactly one button: `on` here, `off` into the note's own
    // button below.
    ActionButton(kind + "Info", card, "ui_btn_round_blue", "", {-110, 150}, {70, 70}, std::move(on),
                 "ui_icon_info");
    // Built switched off: the note first appears when the switcher turns it on.
    SceneObject* note = Group(kind + "Note", card, kCenter, {0, 20}, {300, 360}, false);
    // The button is as large as the note, 300 by 360, so a tap on any part of the note closes it.
    // The text is its child and moves with it.
    Button* close = ActionButton(kind + "NoteClose", &note->transform(), "ui_panel_dark", "",
                                 {0, 0}, {300, 360}, std::move(off));
    // Slicing keeps the plate's borders undistorted at this size. The component is used unchecked,
    // so this relies on ActionButton putting an Image on the button's own object.
    close->GetComponent<Image>()->type = ImageType::Sliced;
    Phrase("Text", &close->transform(), kind + "Info", {0, 0}, {270, 320}, 34);
    return note;
}

/// One upgrade card: icon, caption, level bar with its MAX badge, price button.
void UpgradeCard(Transform* parent, const std::string& kind, const std::string& icon, float x,
                 size_t levels, void (Upgrade::*press)(), Ref<Upgrade> upgrade,
                 Ref<UpgradeLevelBar>& bar, Ref<Text>& priceLabel) {
    // The name matters: BuildUpgradePanel looks the card up as `kind` + "Card" to hang the info
    // note on it. If the two spellings differ, the lookup finds nothing and that card gets no
    // note.
    Image* card = Picture(kind + "Card", parent, "ui_upgrade_card", {x, -270}, {300, 360});
    card->type = ImageType::Sliced;
    card->raycastTarget = false;
    Transform* c = &card->transform();
    Picture("Icon", c, icon, {0, 110}, {110, 110})->raycastTarget = false;
    Phrase("Caption", c, kind, {0, 35}, {270, 56}, 40);

    Image* track = Picture("Bar", c, "ui_upgrade_bar_back", {0, -30}, {270, 50});
    track->type = ImageType::Sliced;
    track->raycastTarget = false;
    auto* b = track->gameObject().AddComponent<UpgradeLevelBar>();
    b->segmentOn = Sprites::Get("ui_upgrade_seg_on");
    b->segmentOff = Sprites::Get("ui_upgrade_seg_off");
    // The segments share 250 of the bar's 270 units, centred on the bar. With 5 levels the step is
    // 50: the centres run from -125 + 25 = -100 to -125 + 225 = 100, and each segment is 44 wide,
    // leaving gaps of 6. With no levels the step is 0 and the loop adds nothing.
    const float step = levels > 0 ? 250.f / static_cast<float>(levels) : 0;
    for (size_t i = 0; i < levels; ++i) {
        Image* seg = Picture("Segment", &track->transform(), "ui_upgrade_seg_off",
                             {-125 + step * (static_cast<float>(i) + 0.5f), 0}, {step - 6, 34});
        seg->raycastTarget = false;
        // Added from left to right, so index i is the segment of the (i + 1)th level.
        b->segments.emplace_back(seg);
    }
    Image* max = Picture("Max", c, "ui_badge_max", {95, 150}, {140, 86});
    max->raycastTarget = false;
    Phrase("Text", &max->transform(), "Max", {0, 2}, {130, 60}, 30);
    // The badge starts hidden; the bar holds the reference through which it can be shown.
    max->gameObject().SetActive(false);
    b->maxBadge = &max->gameObject();
    // `bar` and `priceLabel` are references to the caller's own Upgrade fields, so filling them
    // here is what connects this card to the shop logic.
    bar = b;

    Text* price = nullptr;
    // One handler serves all four kinds: `press` is the Upgrade method for this card, called
    // through the pointer. The captured Ref is tested at each press, so a tap does nothing once
    // the Upgrade is gone. `price` receives the button's label through its address.
    PriceButton(
        kind + "Upgrade", c, {0, -120}, {250, 90},
        [upgrade, press] {
            if (upgrade) (upgrade.get()->*press)();
        },
        &price);
    priceLabel = price;
}

/// The four wheel or paint slots of car `c` (global values 4c .. 4c + 3).
SceneObject* Picker(Transform* parent, const std::string& name, int c, float y, bool paints,
                    Ref<Upgrade> upgrade) {
    // The position depends on `y` alone, not on the car, so the groups of all cars lie on top of
    // each other and only one per kind should be shown at a time.
    SceneObject* group = Group(name + std::to_string(c), parent, kCenter, {560, y}, {680, 170});
    auto* highlight = group->AddComponent<PickerHighlight>();
    // The saved keys count cars from 1 while `c` counts from 0, so car 0 uses the key for 1.
    highlight->key = paints ? Keys::CarColorID(c + 1) : Keys::WheelID(c + 1);
    highlight->chosenFrame = Sprites::Get("ui_picker_frame_selected");
    highlight->plainFrame = Sprites::Get("ui_picker_frame");
    const CarCatalogue& cat = CarCatalogue::Get();
    for (int j = 0; j < 4; ++j) {
        // For car 2 the slots carry 8, 9, 10 and 11. This global number, not `j`, is what gets
        // passed to Upgrade and compared by the highlight, so both must keep the same numbering.
        const int value = 4 * c + j;
        // The slot centres are at -255, -85, 85 and 255, symmetric about the group's centre, with
        // 20 units between the 150-wide frames.
        Button* slot = ActionButton(
            (paints ? "Paint" : "Wheel") + std::to_string(value), &group->transform(),
            "ui_picker_frame", "", {-255.f + 170.f * j, 0}, {150, 150},
            [upgrade, c, value, paints] {
                if (!upgrade) return;
                paints ? upgrade->ChangeCarColor(c, value) : upgrade->ChangeCarWheel(c, value);
            });
        Image* look = nullptr;
        if (paints) {
            look = Picture("Swatch", &slot->transform(), "ui_paint_swatch", {0, 0}, {100, 100});
            // The paint list is indexed by the global value, so it needs four entries per car. A
            // shorter list leaves the swatch in the colour Picture gave it.
            if (value < static_cast<int>(cat.paints.size()))
                look->color = cat.paints[static_cast<size_t>(value)].color;
        } else {
            const CarData* car = cat.Hero(c);
            // A missing car or a wheel list that ends before `value` gives an empty sprite name
            // instead of a read past the end.
            const std::string sprite = car && value < static_cast<int>(car->wheelUpgrade.size())
                                           ? car->wheelUpgrade[static_cast<size_t>(value)]
                                           : std::string();
            look = Picture("Wheel", &slot->transform(), sprite, {0, 0}, {110, 110});
        }
        // The picture covers much of the slot, so it must let touches through to the button
        // beneath.
        look->raycastTarget = false;
        look->preserveAspect = true;
        // Frames and values are parallel lists: entry k of one belongs to entry k of the other, so
        // always add to both together.
        highlight->frames.emplace_back(slot->GetComponent<Image>());
        highlight->values.push_back(value);
    }
    return group;
}

}  // namespace

// Builds the panel, fills the fields of its Upgrade component and returns the screen. The garage
// and roster in Built() are linked at the end only if they already exist, so they have to be built
// before this call.
ScreenItem* BuildUpgradePanel(MenuParts& parts) {
    PanelsBuilt& built = Built();
    const GaragePreview& preview = Preview();
    Panel panel = MakePanel("Upgrade", parts.canvas, true);
    Transform* root = &panel.root->transform();
    auto* u = panel.root->AddComponent<Upgrade>();
    built.upgrade = u;
    built.upgradePanel = panel.root;
    // The handlers below capture these Refs rather than raw pointers and test them on each call,
    // since a button may outlive what it calls.
    Ref<Upgrade> upgrade = u;
    Ref<CharacterSelection> hub = parts.hub;
    Ref<MainMenuCanvasControl> screens = parts.screens;

    TitlePlate(root, "Upgrades");
    u->CoinsTXT = CoinCounter(parts, root);
    auto* sound = panel.root->AddComponent<AudioSource>();
    sound->playOnAwake = false;
    u->audioSource = sound;
    u->Buy = Sound("ui_buy");
    u->Caution = Sound("ui_error");

    GarageView("View", root, preview, {-390, 130}, {800, 450});
    for (const auto& car : preview.hero) u->CurrentItems.push_back(car);

    // Each car's own tables (cars.json); the bars are laid out for car 0's, which every
    // car shares in length (the catalogue's data test holds them to that).
    for (const CarData& car : CarCatalogue::Get().heroCars) {
        const UpgradePriceData& p = car.upgradePrices;
        // The braces fill the entry by position, so the order engine, suspension, fuel, speed has
        // to match the order of its fields.
        u->carPrices.push_back({p.engine, p.suspension, p.fuel, p.speed});
    }
    // This has to come before the cards, which take their number of segments from the sizes of
    // these lists. The check keeps front() from being called on an empty list.
    if (!u->carPrices.empty()) {
        u->enginePrice = u->carPrices.front().engine;
        u->suspensionPrice = u->carPrices.front().suspension;
        u->fuelPrice = u->carPrices.front().fuel;
        u->speedPrice = u->carPrices.front().speed;
    }
    // The cards stand 320 apart (-750, -430, -110, 210) and are 300 wide, which leaves gaps of 20.
    UpgradeCard(root, "Engine", "ui_icon_engine", -750, u->enginePrice.size(),
                &Upgrade::EngineUpgrade, upgrade, u->TorqueSlider, u->priceTorqueTXT);
    UpgradeCard(root, "Suspension", "ui_icon_suspension", -430, u->suspensionPrice.size(),
                &Upgrade::SuspensionUpgrade, upgrade, u->SuspensionSlider, u->priceSuspensionTXT);
    UpgradeCard(root, "Fuel", "ui_icon_fuel", -110, u->fuelPrice.size(), &Upgrade::FuelUpgrade,
                upgrade, u->FuelSlider, u->priceFuelTXT);
    UpgradeCard(root, "Speed", "ui_icon_speed", 210, u->speedPrice.size(), &Upgrade::SpeedUpgrade,
                upgrade, u->SpeedSlider, u->priceSpeedTXT);

    // The cards' notes on what each kind does; the switcher keeps one open at a time.
    auto* notes = panel.root->AddComponent<ThemeSelection>();
    Ref<ThemeSelection> n = notes;
    auto card = [&](const char* kind) {
        // Searches by the name UpgradeCard gave the card, so the cards must already be built. A
        // null result skips the note for that kind.
        Transform* t = root->Find(std::string(kind) + "Card");
        return t;
    };
    if (Transform* t = card("Engine"))
        notes->engineUpdateGRP = InfoNote(
            t, "Engine",
            [n] {
                if (n) n->ButtonEngineOn();
            },
            [n] {
                if (n) n->ButtonEngineOff();
            });
    if (Transform* t = card("Suspension"))
        notes->suspensionUpdateGRP = InfoNote(
            t, "Suspension",
            [n] {
                if (n) n->ButtonSuspensionOn();
            },
            [n] {
                if (n) n->ButtonSuspensionOff();
            });
    // The switcher's fourth kind is grip; this shop's fourth is the fuel tank.
    if (Transform* t = card("Fuel"))
        notes->gripUpdateGRP = InfoNote(
            t, "Fuel",
            [n] {
                if (n) n->ButtonGripOn();
            },
            [n] {
                if (n) n->ButtonGripOff();
            });
    if (Transform* t = card("Speed"))
        notes->speedUpdateGRP = InfoNote(
            t, "Speed",
            [n] {
                if (n) n->ButtonSpeedOn();
            },
            [n] {
                if (n) n->ButtonSpeedOff();
            });

    Phrase("WheelsCaption", root, "Wheels", {420, 345}, {300, 60}, 42);
    Phrase("PaintCaption", root, "Paint", {560, 110}, {600, 60}, 42);
    for (int c = 0; c < kHeroCarCount; ++c) {
        // Added in car order, so index c in both lists is the group of car c.
        u->wheelGRP.emplace_back(Picker(root, "Wheels", c, 235, false, upgrade));
        u->bodyColorGRP.emplace_back(Picker(root, "Paints", c, 15, true, upgrade));
    }

    // The driving-help switch: the "on" picture is the toggle's graphic.
    SceneObject* switchObj = Group("Assistance", root, kCenter, {520, -170}, {180, 90});
    Image* off = Picture("Off", &switchObj->transform(), "ui_switch_off", {0, 0}, {180, 90});
    Image* on = Picture("On", &switchObj->transform(), "ui_switch_on", {0, 0}, {180, 90});
    // The "on" picture lies over the "off" one, so it lets touches through to the picture below,
    // which is the toggle's target.
    on->raycastTarget = false;
    auto* assist = switchObj->AddComponent<Toggle>();
    assist->targetGraphic = off;
    assist->graphic = on;
    // The switch shows on only for a stored value of 3. Setting it without notice keeps building
    // the panel from counting as a change by the player.
    assist->SetIsOnWithoutNotify(Keys::Assistance.Get() == 3);
    Phrase("AssistanceCaption", &switchObj->transform(), "Assistance", {260, 0}, {320, 70}, 40);
    u->ControllAsist = assist;
    // The new state is ignored: SetControll is told only that the switch was flipped.
    assist->onValueChanged.Add(assist, [upgrade](bool) {
        if (upgrade) upgrade->SetControll();
    });

    ActionButton(
        "UpgradeStart", root, "ui_btn_green", "Start", {690, -380}, {400, 140},
        [upgrade] {
            if (upgrade) upgrade->StartGame();
        },
        "ui_icon_play");
    RoundButton("UpgradeBack", root, "ui_icon_back", {-880, 300}, [hub] {
        if (hub) hub->CarOn();
    });
    u->noSamosaAnim =
        MakeToast("NoCoins", root, "NotEnoughCoins", "Notification", {-270, -200}).anim;

    // The link carries callbacks instead of pointers to the menu objects, each guarded by its own
    // Ref.
    MenuHubLink link;
    link.logChosenItems = [hub] {
        if (hub) hub->TDinfo();
    };
    link.hideAllScreensInstant = [screens] {
        if (screens) screens->HideAllScreenInstant();
    };
    u->mainMenuCtrl = link;
    u->carSelection = built.garage;
    if (built.garage) {
        built.garage->nextMen = panel.root;
        // The garage, and the roster below, get the same coin text as this panel, so whichever of
        // them writes the balance updates this counter.
        built.garage->coinsUpgradeTXT = u->CoinsTXT;
    }
    if (built.roster) built.roster->coinsUpgrade = u->CoinsTXT;
    return panel.screen;
}

}  // namespace content
