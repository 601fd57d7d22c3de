// The car garage panel: the preview car on its stand between the neighbours' pictures,
// browse arrows, the price and rent buttons, the lock gate, the upgrade and start buttons.

#include <string>
#include <vector>

#include "content/cars/car_catalogue.h"
#include "content/cars/car_templates.h"
#include "content/menu/progress_panel_kit.h"
#include "content/menu/progress_panels.h"
#include "content/menu/progress_panels_built.h"
#include "content/menu/shop_data.h"
#include "content/race/ui_kit.h"
#include "content/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "game/progress/item_select.h"
#include "game/services/kad.h"
#include "game/shell/character_selection.h"
#include "game/shell/main_menu_canvas_control.h"
#include "game/shell/screen_item.h"
#include "game/vehicle/car_customization_loader.h"

namespace content {

using namespace engine;
using namespace game;
using namespace content::ui;
using namespace content::progress;

namespace {

// Opaque mid-grey that becomes startOff, the counterpart of the white startOn.
constexpr Color kStartOff{0.55f, 0.55f, 0.55f, 1};

/// The garage's picture of each car of a list (cars.json "icon").
std::vector<Sprite> Icons(const std::vector<CarData>& cars) {
    // One sprite is added per car with none left out, so entry i is the picture of car i in the
    // same list.
    std::vector<Sprite> icons;
    for (const CarData& car : cars) icons.push_back(Sprites::Get(car.icon));
    return icons;
}

/// The looks the garage paints on the hero previews: body, wheels and their two materials.
void WireLooks(ItemSelect& g, const GaragePreview& preview) {
    // Apart from carBodyExtra, each pass adds a fixed number of entries whatever it finds, which
    // keeps the lists in step. CarBodyMat is flat with two entries per car, the locked look at 2k
    // and the normal one at 2k + 1, so car 3 owns entries 6 and 7. The wheel lists are nested and
    // use k itself.
    for (size_t k = 0; k < preview.hero.size(); ++k) {
        auto* looks =
            preview.hero[k] ? preview.hero[k]->GetComponent<CarCustomizationLoader>() : nullptr;
        // A car without a loader still gets an empty Ref here and an empty wheel list below;
        // skipping it would shift the entries of the cars after it by one.
        g.CarBody.emplace_back(looks ? looks->Body : Ref<SpriteRenderer>());
        g.CarBodyMat.push_back(LockedLook());
        g.CarBodyMat.push_back(NormalLook());
        std::vector<Ref<SpriteRenderer>> wheels;
        if (looks) wheels = {looks->FrontWheel, looks->BackWheel};
        g.tibboWheels.push_back(wheels);
        g.tibboWheelsMat.push_back({LockedLook(), NormalLook()});
        // Only index 12 adds to carBodyExtra, so its body is the first entry there, not the
        // thirteenth. Reordering the hero cars would pick the extra body of another car.
        if (k == 12 && looks) g.carBodyExtra.push_back(looks->bodyExtra);
    }
    // The global lists: every paint, the hero cars' wheel list (four per car), and the
    // rival-group cars' wheels one car after the other.
    const CarCatalogue& cat = CarCatalogue::Get();
    for (size_t i = 0; i < cat.paints.size(); ++i)
        g.colorMaterialItems.push_back(PaintMaterial(static_cast<int>(i)));
    // The first hero car's wheel list stands for the whole hero group. If Hero(0) gives null,
    // wheelItems stays empty.
    if (const CarData* first = cat.Hero(0))
        for (const std::string& w : first->wheelUpgrade) g.wheelItems.push_back(Sprites::Get(w));
    // Taken from the finished paint list, so this has to stay after the loop that fills it.
    g.mogwitsColorMaterialItems = g.colorMaterialItems;
    // The result is flat: a car's wheels start where those of the cars before it end. With four
    // wheels each, rival car 2 begins at index 8.
    for (const CarData& rival : cat.rivalCars)
        for (const std::string& w : rival.wheelUpgrade)
            g.mogwitsWheelItems.push_back(Sprites::Get(w));
    g.characterMat = {LockedLook(), NormalLook()};
}

}  // namespace

// Puts one ItemSelect on a new panel and fills its fields with the widgets, lists and callbacks it
// works on; what a tap leads to is left to ItemSelect and the hub. The panel is recorded in
// Built() first, and the hub's link is filled last, if there is a hub.
ScreenItem* BuildGaragePanel(MenuParts& parts) {
    PanelsBuilt& built = Built();
    const GaragePreview& preview = Preview();
    Panel panel = MakePanel("CarSelection", parts.canvas, true);
    Transform* root = &panel.root->transform();
    auto* g = panel.root->AddComponent<ItemSelect>();
    // The callbacks below keep this Ref and test it before use, so a tap or a hub call does
    // nothing once the component is gone.
    Ref<ItemSelect> garage = g;
    built.garage = g;
    built.garagePanel = panel.root;

    TitlePlate(root, "SelectCar");
    g->coinsTEXT = CoinCounter(parts, root);
    auto* sound = panel.root->AddComponent<AudioSource>();
    sound->playOnAwake = false;
    g->audioSource = sound;
    g->okClip = Sound("ui_ok");
    g->errorClip = Sound("ui_error");

    // --- the car on its stand, its name and its neighbours ---
    GarageView("View", root, preview, {0, 30}, {1120, 630});
    Image* namePlate = Picture("NamePlate", root, "ui_plate_title", {0, 300}, {440, 96});
    namePlate->type = ImageType::Sliced;
    namePlate->raycastTarget = false;
    g->carNameTXT = Phrase("Name", &namePlate->transform(), "Car0", {0, 2}, {400, 80}, 46);
    // A tap on the closed gate tells which level opens it.
    Button* gate =
        ActionButton("CarLockGate", root, "ui_lock_gate", "", {0, 10}, {780, 520}, [garage] {
            // The same method as the price button's, called with 0 where that one passes 1.
            if (garage) garage->Buy(0);
        });
    g->carLockGate = &gate->gameObject();
    auto side = [&](const char* name, float x) {
        Image* img = Picture(name, root, "", {x, 40}, {300, 177}, Color(1, 1, 1, 0.85f));
        img->preserveAspect = true;
        img->raycastTarget = false;
        return img;
    };
    // The hero and rival fields share one Image on each side, so a picture set through either
    // shows in the same place; only the icon lists differ by group.
    g->prevItemImage = g->prevMogwitCarImage = side("PrevCar", -790);
    g->nextItemImage = g->nextMogwitCarImage = side("NextCar", 790);
    g->itemIcons = Icons(CarCatalogue::Get().heroCars);
    g->mogwitCarItemIcons = Icons(CarCatalogue::Get().rivalCars);
    auto browse = [garage, sound](bool next) {
        if (!garage) return;
        next ? garage->NextCar() : garage->PrevCar();
        // No clip is assigned in this function, so the arrows are silent until something gives the
        // source one. The source sits on the same object as the garage, which is why the garage
        // test above also covers it.
        if (sound->clip && sound->isActiveAndEnabled()) sound->Play();
    };
    ActionButton("CarPrev", root, "ui_arrow_left", "", {-610, 30}, {120, 140},
                 [browse] { browse(false); });
    ActionButton("CarNext", root, "ui_arrow_right", "", {610, 30}, {120, 140},
                 [browse] { browse(true); });

    // --- buying and renting (shown while the car is not owned) ---
    Text* price = nullptr;
    // PriceButton passes its label back through price, so currentValueTXT can be set only after
    // this call.
    Button* buy = PriceButton(
        "CarBuy", root, {-230, -410}, {380, 130},
        [garage] {
            if (garage) garage->Buy(1);
        },
        &price);
    // This is the whole button, so switching it off removes the tap area along with the price.
    g->priceIcon = &buy->gameObject();
    g->currentValueTXT = price;
    Button* rent = VideoButton(
        "CarRent", root, "Rent", {220, -410}, {420, 130},
        [] {
            if (KAD::instance) KAD::instance->ShowVideoAd("GIFTCAR");
        },
        true);
    g->rentIcon = &rent->gameObject();
    Image* badge =
        Picture("RentsLeft", &rent->transform(), "ui_btn_round_yellow", {190, 52}, {70, 70});
    badge->raycastTarget = false;
    g->rentAmountTXT = Label("Count", &badge->transform(), "3", {0, 2}, {60, 60}, 36);

    // --- what an owned car can do ---
    MenuHubLink link;
    Ref<CharacterSelection> hub = parts.hub;
    Ref<MainMenuCanvasControl> screens = parts.screens;
    link.logChosenItems = [hub] {
        if (hub) hub->TDinfo();
    };
    link.hideAllScreensInstant = [screens] {
        if (screens) screens->HideAllScreenInstant();
    };
    // With the hub gone this answers false, as if no level selection were on.
    link.levelSelectionOn = [hub] { return hub && hub->levelSelectionOn; };
    link.levelSelected = [hub] {
        if (hub) hub->LevelSelected();
    };
    g->mainMenuCtrl = link;
    // Stands where the rent button is (x 230 against 220 in the same row), so the two must not
    // show together. The tap goes to the hub; only without one does the panel select the car
    // itself.
    g->upgradeOption = ActionButton(
        "CarUpgrade", root, "ui_btn_yellow", "Upgrade", {230, -410}, {380, 130},
        [hub, garage] {
            if (hub)
                hub->CarSelected();
            else if (garage)
                garage->SelectCurrent();
        },
        "ui_icon_engine");
    g->upgradeOn = Color::white();
    g->gameStart = ActionButton(
        "CarStart", root, "ui_btn_green", "Play", {690, -410}, {380, 130},
        [garage] {
            if (garage) garage->DirectGameStart();
        },
        "ui_icon_play");
    g->startOn = Color::white();
    g->startOff = kStartOff;
    RoundButton("CarDriver", root, "ui_icon_person", {-700, -410}, [hub] {
        if (hub) hub->CharacterOn();
    });
    RoundButton("CarBack", root, "ui_icon_back", {-860, -410}, [hub] {
        if (hub) hub->LevelsOn();
    });

    // --- messages ---
    g->noSamosaAnim = MakeToast("NoCoins", root, "NotEnoughCoins", "Notification", {0, -170}).anim;
    Toast gateMsg = MakeToast("CarLocked", root, "CarLockedMessage", "Notification", {0, -170});
    g->noCarAvailableAnim = gateMsg.anim;
    g->carUnlockMessage = gateMsg.text;

    // --- previews and prices ---
    for (const auto& car : preview.hero) g->CurrentItems.push_back(car);
    // CurrentItems and the CarBody list filled by WireLooks both follow preview.hero, so the same
    // index means the same car in both.
    for (const auto& car : preview.rival) g->MogwitCarCurrentItems.push_back(car);
    WireLooks(*g, preview);
    g->itemsPrice = ShopData::Get().carPrices;
    // Set only if the upgrade panel was built before this one, so the build order of the two
    // matters.
    if (built.upgradePanel) g->nextMen = built.upgradePanel;

    // The hub drives the panel through these calls.
    if (parts.hub) {
        // A reference into the hub, so the assignments below change the hub's own link and not a
        // copy.
        CarPanelLink& hubLink = parts.hub->carSelection;
        hubLink.panel = panel.root;
        hubLink.CurrentCarGRPSet = [garage] {
            if (garage) garage->CurrentCarGRPSet();
        };
        hubLink.ResetCars = [garage] {
            if (garage) garage->ResetCars();
        };
        hubLink.SetCarColorMode = [garage] {
            if (garage) garage->SetCarColorMode();
        };
        hubLink.SelectCurrent = [garage] {
            if (garage) garage->SelectCurrent();
        };
        hubLink.SetBikeCustomization = [garage] {
            if (garage) garage->SetBikeCustomization();
        };
        hubLink.SetDynamicBikeCustomization = [garage] {
            if (garage) garage->SetDynamicBikeCustomization();
        };
    }
    return panel.screen;
}

}  // namespace content
