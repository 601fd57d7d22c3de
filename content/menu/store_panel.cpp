// The menu's coin store: the same panel the race opens (six coin packs with the store's
// local prices), opened from the top bar's cart button, with a video that pays 1000 coins.
// The store's controller sits on an object of its own that is always active, so the store
// starts when the menu does (the theme shop's coin offer shows its price as soon as the
// store answers) and not only when the panel is first opened.
//
// Button names: "BuyPack0".."BuyPack5", "FreeCoinsVideo", "ShopCloseButton".

#include "content/menu/menu_panels.h"
#include "content/menu/progress_panel_kit.h"
#include "content/services/coin_store.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/services/in_app_controller.h"
#include "game/services/in_app_price_set.h"
#include "game/services/kad.h"
#include "game/shell/character_selection.h"
#include "game/shell/main_menu_canvas_control.h"
#include "game/shell/menu_tools.h"
#include "game/shell/screen_item.h"

namespace content {

using namespace engine;
using namespace game;

namespace {

ScreenItem* BuildStorePanel(MenuParts& parts) {
    auto* controller = SceneObject::Create("InAppController")->AddComponent<InAppController>();
    if (parts.tools) controller->homeCoinText = parts.tools->CoinsTXT;

    SceneObject* store = SceneObject::Create("CoinStore");
    CoinStoreOptions options;
    options.withController = false;
    options.onClose = [hub = Ref<CharacterSelection>(parts.hub),
                       screens = Ref<MainMenuCanvasControl>(parts.screens)] {
        if (hub) hub->InAppOff();
        if (screens) screens->ShowThemeSelection();
    };
    BuildCoinStore(*store, options);
    auto* prices = store->GetComponent<InAppPriceSet>();
    if (prices && parts.tools) prices->themeCoinTXT = parts.tools->CoinsTXT;

    // The coin gift of a watched video ("SAMOSA1000"), beside the balance.
    if (Transform* panel = store->transform().Find("StorePanel")) {
        // A wide, low button between the title and the packs.
        progress::VideoButton("FreeCoinsVideo", panel, "FreeCoinsVideo", {330, 300}, {560, 88}, [] {
            if (KAD::instance) KAD::instance->ShowVideoAd("SAMOSA1000");
        });
    }
    return store->GetComponent<ScreenItem>();
}

}  // namespace

void RegisterStorePanels() { RegisterMenuPanel(kShopPanel, BuildStorePanel); }

}  // namespace content
