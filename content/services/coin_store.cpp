/*
 * Builds the coin shop as one UI tree: a backdrop, a panel, a card for each pack and a close
 * button. The cards follow InAppController's pack list, and each gets a BuyRentButtonControl that
 * refers to its button, price and quantity and is registered with the shared InAppPriceSet. Buying
 * goes through that price set, and so does closing, before the caller's hook or the race's
 * switcher takes over.
 */
#include "content/services/coin_store.h"

#include "content/race/ui_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/progress/buy_rent_button_control.h"
#include "game/race/level_canvas_control.h"
#include "game/services/in_app_controller.h"
#include "game/services/in_app_price_set.h"
#include "game/shell/screen_item.h"

namespace content {

using namespace engine;
using namespace game;
using namespace content::ui;

Template CoinStoreTemplate() {
    return Template{"CoinStore", [](SceneObject& store) { BuildCoinStore(store); }};
}

void BuildCoinStore(SceneObject& store, const CoinStoreOptions& options) {
    Canvas* canvas = store.AddComponent<Canvas>();
    canvas->scaleMode = CanvasScaleMode::Expand;  // fits any window
    canvas->sortingOrder = 20;
    RectTransform::Of(store);
    Transform* root = &store.transform();

    // A dim backdrop that catches taps meant for the race below.
    Image* dim = Picture("Dim", root, "ui_dim", {0, 0}, {4000, 3000}, Color(0, 0, 0, 0.55f));
    dim->raycastTarget = true;
    const Vec2 size{1500, 880};
    SceneObject* panel = Group("StorePanel", root, kCenter, {0, 0}, size);
    ClearOfTopBar(*panel, size);
    Transform* pt = &panel->transform();
    Picture("Back", pt, "ui_panel", {0, 0}, {1500, 880})->raycastTarget = true;
    Image* header = Picture("Header", pt, "ui_panel_header", {0, 410}, {1200, 130});
    header->raycastTarget = false;
    Phrase("Title", &header->transform(), "CoinStore", {0, 4}, {1100, 100}, 62);

    auto* priceSet = store.AddComponent<InAppPriceSet>();
    priceSet->showPriceWhenEnabled = true;
    if (options.withController) store.AddComponent<InAppController>();

    // The balance, top left.
    Picture("CoinIcon", pt, "ui_icon_coin", {-640, 330}, {70, 70})->raycastTarget = false;
    priceSet->coinText =
        Label("Balance", pt, "0", {-515, 330}, {160, 70}, 46, Color::Hex(0xffe14f));

    const auto& packs = InAppController::Packs();
    for (size_t i = 0; i < packs.size(); ++i) {
        const InAppController::Pack& pack = packs[i];
        // Three cards to a row: the remainder picks the column and the quotient the row. Pack 4 is
        // in column 1 of row 1, so it lands at (0, -210).
        const float x = -480.f + 480.f * (i % 3), y = 120.f - 330.f * (i / 3);
        // The index also forms the picture and phrase names, so adding or reordering packs means
        // matching "ui_coin_pack" and "CoinPack" entries.
        const std::string n = std::to_string(i);
        Image* card = Picture("Pack" + n, pt, "ui_store_card", {x, y}, {420, 300});
        card->raycastTarget = false;
        Transform* ct = &card->transform();
        Image* coins = Picture("Coins", ct, "ui_coin_pack" + n, {-110, 40}, {170, 150});
        coins->raycastTarget = false;
        coins->preserveAspect = true;
        Phrase("Name", ct, "CoinPack" + n, {70, 82}, {240, 70}, 28);
        Text* quantity = Label("Quantity", ct, std::to_string(pack.coins), {70, 14}, {240, 60}, 40,
                               Color::Hex(0xffe14f));

        // The callback runs long after this loop pass, so it keeps its own copy of the name.
        const std::string sku = pack.name;
        Button* buy = ActionButton("BuyPack" + n, ct, "ui_btn_green", "", {0, -90}, {300, 90},
                                   [priceSet, sku] { priceSet->PurchaseItem(sku); });
        // The price: the store's text once it answers, "Not Available" until then.
        LocalizedText* price =
            Phrase("Price", &buy->transform(), "NotAvailable", {0, 0}, {280, 80}, 34);

        auto* control = card->gameObject().AddComponent<BuyRentButtonControl>();
        // The pack holds a pointer to its product id, so every pack in the list must have one set.
        control->identifier = *pack.productId;
        control->button = buy;
        control->imageGreen = buy->GetComponent<Image>();
        control->imageCoin = coins;
        control->textPrice = price->GetComponent<Text>();
        control->textQuantity = quantity;
        priceSet->storePrices.emplace_back(control);
    }

    ActionButton(
        "ShopCloseButton", pt, "ui_btn_round_red", "", CloseButtonPlace(size),
        {kCloseButtonSize, kCloseButtonSize},
        [priceSet, onClose = options.onClose] {
            // The shop is hidden first, then at most one follow-up runs: the caller's hook if
            // given, else the race's switcher if the scene has one. The hook is copied into the
            // callback because the options may be a temporary that is gone by the time of the tap.
            priceSet->HideShop();
            if (onClose)
                onClose();
            else if (auto* screens = SceneObject::FindObjectOfType<LevelCanvasControl>())
                screens->CloseShop();
        },
        "ui_icon_close");
    store.AddComponent<ScreenItem>();
}

}  // namespace content
