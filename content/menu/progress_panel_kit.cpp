#include "content/menu/progress_panel_kit.h"

#include "content/race/ui_kit.h"
#include "engine/audio/audio_source.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/render/animator_controller.h"
#include "engine/render/come_animator.h"
#include "engine/render/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "game/progress/video_offer_button.h"
#include "game/services/ad_button_visibility.h"
#include "game/shell/menu_tools.h"
#include "game/shell/screen_item.h"

namespace content::progress {

using namespace engine;
using namespace content::ui;

Panel MakePanel(const std::string& name, Transform* canvas, bool slide, Vec2 slideFrom) {
    Panel p;
    p.root = Stretch(name, canvas);
    if (slide) ComeAnimator::Add(*p.root, {slideFrom, 0.35f, true, true});
    p.screen = p.root->AddComponent<game::ScreenItem>();
    return p;
}

LocalizedText* TitlePlate(Transform* parent, const std::string& phrase) {
    Image* plate = Picture("TitlePlate", parent, "ui_panel_header", {0, -70}, {720, 120},
                           Color::white(), kTop);
    plate->type = ImageType::Sliced;
    plate->raycastTarget = false;
    return Phrase("Title", &plate->transform(), phrase, {0, 4}, {660, 100}, 58);
}

Text* CoinCounter(const MenuParts& parts, Transform* parent) {
    if (parts.tools && parts.tools->CoinsTXT) return parts.tools->CoinsTXT;
    Image* back = Picture("Coins", parent, "ui_plate_price", {-60, -70}, {330, 96}, Color::white(),
                          kTopRight);
    back->type = ImageType::Sliced;
    back->raycastTarget = false;
    Text* t =
        Label("CoinsText", &back->transform(), "0", {40, 0}, {220, 80}, 48, Color::Hex(0xffe14f));
    t->alignment = TextAnchor::MiddleRight;
    return t;
}

Toast MakeToast(const std::string& name, Transform* parent, const std::string& phrase,
                const std::string& trigger, Vec2 pos) {
    SceneObject* holder = Group(name, parent, kCenter, pos, {900, 130});
    SceneObject* msg = Group("Message", &holder->transform(), kCenter, {0, 0}, {900, 130}, false);
    Image* back = Picture("Back", &msg->transform(), "ui_panel_dark", {0, 0}, {900, 130});
    back->type = ImageType::Sliced;
    back->raycastTarget = false;
    Toast t;
    // Two lines of the longer messages fit (a Hindi line stands taller than an English one).
    t.text = Phrase("Text", &msg->transform(), phrase, {0, 0}, {860, 120}, 40);

    auto idle = std::make_shared<AnimationClip>("Idle");
    idle->KeyActive("Message", 0.f, false);
    auto pop = std::make_shared<AnimationClip>("Pop");
    pop->KeyActive("Message", 0.f, true);
    pop->KeyScale("Message", 0.f, {0.6f, 0.6f});
    pop->KeyScale("Message", 0.15f, {1.f, 1.f});
    pop->KeyActive("Message", 2.f, false);
    pop->SetLength(2.05f);
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddParameter(trigger, AnimatorParamType::Trigger);
    ctrl->AddState("Idle", idle);
    ctrl->AddState("Pop", pop);
    ctrl->AddTransition("*", "Pop").When(trigger, ConditionMode::If);
    ctrl->AddTransition("Pop", "Idle").AfterExitTime(1.f);
    t.anim = holder->AddComponent<Animator>();
    t.anim->useUnscaledTime = true;
    t.anim->SetController(ctrl);
    return t;
}

Button* RoundButton(const std::string& name, Transform* parent, const std::string& icon, Vec2 pos,
                    std::function<void()> onClick, float size, const std::string& sprite) {
    return ActionButton(name, parent, sprite, "", pos, {size, size}, std::move(onClick), icon);
}

Button* VideoButton(const std::string& name, Transform* parent, const std::string& phrase, Vec2 pos,
                    Vec2 size, std::function<void()> onClick, bool rentLook) {
    Button* b = ActionButton(name, parent, "ui_btn_rent", "", pos, size, std::move(onClick));
    Image* img = b->GetComponent<Image>();
    img->type = ImageType::Simple;
    LocalizedText* caption = Phrase("Text", &b->transform(), phrase, {size.x * 0.12f, 0},
                                    {size.x * 0.7f, size.y * 0.8f}, size.y * 0.3f);
    if (rentLook) {
        auto* look = b->gameObject().AddComponent<game::AdButtonVisibility>();
        look->thisButton = b;
        look->backgroundImage = img;
        look->textPrice = caption;
    }
    auto* offer = b->gameObject().AddComponent<game::VideoOfferButton>();
    offer->button = b;
    offer->image = img;
    offer->availableSprite = Sprites::Get("ui_btn_rent");
    offer->unavailableSprite = Sprites::Get("ui_btn_noads");
    return b;
}

Button* PriceButton(const std::string& name, Transform* parent, Vec2 pos, Vec2 size,
                    std::function<void()> onClick, Text** price) {
    Button* b = ActionButton(name, parent, "ui_btn_green", "", pos, size, std::move(onClick));
    const float s = size.y * 0.6f;
    Image* coin =
        Picture("Coin", &b->transform(), "ui_icon_coin", {-size.x / 2 + s * 0.8f, 0}, {s, s});
    coin->raycastTarget = false;
    Text* t = Label("Price", &b->transform(), "0", {s * 0.4f, 0},
                    {size.x - s * 1.6f, size.y * 0.8f}, size.y * 0.42f);
    if (price) *price = t;
    return b;
}

void PlayOnce(AudioSource* source, const std::shared_ptr<AudioClip>& clip) {
    if (source && clip && source->isActiveAndEnabled()) source->PlayOneShot(clip);
}

}  // namespace content::progress
