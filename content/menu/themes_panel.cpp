// The theme shop and the level list panels: four world cards (three of them for sale, or
// to try with a video) and the six levels of the chosen world with their padlocks and stars.

#include <algorithm>
#include <string>

#include "content/menu/progress_panel_kit.h"
#include "content/menu/progress_panels.h"
#include "content/menu/progress_panels_built.h"
#include "content/menu/shop_data.h"
#include "content/race/ui_kit.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/progress/after_unlock.h"
#include "game/progress/buy_rent_button_control.h"
#include "game/progress/character_select.h"
#include "game/progress/level_list.h"
#include "game/progress/level_lock_data.h"
#include "game/progress/rcg_shop.h"
#include "game/progress/selection_highlight.h"
#include "game/progress/theme_merges.h"
#include "game/progress/theme_names.h"
#include "game/services/in_app_controller.h"
#include "game/services/kad.h"
#include "game/shell/character_selection.h"
#include "game/shell/hide_in_android.h"
#include "game/shell/screen_item.h"
#include "game/shell/scroll_rect_snap_cs.h"

namespace content {

using namespace engine;
using namespace game;
using namespace content::ui;
using namespace content::progress;

namespace {

/// Spacing of the world cards on the carousel, UI units: the middle card and its two
/// neighbours show, the fourth waits off screen (wherever the carousel's wrap of 1200
/// screen pixels falls on a screen from 1280 to 3600 pixels wide).
constexpr float kCardSpacing = 640;

/// Page dot `t` under the carousel: the grey one always, the lit one only for the world in
/// the middle.
Image* Dot(Transform* root, int t, bool lit) {
    Image* dot =
        Picture(lit ? "DotOn" : "DotOff", root, lit ? "ui_btn_round_yellow" : "ui_btn_round_grey",
                {-75.f + 50.f * static_cast<float>(t), -352}, {36, 36});
    dot->raycastTarget = false;
    return dot;
}

/// The smallest coin pack under the worlds, for a player a few coins short of one; its
/// price is the store's, shown once the store answers (the shop's "initialised" event).
void CoinPackOffer(Transform* root, RCGShop& shop) {
    const auto& packs = InAppController::Packs();
    if (packs.empty()) return;
    const std::string sku = packs.front().name;
    Button* offer =
        ActionButton("ThemeCoinPack", root, "ui_btn_green", "", {110, -430}, {460, 120}, [sku] {
            if (InAppController::instance) InAppController::instance->BuyConsumable(sku);
        });
    Transform* ot = &offer->transform();
    Image* coin = Picture("Coin", ot, "ui_icon_coin", {-170, 0}, {80, 80});
    coin->raycastTarget = false;
    Text* quantity =
        Label("Quantity", ot, "+" + std::to_string(packs.front().coins), {-50, 0}, {160, 80}, 44);
    Text* price = Label("Price", ot, "", {120, 0}, {180, 80}, 40);
    auto* control = offer->gameObject().AddComponent<BuyRentButtonControl>();
    control->identifier = *packs.front().productId;
    control->button = offer;
    control->imageGreen = offer->GetComponent<Image>();
    control->imageCoin = coin;
    control->textPrice = price;
    control->textQuantity = quantity;
    shop.buttonPurchaseCoins.emplace_back(control);
    shop.storeIsInitialized = [] { return InAppController::IsInitialized(); };
    shop.storeProductPrice = [](int i) {
        const auto& all = InAppController::Packs();
        return i >= 0 && i < static_cast<int>(all.size())
                   ? InAppController::GetLocalizedPriceString(
                         *all[static_cast<size_t>(i)].productId)
                   : std::string("Not Available");
    };
}

}  // namespace

ScreenItem* BuildThemePanel(MenuParts& parts) {
    PanelsBuilt& built = Built();
    Panel panel = MakePanel("ThemeSelection", parts.canvas, true);
    Transform* root = &panel.root->transform();
    auto* shop = panel.root->AddComponent<RCGShop>();
    built.shop = shop;
    Ref<RCGShop> shopRef = shop;
    Ref<CharacterSelection> hub = parts.hub;

    TitlePlate(root, "SelectTheme");
    shop->themeCoinUpgrade = CoinCounter(parts, root);
    shop->unselectedColor = Color(0.62f, 0.62f, 0.66f, 1);
    shop->selectedColor = Color::white();
    Ref<Text>* bests[] = {&shop->firstThemeTXT, &shop->secondThemeTXT, &shop->thirdThemeTXT,
                          &shop->fourthThemeTXT};

    // The worlds on an endless carousel: drag it, and it settles with one world in the
    // middle and lights that world's page dot; the neighbours show at the sides.
    // Just under the top bar's buttons (the side cards reach up beside them).
    SceneObject* strip = Group("ThemeCarousel", root, kCenter, {0, -5}, {1920, 660});
    Image* dragArea =
        Picture("DragArea", &strip->transform(), "", {0, 0}, {1920, 660}, Color(1, 1, 1, 0));
    dragArea->raycastTarget = true;
    auto* scroll = strip->AddComponent<ScrollView>();
    scroll->vertical = false;
    scroll->movementType = ScrollMovement::Unrestricted;
    SceneObject* cards = Group("Cards", &strip->transform(), kCenter, {0, 0}, {620, 620});
    scroll->content = &RectTransform::Of(*cards);
    scroll->viewport = &RectTransform::Of(*strip);
    auto* carousel = cards->AddComponent<ScrollRectSnap_CS>();
    carousel->panel = &RectTransform::Of(*cards);
    carousel->center = &RectTransform::Of(*Group("Center", &strip->transform()));
    scroll->onBeginDrag.Add(carousel, [c = Ref<ScrollRectSnap_CS>(carousel)] {
        if (c) c->StartDrag();
    });
    scroll->onEndDrag.Add(carousel, [c = Ref<ScrollRectSnap_CS>(carousel)] {
        if (c) c->EndDrag();
    });

    const std::vector<ThemeData>& themes = ShopData::Get().themes;
    for (int t = 0; t < kThemeCount && t < static_cast<int>(themes.size()); ++t) {
        const ThemeData& theme = themes[static_cast<size_t>(t)];
        Button* card =
            ActionButton("Theme" + std::to_string(t), &cards->transform(), theme.card, "",
                         {kCardSpacing * static_cast<float>(t), 0}, {475, 618}, [shopRef, hub, t] {
                             if (shopRef) shopRef->UnlockLevel(t);
                             if (hub) hub->ThemeSelected();
                         });
        carousel->bttn.emplace_back(card);
        // Keyboard and remote focus: a bought world hands the focus back to its card.
        card->gameObject().AddComponent<SelectionHighlight>();
        Transform* c = &card->transform();
        Phrase("Name", c, ThemeNamePhrase(t), {0, 250}, {425, 88}, 56);
        Image* bestPlate = Picture("Best", c, "ui_plate_best", {0, -150}, {375, 112});
        bestPlate->type = ImageType::Sliced;
        bestPlate->raycastTarget = false;
        Text* best = Label("Score", &bestPlate->transform(), "0M", {50, 0}, {250, 88}, 50);
        *bests[t] = best;
        Dot(root, t, false);
        carousel->dots.emplace_back(Dot(root, t, true));
        if (t == 0) continue;  // the first world is always open

        Image* lock = Picture("Lock", c, "ui_theme_lock", {0, 0}, {475, 618});
        lock->raycastTarget = false;
        const int item = t - 1;
        // The price button ("ButtonSamosa") and its label of the same name, which the shop
        // hides with the coin once the world is open.
        Button* price = ActionButton("ButtonSamosa", c, "ui_btn_green", "", {0, -110}, {375, 125},
                                     [shopRef, item] {
                                         if (shopRef) shopRef->BuyItem(item);
                                     });
        price->gameObject().AddComponent<AfterUnlock>();
        SceneObject* label =
            Group("ButtonSamosa", &price->transform(), kCenter, {0, 0}, {375, 125});
        Picture("Coin", &label->transform(), "ui_icon_coin", {-125, 0}, {78, 78})->raycastTarget =
            false;
        Label("Price", &label->transform(), std::to_string(theme.price), {38, 0}, {238, 100}, 54);
        Button* tryButton = VideoButton(
            "ThemeTry" + std::to_string(t), c, "TryTheme", {0, -238}, {412, 120}, [item] {
                if (KAD::instance) KAD::instance->ShowVideoAd("THEME" + std::to_string(item));
            });
        ShopItem s;
        s.itemButton = &card->gameObject();
        s.ID = item;
        s.costToUnlock = theme.price;
        s.lockIcon = &lock->gameObject();
        s.levelPrefsName = theme.shopKey;
        s.tryButton = &tryButton->gameObject();
        s.bestScoreTXT = best;
        shop->shopItems.push_back(s);
    }
    // The worlds' pictures are drawn once each, one per frame, while the menu opens (their
    // textures are ready before the carousel turns), then the holder goes.
    SceneObject* warmup = Group("WorldPictures", root, kCenter, {0, 0}, {10, 10});
    for (const ThemeData& theme : themes) {
        Image* pic = Picture(theme.card, &warmup->transform(), theme.card, {0, 0}, {10, 10},
                             Color(1, 1, 1, 0));
        pic->raycastTarget = false;
        pic->gameObject().SetActive(false);
    }
    warmup->AddComponent<ThemeMerges>();

    // The carousel opens on the chosen world.
    const int chosen = std::clamp(Keys::SelectedTheme.Get(), 0, kThemeCount - 1);
    RectTransform::Of(*cards).SetAnchoredPosition({-kCardSpacing * static_cast<float>(chosen), 0});
    shop->noSamosaAnim =
        MakeToast("NoCoins", root, "NotEnoughCoins", "Notification", {0, 320}).anim;
    if (shop->themeCoinUpgrade) shop->coinsText = &shop->themeCoinUpgrade->gameObject();
    CoinPackOffer(root, *shop);
    return panel.screen;
}

ScreenItem* BuildLevelPanel(MenuParts& parts) {
    PanelsBuilt& built = Built();
    Panel panel = MakePanel("LevelSelection", parts.canvas, false);
    Transform* root = &panel.root->transform();
    auto* list = panel.root->AddComponent<LevelList>();
    built.levels = list;
    Ref<LevelList> listRef = list;
    Ref<CharacterSelection> hub = parts.hub;

    TitlePlate(root, "SelectLevel");
    Text* themeName = Phrase("ThemeName", root, ThemeNamePhrase(Keys::SelectedTheme.Get()),
                             {0, 300}, {700, 90}, 56, {}, Color::Hex(0xffe14f))
                          ->GetComponent<Text>();
    if (parts.hub && !parts.hub->themeNameTXT) parts.hub->themeNameTXT = themeName;

    for (int i = 0; i < kLevelsPerTheme; ++i) {
        Button* b = ActionButton("LevelButton" + std::to_string(i), root, "ui_level_button", "",
                                 {-700.f + 280.f * i, 20}, {240, 252}, [listRef, i] {
                                     if (listRef) listRef->SelectCurrentLevel(i);
                                 });
        Transform* bt = &b->transform();
        Label("Number", bt, std::to_string(i + 1), {0, 38}, {160, 120}, 90);
        auto* data = b->gameObject().AddComponent<LevelLockData>();

        SceneObject* stars = Group("Stars", bt, kCenter, {0, -58}, {200, 60});
        SceneObject* layout =
            Group("VerticalLayoutGRPLevel", &stars->transform(), kCenter, {0, 0}, {200, 60});
        for (int s = 0; s < 3; ++s)
            Picture("Slot", &layout->transform(), "ui_star_small_empty", {-62.f + 62.f * s, 0},
                    {56, 56})
                ->raycastTarget = false;
        SceneObject* fill =
            Group("LevelStarFillGRP", &layout->transform(), kCenter, {0, 0}, {200, 60}, false);
        for (int s = 0; s < 3; ++s)
            Picture(std::to_string(s + 1), &fill->transform(), "ui_star_small_filled",
                    {-62.f + 62.f * s, 0}, {56, 56})
                ->raycastTarget = false;
        data->bestScoreObject = stars;

        Image* lock = Picture("Lock", bt, "ui_level_button_locked", {0, 0}, {240, 252});
        lock->raycastTarget = false;
        Picture("Padlock", &lock->transform(), "ui_icon_lock", {0, 10}, {110, 110})->raycastTarget =
            false;
        data->lockObject = &lock->gameObject();
        list->totalLevelList.emplace_back(data);
    }
    list->levelLockMessage = MakeToast("LevelLocked", root, "LevelLocked", "COME", {0, -300}).anim;
    RoundButton("LevelBack", root, "ui_icon_back", {-860, -410}, [hub] {
        if (hub) hub->LevelOn();
    });
    // How to drive with a keyboard: the desktop's hint (a phone has the paddles only).
    LocalizedText* keys = Phrase("KeysHint", root, "KeysHint", {0, -420}, {1300, 70}, 36);
    keys->gameObject().AddComponent<HideInAndroid>();

    list->characterSelect = built.roster;
    list->characterSelection.levelSelected = [hub] {
        if (hub) hub->LevelSelected();
    };
    if (parts.hub)
        parts.hub->levelList.SetCurrentLevelList = [listRef](int theme) {
            if (listRef) listRef->SetCurrentLevelList(theme);
        };
    return panel.screen;
}

}  // namespace content
