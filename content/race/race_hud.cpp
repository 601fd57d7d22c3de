// The driving HUD of a race: paddles, pause button, meters, gauges, start lights, start
// banners, award pop-up, low-fuel warning and the first-race tutorial.

#include "content/race/race_parts.h"
#include "content/race/ui_kit.h"
#include "content/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/render/animator.h"
#include "engine/render/animator_controller.h"
#include "engine/render/come_animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/race/got_it_window_control.h"
#include "game/race/pause.h"
#include "game/race/tilt_tutorial.h"
#include "game/race/tutorial_pages.h"
#include "game/race/ui_contents.h"
#include "game/shell/quality_filter.h"
#include "game/vehicle/car_input.h"
#include "game/vehicle/paddle_actions.h"
#include "game/vehicle/shadow_projector.h"
#include "game/world/active_off.h"

namespace content {

using namespace engine;
using namespace game;
using namespace content::ui;

namespace {

/// A paddle: the button object with the paddle binding, its picture as a child.
Button* Paddle(const std::string& name, const std::string& pictureName, Transform* parent,
               Vec2 anchor, Vec2 pos, const std::string& up, const std::string& pressed,
               InputAction binding) {
    SceneObject* obj = Group(name, parent, anchor, pos, {300, 300});
    Image* pic = Picture(pictureName, &obj->transform(), up, {0, 0}, {300, 300});
    pic->preserveAspect = true;
    auto* b = obj->AddComponent<Button>();
    b->targetGraphic = pic;
    b->transition = SelectionTransition::SpriteSwap;
    b->pressedSprite = Sprites::Get(pressed);
    b->action = binding;
    // The paddle catches touches over its whole square, not just the drawn pedal.
    Image* hit = Picture("HitArea", &obj->transform(), "", {0, 0}, {300, 300}, Color::clear());
    hit->raycastTarget = true;
    return b;
}

/// A gauge face with a needle. The returned object is the needle's hub, which the game
/// turns; the hub sits on the dial's centre (the face sprite's pivot: the fuel gauge is a
/// half dial whose centre is near its bottom edge). The needle sprite points right and
/// turns about its own hub; `restAngle` is where it points at hub rotation 0, in degrees
/// counter-clockwise from pointing right (180 = left).
Image* Gauge(const std::string& name, Transform* parent, const std::string& face, Vec2 pos,
             float width, float restAngle) {
    const Sprite faceSprite = Sprites::Get(face);
    const float aspect = faceSprite.rect.w > 0 && faceSprite.rect.h > 0
                             ? static_cast<float>(faceSprite.rect.h) / faceSprite.rect.w
                             : 1.f;
    const Vec2 size{width, width * aspect};
    Image* back = Picture(name, parent, face, pos, size, Color::white(), kBottom);
    back->raycastTarget = false;
    const Vec2 centre{(faceSprite.pivot.x - 0.5f) * size.x, (faceSprite.pivot.y - 0.5f) * size.y};
    Image* hub = Picture("Needle", &back->transform(), "", centre, {10, 10}, Color::clear());
    hub->raycastTarget = false;
    const Sprite needle = Sprites::Get("ui_needle");
    const float length = width * 0.4f;
    const float thickness =
        needle.rect.w > 0 ? length * static_cast<float>(needle.rect.h) / needle.rect.w : 10.f;
    Image* pointer =
        Picture("Pointer", &hub->transform(), "ui_needle", {0, 0}, {length, thickness});
    RectTransform& pr = RectTransform::Of(pointer->gameObject());
    pr.pivot = needle.pivot;  // turns about its hub
    pr.SetAnchoredPosition({0, 0});
    pointer->transform().SetLocalRotation(restAngle);
    pointer->raycastTarget = false;
    return hub;
}

/// An animator with a bool that shows (true) and hides (false) a pop-up by sliding it.
Animator* SlideIn(SceneObject& panel, const char* parameter, Vec2 offset) {
    Animator* a = ComeAnimator::Add(panel, {offset, 0.3f, true, false});
    // The pop-up's own switch is named differently from "COME": rename the parameter.
    if (std::string(parameter) != ComeAnimator::kParameter) {
        auto controller = std::make_shared<AnimatorController>(*a->controller());
        for (auto& p : controller->parameters)
            if (p.name == ComeAnimator::kParameter) p.name = parameter;
        for (auto& t : controller->transitions)
            for (auto& c : t.conditions)
                if (c.parameter == ComeAnimator::kParameter) c.parameter = parameter;
        a->SetController(controller);
    }
    return a;
}

}  // namespace

void BuildRaceHud(RaceParts& parts) {
    GameManager* gm = parts.gm;
    SceneObject* hudObj = SceneObject::Create("GamePlayGRP", &parts.controlGrp->transform());
    Canvas* hud = hudObj->AddComponent<Canvas>();
    hud->scaleMode = CanvasScaleMode::Expand;  // fits any window
    (void)hud;
    RectTransform::Of(*hudObj);
    gm->gamePlay = hudObj;
    Transform* root = &hudObj->transform();

    SceneObject* controls = Stretch("CanvasGamePlayControl", root);
    Transform* c = &controls->transform();
    auto* input = controls->AddComponent<CarInput>();
    auto* releaseSound = controls->AddComponent<AudioSource>();
    releaseSound->playOnAwake = false;
    input->carAcceleratingSound = releaseSound;
    input->carAudios = SoundSet("carAudios");

    // Standard layout: brake on the left, throttle on the right.
    Button* gas = Paddle("Throttle", "RightPaddle", c, kBottomRight, {-40, 30}, "ui_paddle_gas_up",
                         "ui_paddle_gas_pressed", PaddleActions::Throttle());
    Button* brake = Paddle("Brake", "Leftpaddle", c, kBottomLeft, {40, 30}, "ui_paddle_brake_up",
                           "ui_paddle_brake_pressed", PaddleActions::Brake());
    gas->onPress.Add(gas, BindTo(input, [](CarInput& in) { in.Gas(); }));
    gas->onRelease.Add(gas, BindTo(input, [](CarInput& in) {
                           in.ReleaseAccelerate();
                           in.CarAccelerationReleaseAudio();
                       }));
    brake->onPress.Add(brake, BindTo(input, [](CarInput& in) { in.Brake(); }));
    brake->onRelease.Add(brake, BindTo(input, [](CarInput& in) {
                             in.ReleaseGasBrake();
                             in.CarBrakeReleaseAudio();
                         }));
    gm->acceleratePaddle = gas->GetComponentInChildren<Image>();
    gm->brakePaddle = brake->GetComponentInChildren<Image>();

    ActionButton("PauseButton", c, "ui_btn_round_yellow", "", {-40, -40}, {130, 130},
                 BindTo(gm,
                        [](GameManager& g) {
                            g.Paused();
                            g.GoPaused();
                            if (Pause* p = Pause::Find()) p->PauseGame();
                        }),
                 "ui_icon_pause", kTopRight);

    // --- meters ---
    Image* coinBack = Picture("CoinCounter", root, "ui_counter_coin", {40, -40}, {360, 110},
                              Color::white(), kTopLeft);
    coinBack->raycastTarget = false;
    gm->CoinTXT = Label("CoinTXT", &coinBack->transform(), "0", {40, 0}, {240, 90}, 58);
    Image* distBack = Picture("DistanceCounter", root, "ui_counter_distance", {0, -30}, {420, 120},
                              Color::white(), kTop);
    distBack->raycastTarget = false;
    gm->DistanceTXT = Label("DistanceTXT", &distBack->transform(), "0", {0, 4}, {380, 100}, 70);
    Image* targetBack = Picture("TargetCounter", root, "ui_counter_target", {0, -160}, {360, 70},
                                Color::white(), kTop);
    targetBack->raycastTarget = false;
    gm->LastRecord = Label("LastRecord", &targetBack->transform(), "", {0, 0}, {340, 64}, 40);

    // --- gauges (the player's car drives the speed and boost needles) ---
    auto* contents = hudObj->AddComponent<UIContents>();
    // Fuel: 0 full (pointing right) .. 180 empty; speed: 0 at rest (left) .. -180 at top
    // speed; boost: 180 empty (left) .. 108 full.
    contents->FuelNeedle = Gauge("FuelGauge", root, "ui_gauge_fuel", {-260, 20}, 230, 0);
    contents->speedNeedle = Gauge("SpeedGauge", root, "ui_gauge_speed", {0, 20}, 260, 180);
    contents->boostNeedle = Gauge("BoostGauge", root, "ui_gauge_boost", {260, 20}, 230, 0);
    gm->fuelNeedle = contents->FuelNeedle;
    SceneObject* shadow = SceneObject::Create("CarShadow");
    auto* shadowPic = shadow->AddComponent<SpriteRenderer>();
    shadowPic->sprite = Sprites::Get("car_shadow");
    shadowPic->sortingLayerName = "Ground";
    shadowPic->sortingOrder = 50;
    shadowPic->color = Color(0, 0, 0, 0.35f);
    shadow->AddComponent<ShadowProjector>();
    shadow->AddComponent<QualityFilter>();  // no shadow at the low quality
    contents->carShadow = shadow;

    // --- start lights: the upright housing, its lit lamps laid over the unlit ones ---
    const Vec2 housing{110, 220};  // the housing sprite is 240 x 480 px
    // At the top left, under the coin counter, where no car waits (the player's car stands at
    // 30 % of the screen, every other one ahead of it): over the middle of the screen the
    // housing hid the name tags of the cars beside the player.
    SceneObject* lights = Group("TrafficLight", root, kTopLeft, {190, -290}, housing, false);
    Picture("Frame", &lights->transform(), "ui_lights_frame", {0, 0}, housing)->raycastTarget =
        false;
    // The three lamps come on one after the other while the lights are shown.
    const char* lamps[] = {"ui_light_red", "ui_light_yellow", "ui_light_green"};
    // Lamp centres on the housing, px from its top: 84, 214, 344 of 480.
    const float lampY[] = {84.f, 214.f, 344.f};
    const float px = housing.y / 480.f;
    auto clip = std::make_shared<AnimationClip>("Lights");
    clip->SetLength(3.f);
    for (int i = 0; i < 3; ++i) {
        std::string lamp = "Lamp" + std::to_string(i);
        Image* img = Picture(lamp, &lights->transform(), lamps[i], {0, (240.f - lampY[i]) * px},
                             {120 * px, 120 * px});
        img->raycastTarget = false;
        img->gameObject().SetActive(false);
        clip->KeyActive(lamp, 0.f, false);
        clip->KeyActive(lamp, 0.5f + 1.0f * i, true);
    }
    auto lightsCtrl = std::make_shared<AnimatorController>();
    lightsCtrl->AddState("On", clip);
    lights->AddComponent<Animator>()->SetController(lightsCtrl);
    gm->trafficLight = lights;

    // --- start banners (shown for 10 s when the run goes live) ---
    SceneObject* banner = Group("LevelIDAnim", root, kTop, {0, -330}, {700, 130}, false);
    Picture("Banner", &banner->transform(), "ui_level_banner", {0, 0}, {700, 130})->raycastTarget =
        false;
    gm->levelIDtext =
        Phrase("LevelText", &banner->transform(), "LevelN", {0, 6}, {640, 110}, 62, {"1"});
    gm->LevelIDAnim = SlideIn(*banner, "COME", {0, 400});
    SceneObject* message = Group("MessageAnim", root, kCenter, {0, -10}, {800, 160}, false);
    Phrase("Go", &message->transform(), "Go", {0, 0}, {800, 160}, 120, {}, Color::Hex(0xffe14f));
    gm->messageAnim = SlideIn(*message, "COME", {0, 0});
    gm->LevelIDAnim->SetBool("COME", true);
    gm->messageAnim->SetBool("COME", true);

    // --- award pop-up ---
    SceneObject* award = Group("AwardPopup", root, kCenter, {0, 250}, {520, 170});
    Picture("Back", &award->transform(), "ui_award_popup", {0, 0}, {520, 170})->raycastTarget =
        false;
    gm->awardedMsg = Phrase("AwardMsg", &award->transform(), "AirTime", {0, 30}, {480, 70}, 46);
    gm->awardedText = Label("AwardText", &award->transform(), "+0", {0, -38}, {480, 70}, 54,
                            Color::Hex(0xffe14f));
    gm->awardAnimator = SlideIn(*award, "Award", {0, 700});
    gm->coinAwardedBox = award;

    // --- the note of a rented car (rented by video, it serves this one race) ---
    // Built on and switched off as the race starts (ActiveOff); WindowCome shows it when the
    // run sets off in a rented car.
    SceneObject* rented = Group("RentedCarWindow", root, kTop, {0, -250}, {660, 170});
    Picture("Back", &rented->transform(), "ui_panel", {0, 0}, {660, 170})->raycastTarget = false;
    auto* gotIt = rented->AddComponent<GotItWindowControl>();
    gotIt->socCarImage = Picture("Car", &rented->transform(), "car1_icon", {-190, 0}, {230, 100});
    gotIt->socCarImage->raycastTarget = false;
    gotIt->textUsesLeft =
        Phrase("Text", &rented->transform(), "RentedCar", {120, 36}, {390, 60}, 36)
            ->gameObject()
            .GetComponent<Text>();
    for (int c = 0; c <= 12; ++c) gotIt->carImages.push_back("car" + std::to_string(c) + "_icon");
    ActionButton("GotItButton", &rented->transform(), "ui_btn_green", "GotIt", {120, -36},
                 {280, 80}, [w = Ref<GotItWindowControl>(gotIt)] {
                     if (w) w->WindowGo();
                 });
    gotIt->anim = SlideIn(*rented, "COME", {0, 500});
    rented->AddComponent<ActiveOff>();

    // --- low-fuel warning ---
    // The warning sign beside the words, on a dark plate (the sign is a triangle: words laid
    // over it ran out of it).
    SceneObject* low = Group("LowFuel", root, kCenter, {0, -40}, {520, 150}, false);
    Image* plate = Picture("Back", &low->transform(), "ui_panel_dark", {0, 0}, {520, 150});
    plate->type = ImageType::Sliced;
    plate->raycastTarget = false;
    Image* sign = Picture("Sign", &low->transform(), "ui_low_fuel", {-180, 4}, {140, 124});
    sign->preserveAspect = true;
    sign->raycastTarget = false;
    Phrase("Text", &low->transform(), "LowFuel", {70, 0}, {340, 110}, 48, {}, Color::Hex(0xff5a4f));
    Animator* blink = ComeAnimator::Add(*low, {{0, 0}, 0.25f, true, true});
    blink->SetBool("COME", true);
    gm->lowFuel = low;

    // --- the first-race tutorial (level 0) ---
    if (parts.level == 0) {
        SceneObject* tut = Stretch("Tutorial", root, false);
        Image* dim = Picture("Dim", &tut->transform(), "ui_dim", {0, 0}, {1920, 1080},
                             Color(0, 0, 0, 0.55f));
        RectTransform::Of(dim->gameObject()).SetAnchors({0, 0}, {1, 1});
        RectTransform::Of(dim->gameObject()).sizeDelta = {0, 0};
        // One hint per page, each beside what it points at and clear of the button in the
        // middle: the throttle pedal, the brake pedal, the fuel gauge.
        const struct {
            const char* name;
            const char* phrase;
            Vec2 anchor, hand, text;
            const char* button;
        } pages[] = {
            {"GasPage", "TutorialGas", kBottomRight, {-190, 250}, {-40, 360}, "Next"},
            {"BrakePage", "TutorialBrake", kBottomLeft, {190, 250}, {40, 360}, "Next"},
            {"FuelPage", "TutorialFuel", kBottom, {-260, 230}, {-260, 380}, "GotIt"},
        };
        auto* book = tut->AddComponent<TutorialPages>();
        for (const auto& pg : pages) {
            SceneObject* page = Stretch(pg.name, &tut->transform(), false);
            Picture("Hand", &page->transform(), "ui_tut_hand", pg.hand, {150, 150}, Color::white(),
                    pg.anchor)
                ->raycastTarget = false;
            Phrase("Hint", &page->transform(), pg.phrase, pg.text, {760, 140}, 50, {},
                   Color::white(), pg.anchor);
            ActionButton("TutorialButton", &page->transform(), "ui_btn_green", pg.button, {0, 60},
                         {420, 130}, BindTo(book, [](TutorialPages& b) { b.Next(); }));
            book->pages.emplace_back(page);
        }
        gm->tutorial = ComeAnimator::Add(*tut, {{0, 0}, 0.3f, true, true});

        // The two tilt tutorials, shown when the car leaves their zones on the road.
        const char* phrases[] = {"TutorialTilt", "TutorialTiltLand"};
        for (size_t i = 0; i < parts.tiltZones.size() && i < 2; ++i) {
            if (!parts.tiltZones[i]) continue;
            const std::string n = std::to_string(i + 1);
            // Built on: its DeleteTutorial hides it as the race starts (the zone shows it
            // when the car takes off there), or removes it once the tutorials were done.
            SceneObject* grp = Stretch("TiltTutorial" + n + "GRP", root, true);
            grp->AddComponent<DeleteTutorial>();
            Image* tap =
                Picture("Tap", &grp->transform(), "", {0, 0}, {1920, 1080}, Color(0, 0, 0, 0.45f));
            RectTransform::Of(tap->gameObject()).SetAnchors({0, 0}, {1, 1});
            RectTransform::Of(tap->gameObject()).sizeDelta = {0, 0};
            tap->raycastTarget = false;  // the zone lets it catch taps when the overlay shows
            Picture("Tilt", &grp->transform(), "ui_tut_tilt", {0, 120}, {360, 260})->raycastTarget =
                false;
            Phrase("Text", &grp->transform(), phrases[i], {0, -80}, {1300, 110}, 58);
            Phrase("Tap", &grp->transform(), "TutorialTap", {0, -190}, {900, 80}, 40, {},
                   Color(1, 1, 1, 0.8f));
            ComeAnimator::Add(*grp, {{0, 0}, 0.3f, true, true});
            auto* zone = parts.tiltZones[i]->AddComponent<TiltTutorial>();
            zone->tutorialGRP = grp;
            zone->raycastButton = tap;
            zone->isLastTutorial = i == 1;
            auto* button = tap->gameObject().AddComponent<Button>();
            button->transition = SelectionTransition::None;
            tap->gameObject().name = "TiltTutorialButton" + n;
            button->onClick.Add(button, [z = Ref<TiltTutorial>(zone)] {
                if (z) z->TilttutorialComplete();
            });
        }
    }
}

}  // namespace content
