// The character roster panel: one driver card at a time with the neighbours at the sides,
// the driver's line, the price and rent buttons, and the select button back to the garage.

#include <string>
#include <vector>

#include "content/menu/progress_panel_kit.h"
#include "content/menu/progress_panels.h"
#include "content/menu/progress_panels_built.h"
#include "content/menu/shop_data.h"
#include "content/race/ui_kit.h"
#include "content/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "game/progress/character_select.h"
#include "game/progress/item_select.h"
#include "game/services/kad.h"
#include "game/shell/character_selection.h"
#include "game/shell/screen_item.h"

namespace content {

using namespace engine;
using namespace game;
using namespace content::ui;
using namespace content::progress;

namespace {

/// A driver card: frame and portrait (both take the locked or normal look).
SceneObject* Card(const std::string& name, Transform* parent, const std::string& portrait, Vec2 pos,
                  float scale) {
    SceneObject* card = Group(name, parent, kCenter, pos, {380 * scale, 520 * scale}, false);
    Image* frame =
        Picture("Frame", &card->transform(), "ui_char_card", {0, 0}, {380 * scale, 520 * scale});
    frame->type = ImageType::Sliced;
    frame->raycastTarget = false;
    Picture("Portrait", &card->transform(), portrait, {0, 20 * scale}, {260 * scale, 420 * scale})
        ->raycastTarget = false;
    return card;
}

}  // namespace

ScreenItem* BuildRosterPanel(MenuParts& parts) {
    PanelsBuilt& built = Built();
    Panel panel = MakePanel("CharacterSelection", parts.canvas, false);
    Transform* root = &panel.root->transform();
    auto* r = panel.root->AddComponent<CharacterSelect>();
    built.roster = r;
    Ref<CharacterSelect> roster = r;
    Ref<CharacterSelection> hub = parts.hub;

    TitlePlate(root, "SelectCharacter");
    r->coinsTXT = CoinCounter(parts, root);
    auto* sound = panel.root->AddComponent<AudioSource>();
    sound->playOnAwake = false;
    r->audioSource = sound;
    r->okClip = Sound("ui_ok");
    r->errorClip = Sound("ui_error");
    auto* voice = Group("Voice", root)->AddComponent<AudioSource>();
    voice->playOnAwake = false;
    r->characterAudio = voice;
    const ShopData& shop = ShopData::Get();
    const bool hindi = parts.hub && parts.hub->activateHindiAudio;
    for (const auto& clip : SoundSet(shop.VoiceSet(hindi ? "Hindi" : "English")))
        r->characterVoices.push_back(clip);

    for (const DriverData& d : shop.drivers) {
        r->CurrentItems.emplace_back(Card(d.name, root, d.portrait, {0, 20}, 0.95f));
        r->PrevItems.emplace_back(Card("Prev", root, d.portrait, {-620, 40}, 0.55f));
        r->NextItems.emplace_back(Card("Next", root, d.portrait, {620, 40}, 0.55f));
        r->characterUpgradeLoader.emplace_back(
            &Phrase("About", root, d.about, {0, -270}, {900, 70}, 40)->gameObject());
    }
    r->charactersName = Label("Name", root, "", {0, 300}, {600, 90}, 56, Color::Hex(0xffe14f));
    r->characterMat = {LockedLook(), NormalLook()};
    for (const DriverData& d : shop.drivers) r->itemsPrice.push_back(d.price);
    Image* owned = Picture("Owned", root, "ui_btn_round_green", {150, 250}, {110, 110});
    owned->raycastTarget = false;
    Picture("Check", &owned->transform(), "ui_icon_check", {0, 0}, {70, 70})->raycastTarget = false;
    r->upgradeCharacter = &owned->gameObject();

    auto browse = [roster, sound](bool next) {
        if (!roster) return;
        next ? roster->NextCharacter() : roster->PrevCharacter();
        if (sound->clip && sound->isActiveAndEnabled()) sound->Play();
    };
    ActionButton("CharacterPrev", root, "ui_arrow_left", "", {-400, 40}, {120, 140},
                 [browse] { browse(false); });
    ActionButton("CharacterNext", root, "ui_arrow_right", "", {400, 40}, {120, 140},
                 [browse] { browse(true); });

    // --- buying and renting ---
    Text* price = nullptr;
    Button* buy = PriceButton(
        "CharacterBuy", root, {-230, -410}, {380, 130},
        [roster] {
            if (roster) roster->Buy();
        },
        &price);
    r->priceIcon = &buy->gameObject();
    r->CurentValue = price;
    auto rentVideo = [] {
        if (KAD::instance) KAD::instance->ShowVideoAd("CHARACTER");
    };
    Button* rent =
        VideoButton("CharacterRent", root, "Rent", {220, -410}, {420, 130}, rentVideo, true);
    r->rentIcon = &rent->gameObject();
    Image* badge =
        Picture("RentsLeft", &rent->transform(), "ui_btn_round_yellow", {190, 52}, {70, 70});
    badge->raycastTarget = false;
    r->rentAmountTXT = Label("Count", &badge->transform(), "3", {0, 2}, {60, 60}, 36);
    r->adButton =
        &VideoButton("CharacterVideo", root, "WatchVideo", {220, -410}, {420, 130}, rentVideo)
             ->gameObject();

    // --- choosing ---
    auto chosen = [roster, hub] {
        if (roster) roster->SelectCurrent();
        if (hub) hub->CharacterSelected();
    };
    r->gameStart = ActionButton("CharacterSelect", root, "ui_btn_green", "Select", {690, -410},
                                {380, 130}, chosen, "ui_icon_check");
    r->startOn = Color::white();
    r->startOff = Color(0.55f, 0.55f, 0.55f, 1);
    r->carSelectionButton = RoundButton("CharacterCar", root, "ui_icon_car", {-700, -410}, chosen);
    RoundButton("CharacterBack", root, "ui_icon_back", {-860, -410}, [hub] {
        if (hub) hub->CharacterSelected();
    });
    r->noSamosaAnim = MakeToast("NoCoins", root, "NotEnoughCoins", "Notification", {0, -170}).anim;

    r->carSelect = built.garage;
    if (built.garagePanel) r->nextMen = built.garagePanel;

    if (parts.hub) {
        CharacterPanelLink& link = parts.hub->characterSelec;
        link.panel = panel.root;
        link.CurrentCharacterGRPSet = [roster] {
            if (roster) roster->CurrentCharacterGRPSet();
        };
    }
    return panel.screen;
}

}  // namespace content
