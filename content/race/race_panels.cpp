// The race panels on the object tagged "UIcanvas": pause menu, revive offer (with the fuel
// upgrade offer), result panel, win panel, forced-video panel and the coin store entry.
// Buttons have stable object names so an input timeline can press them.

#include "content/race/race_parts.h"
#include "content/race/run_replay_parts.h"
#include "content/race/ui_kit.h"
#include "content/services/coin_store.h"
#include "content/services/race_services.h"
#include "content/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/render/animator.h"
#include "engine/render/animator_controller.h"
#include "engine/render/come_animator.h"
#include "engine/render/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/progress/keys.h"
#include "game/progress/theme_names.h"
#include "game/race/game_manager.h"
#include "game/race/game_over_buttons_manager.h"
#include "game/race/level_canvas_control.h"
#include "game/race/pause.h"
#include "game/race/win_game.h"
#include "game/services/send_events.h"
#include "game/shell/fix_fps.h"
#include "game/shell/loading_scenes.h"
#include "game/world/star_sound_when_shown.h"

namespace content {

using namespace engine;
using namespace game;
using namespace content::ui;

namespace {

/// A centred panel with a header caption; hidden until its moment.
SceneObject* Panel(const std::string& name, Transform* parent, Vec2 size,
                   const std::string& titlePhrase, LocalizedText** title = nullptr) {
    // Callers hang their children on the panel while it is inactive, and the same object is what
    // the manager and the panel switcher later turn on.
    SceneObject* p = Group(name, parent, kCenter, {0, 0}, size, false);
    // The 4000 by 3000 picture is centred on the panel and reaches 2000 units to each side, far
    // past the widest panel here (1100).
    Image* dim =
        Picture("Dim", &p->transform(), "ui_dim", {0, 0}, {4000, 3000}, Color(0, 0, 0, 0.5f));
    (void)dim;  // catches taps behind the panel
    Image* back = Picture("Back", &p->transform(), "ui_panel", {0, 0}, size);
    back->raycastTarget = true;
    // The header straddles the panel's top edge: on the 760-high pause menu its centre is at 380 -
    // 30 = 350, so with a height of 130 it runs from 285 to 415, 35 units above the edge at 380.
    Image* header = Picture("Header", &p->transform(), "ui_panel_header", {0, size.y / 2 - 30},
                            {size.x * 0.8f, 130});
    header->raycastTarget = false;
    LocalizedText* t =
        Phrase("Title", &header->transform(), titlePhrase, {0, 4}, {size.x * 0.75f, 100}, 62);
    // The heading is handed back only on request. The revive offer asks for it so that the manager
    // can hold it.
    if (title) *title = t;
    return p;
}

/// A row of "Caption ....... value" on the result panel.
Text* ResultRow(Transform* parent, const std::string& phrase, float y) {
    // Both texts are placed by their centres: the caption covers x from -390 to 30 and the value
    // from 70 to 370, which leaves a gap of 40 between them. A wider caption box would run into
    // the number.
    Phrase("Caption", parent, phrase, {-180, y}, {420, 64}, 44);
    return Label("Value", parent, "0", {220, y}, {300, 64}, 50, Color::Hex(0xffe14f));
}

/// The three win stars: state "0" shows none; triggers "1", "2", "3" light that many.
Animator* WinStars(Transform* parent) {
    SceneObject* stars = Group("Stars", parent, kCenter, {0, 110}, {560, 180});
    auto ctrl = std::make_shared<AnimatorController>();
    // One clip and one state per star count, 0 to 3. In clip "2" all three stars are keyed off at
    // 0 s, then Star0 lights at 0.25 s and Star1 at 0.60 s, while Star2 stays dark.
    for (int lit = 0; lit <= 3; ++lit) {
        auto clip = std::make_shared<AnimationClip>(std::to_string(lit));
        for (int i = 0; i < 3; ++i) {
            // Keying every star off first makes a clip independent of what an earlier one left
            // lit. The path is built from the object names given further down ("Star0", then its
            // child "Lit"), so a rename there must be repeated here.
            clip->KeyActive("Star" + std::to_string(i) + "/Lit", 0.f, false);
            if (i < lit)
                clip->KeyActive("Star" + std::to_string(i) + "/Lit", 0.25f + 0.35f * i, true);
        }
        // The third star lights at 0.25 + 2 * 0.35 = 0.95 s, so 1.5 s leaves room for it. A longer
        // delay per star must still fit in this length.
        clip->SetLength(1.5f);
        ctrl->AddState(std::to_string(lit), clip);
        // State, trigger and clip share the digit as their name, so a star count turned into text
        // is the trigger to set. State "0" gets neither trigger nor transition; no trigger leads
        // back to it.
        if (lit > 0) {
            ctrl->AddParameter(std::to_string(lit), AnimatorParamType::Trigger);
            ctrl->AddTransition("*", std::to_string(lit))
                .When(std::to_string(lit), ConditionMode::If);
        }
    }
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x = -180, 0 and 180, with the middle one raised by 20.
        Image* empty = Picture("Star" + std::to_string(i), &stars->transform(), "ui_star_empty",
                               {-180.f + 180.f * i, i == 1 ? 20.f : 0.f}, {160, 160});
        empty->raycastTarget = false;
        Image* lit = Picture("Lit", &empty->transform(), "ui_star_filled", {0, 0}, {160, 160});
        lit->raycastTarget = false;
        // Each star rings as it lights.
        auto* ring = lit->gameObject().AddComponent<AudioSource>();
        ring->clip = Sound("ui_star");
        // The source must not play by itself, because StarSoundWhenShown is what rings it once the
        // clip activates "Lit".
        ring->playOnAwake = false;
        lit->gameObject().AddComponent<StarSoundWhenShown>()->audio = ring;
        lit->gameObject().SetActive(false);
    }
    auto* a = stars->AddComponent<Animator>();
    a->SetController(ctrl);
    return a;
}

/// Home: best distance, analytics, overlay, then the menu scene.
void GoHomeFromRace(const RaceParts& parts) {
    // Each step has its own check, so a missing loader or manager does not keep the others from
    // running. The Pause object is looked up at the press.
    if (parts.loader) parts.loader->HomeMenu();
    if (parts.gm) parts.gm->GoHome();
    if (Pause* p = Pause::Find()) p->Exit();
}

/// Retry from a panel: analytics, the loader's bookkeeping, then the in-scene restart.
void RetryFromPanel(const RaceParts& parts) {
    // Unlike the way home, a retry without a manager does nothing at all: neither the loader nor
    // Pause is touched.
    if (!parts.gm) return;
    parts.gm->GoRaceEnd();
    parts.gm->GoRetry();
    if (parts.loader) parts.loader->RetryGame();
    if (Pause* p = Pause::Find()) {
        p->Retry();
        p->ReloadFast();
    }
    // Loading() runs as a routine of the loader, not of the panel whose button was pressed.
    if (parts.loader) parts.loader->StartRoutine(parts.loader->Loading());
}

}  // namespace

// Builds all the panels inactive, stores their handles in the manager, and ends by registering
// them with the panel switcher. parts.gm must be set and its gamePlay object must exist, since
// both are dereferenced here. parts.level and parts.loader must be filled too, because the buttons
// copy parts as they are created.
void BuildRacePanels(RaceParts& parts) {
    GameManager* gm = parts.gm;
    Canvas* canvas = UiFactory::CreateCanvas("UIcanvas", 10);
    canvas->scaleMode = CanvasScaleMode::Expand;  // fits any window
    canvas->gameObject().tag = "UIcanvas";
    parts.uiCanvas = &canvas->gameObject();
    Transform* root = &canvas->transform();
    auto* pause = canvas->gameObject().AddComponent<Pause>();
    // Canvas and pause handles go into parts before the first button copies it, so those copies
    // carry them as well.
    parts.pause = pause;
    auto* screens = canvas->gameObject().AddComponent<LevelCanvasControl>();

    // --- pause menu ---
    SceneObject* pm = Panel("PauseMenu", root, {900, 760}, "Paused");
    pause->PauseMen = pm;
    ComeAnimator::Add(*pm, {{0, -1200}, 0.35f, false, true});
    Transform* pt = &pm->transform();
    ActionButton(
        "ResumeButton", pt, "ui_btn_green", "Resume", {0, 150}, {520, 130},
        [gm = Ref<GameManager>(gm), pause = Ref<Pause>(pause)] {
            // The lambda holds Refs, so a press after either object is gone ends here instead of
            // using a dead pointer.
            if (!gm || !pause) return;
            gm->GoResume();
            pause->Resume();
            gm->quit = false;
        },
        "ui_icon_play");
    ActionButton(
        "RestartButton", pt, "ui_btn_yellow", "Restart", {0, 0}, {520, 130},
        [gm = Ref<GameManager>(gm), pause = Ref<Pause>(pause)] {
            // This restart is shorter than RetryFromPanel: it calls neither GoRaceEnd nor the
            // loader, and goes straight from GoRetry to ReloadFast.
            if (!gm || !pause) return;
            gm->GoRetry();
            pause->ReloadFast();
            gm->quit = false;
        },
        "ui_icon_retry");
    // parts is captured by value on purpose. The caller's RaceParts is a local of BuildRaceScene
    // and is gone by the time a button can be pressed, so a captured reference would dangle.
    ActionButton(
        "HomeButton", pt, "ui_btn_red", "Home", {0, -150}, {520, 130},
        [p = parts] { GoHomeFromRace(p); }, "ui_icon_home");
    ActionButton("PauseShopButton", pt, "ui_btn_round_blue", "", {340, -270}, {120, 120},
                 BindTo(screens, [](LevelCanvasControl& s) { s.ShowShop(); }), "ui_icon_cart");

    // --- revive offer (after a death at 500 m or more, or an empty tank) ---
    LocalizedText* caption = nullptr;
    SceneObject* lost = Panel("YouLostMenu", root, {1000, 800}, "SaveTavik", &caption);
    gm->youLostMenu = lost;
    // Here gameOver is the heading text of the revive offer. The result panel is gm->gameOverWin,
    // and the switcher's own gameOver field below refers to that panel, not to this text.
    gm->gameOver = caption;
    Transform* lt = &lost->transform();
    gm->reviveMessage = Phrase("ReviveMessage", lt, "Revive", {0, 200}, {800, 90}, 56);
    // Why the run ended ("You drove into the water!"), filled when the offer comes up.
    gm->reviveReason = Phrase("Reason", lt, "DeathWater", {0, 105}, {880, 70}, 38);
    Button* coinBtn =
        ActionButton("ReviveCoinButton", lt, "ui_btn_revive_coin", "", {-220, -40}, {380, 190},
                     BindTo(gm, [](GameManager& g) { g.ReviveOnCoin(); }));
    // The 100 is a literal that matches the first entry of the manager's carResetPrice table but
    // is not read from it. If the first price changes, change it here too; the handle lets the
    // manager replace the text.
    gm->carResetvalue =
        Phrase("Price", &coinBtn->transform(), "ReviveByCoins", {30, 0}, {300, 100}, 48, {"100"});
    gm->coinReviveButton = coinBtn;
    Button* videoBtn =
        ActionButton("ReviveVideoButton", lt, "ui_btn_revive_video", "", {220, -40}, {380, 190},
                     BindTo(gm, [](GameManager& g) {
                         // The event goes out as soon as ClickedOnVideo returns; this handler does
                         // not wait for an outcome. SendEvents is looked up at the press, and
                         // without one only the event is skipped.
                         g.ClickedOnVideo();
                         if (auto* events = SceneObject::FindObjectOfType<SendEvents>())
                             events->OnAdRevive();
                     }));
    // Right of the camera drawn at the left of the button's picture (as the price beside the
    // coin on the other button).
    Phrase("Text", &videoBtn->transform(), "ReviveByVideo", {55, 10}, {250, 100}, 42);
    gm->watchingAddButton = videoBtn;
    ActionButton("ReviveSkipButton", lt, "ui_btn_grey", "NoThanks", {0, -260}, {420, 110},
                 BindTo(gm, [](GameManager& g) {
                     // The panels are swapped directly here, not through the switcher, and the
                     // result panel is already active when GameOverInfo runs.
                     if (g.youLostMenu) g.youLostMenu->SetActive(false);
                     if (g.gameOverWin) g.gameOverWin->SetActive(true);
                     g.GameOverInfo();
                 }));
    // The in-race fuel upgrade (offered after a fuel revive) and its confirmation.
    SceneObject* offerHolder = Group("FuelUpgrade", lt, kCenter, {0, 300}, {700, 120});
    offerHolder->AddComponent<Animator>()->SetController(
        ComeAnimator::Controller({0, 0}, {{0, 0}, 0.3f, true, true}));
    SceneObject* offer =
        Group("FuelUpgradeOffer", &offerHolder->transform(), kCenter, {0, 0}, {700, 120}, false);
    Picture("Back", &offer->transform(), "ui_fuel_upgrade", {0, 0}, {700, 120})->raycastTarget =
        false;
    // The 400 is only an argument of the phrase. The Buy button passes no price to
    // UpgradeFuelTime, so the two have to be kept in step by hand.
    Phrase("Text", &offer->transform(), "FuelUpgradeOffer", {-80, 0}, {460, 100}, 38, {"400"});
    ActionButton("FuelUpgradeButton", &offer->transform(), "ui_btn_green", "Buy", {250, 0},
                 {180, 90}, BindTo(gm, [](GameManager& g) { g.UpgradeFuelTime(); }));
    SceneObject* done =
        Group("FuelUpgradeDone", &offerHolder->transform(), kCenter, {0, 0}, {700, 120}, false);
    Phrase("Text", &done->transform(), "FuelUpgradeDone", {0, 0}, {660, 100}, 46, {},
           Color::Hex(0x6bff8f));
    // The order counts: slot 0 is the offer and slot 1 its confirmation. Both sit at the same spot
    // in the holder and start hidden.
    gm->fuelUpgradeUI[0] = offer;
    gm->fuelUpgradeUI[1] = done;

    // --- result panel ---
    SceneObject* result = Panel("GameOverWin", root, {1000, 860}, "Result");
    gm->gameOverWin = result;
    Transform* rt = &result->transform();
    // Integer division turns the level into its theme index: levels 0 to kLevelsPerTheme - 1 give
    // 0, and the next level gives 1. Phrase returns the LocalizedText, while the manager keeps the
    // plain Text on the same object.
    gm->themeNameSetTXTPRO = Phrase("Theme", rt, ThemeNamePhrase(parts.level / kLevelsPerTheme),
                                    {0, 285}, {700, 70}, 50, {}, Color::Hex(0xbfe3ff))
                                 ->GetComponent<Text>();
    // Why the run ended, on a run that ended short of the finish (hidden otherwise).
    gm->resultReason = Phrase("Reason", rt, "DeathWater", {0, 215}, {880, 60}, 36);
    gm->resultReason->gameObject().SetActive(false);
    // The rows are 66 apart for captions 64 high, from 148 down to -116. The buttons below reach
    // up to -210, so one more row at -182 would cut into them.
    gm->currentDistanceTXTPRO = ResultRow(rt, "Distance", 148);
    gm->bestDistanceTXTPRO = ResultRow(rt, "BestDistance", 82);
    gm->currentCollectionTXTPRO = ResultRow(rt, "CoinsCollected", 16);
    gm->trickBonusTXTPRO = ResultRow(rt, "TrickBonus", -50);
    gm->totalCollectionTXTPRO = ResultRow(rt, "Total", -116);
    auto* buttons = result->AddComponent<GameOverButtonsManager>();
    buttons->restartRetry = &ActionButton(
                                 "ResultRetryButton", rt, "ui_btn_yellow", "Retry", {-200, -270},
                                 {340, 120}, [p = parts] { RetryFromPanel(p); }, "ui_icon_retry")
                                 ->gameObject();
    buttons->restartHome = &ActionButton(
                                "ResultHomeButton", rt, "ui_btn_red", "Home", {200, -270},
                                {340, 120}, [p = parts] { GoHomeFromRace(p); }, "ui_icon_home")
                                ->gameObject();
    // Next covers x from -170 to 170, while Retry covers -370 to -30 and Home 30 to 370. It
    // therefore shares space with both, and all three objects go to GameOverButtonsManager.
    buttons->restartNext =
        &ActionButton(
             "ResultNextButton", rt, "ui_btn_green", "Next", {0, -270}, {340, 120},
             [p = parts] {
                 if (p.loader) p.loader->NextLevel();
             },
             "ui_icon_next")
             ->gameObject();
    ActionButton("ResultShopButton", rt, "ui_btn_round_blue", "", {420, -370}, {110, 110},
                 BindTo(screens, [](LevelCanvasControl& s) { s.ShowShop(); }), "ui_icon_cart");

    // --- win panel ---
    SceneObject* win = Panel("YouWinMenu", root, {1100, 900}, "LevelComplete");
    gm->youWinMenu = win;
    // Both manager fields refer to the same object, so switching one on or off does the same to
    // the other.
    gm->winCanvas = win;
    Transform* wt = &win->transform();
    Image* burst = Picture("Burst", wt, "ui_win_burst", {0, 110}, {700, 420});
    burst->raycastTarget = false;
    burst->gameObject().AddComponent<FixFPS>();  // left out on slow devices
    gm->winStarAnim = WinStars(wt);
    SceneObject* winGrp = Group("WinMenuGRP", wt, kCenter, {0, -90}, {1000, 200});
    auto* winGame = winGrp->AddComponent<WinGame>();
    // The position in this list becomes the index in winGame->characters, so a portrait inserted
    // in the middle shifts those after it. All four share one spot and start hidden, leaving room
    // for one at a time.
    for (const char* portrait :
         {"ui_char_tavik", "ui_char_mirra", "ui_char_bendo", "ui_char_rasko"}) {
        Image* face = Picture(portrait, &winGrp->transform(), portrait, {-380, 0}, {170, 170});
        face->raycastTarget = false;
        face->gameObject().SetActive(false);
        winGame->characters.emplace_back(&face->gameObject());
    }
    // The bound is inclusive and gives 13 names, "car0_icon" to "car12_icon", so a car's number is
    // also its index in the list. A further car needs a higher bound.
    for (int c = 0; c <= 12; ++c) winGame->carList.push_back("car" + std::to_string(c) + "_icon");
    SceneObject* unlock =
        Group("CarUnlock", &winGrp->transform(), kCenter, {120, 0}, {620, 190}, false);
    Phrase("NewCar", &unlock->transform(), "NewCarAvailable", {0, 60}, {620, 70}, 34);
    // car1_icon is just the picture the image starts with; WinGame holds the image and the list of
    // names to choose from.
    winGame->unlockedCar = Picture("Car", &unlock->transform(), "car1_icon", {0, -30}, {300, 130});
    winGame->carUnlockAnimGRP = unlock;
    SceneObject* winButtons = Group("WinButtonGRP", wt, kCenter, {0, -290}, {1000, 140});
    gm->winButtonGRP = winButtons;
    Transform* wb = &winButtons->transform();
    ActionButton(
        "WinNextButton", wb, "ui_btn_green", "NextLevel", {0, 0}, {340, 120},
        [p = parts] {
            if (p.loader) p.loader->NextLevel();
        },
        "ui_icon_next");
    ActionButton(
        "WinRetryButton", wb, "ui_btn_yellow", "Retry", {-360, 0}, {300, 120},
        [p = parts] { RetryFromPanel(p); }, "ui_icon_retry");
    ActionButton(
        "WinHomeButton", wb, "ui_btn_red", "Home", {360, 0}, {300, 120},
        [p = parts] { GoHomeFromRace(p); }, "ui_icon_home");
    // This group lies on the same strip as WinButtonGRP, and its lone button would cover Next. It
    // starts hidden, and the manager holds both groups so that one can stand in for the other.
    SceneObject* winHome = Group("WinHome", wt, kCenter, {0, -290}, {400, 140}, false);
    gm->winHome = winHome;
    ActionButton(
        "WinHomeOnlyButton", &winHome->transform(), "ui_btn_red", "Home", {0, 0}, {360, 120},
        [p = parts] { GoHomeFromRace(p); }, "ui_icon_home");

    // --- forced-video panel (scene-driven; the back key turns it into the revive offer) ---
    SceneObject* forced = Panel("GameForceAd", root, {900, 600}, "ForcedVideoTitle");
    gm->gameForceAd = forced;
    Phrase("Text", &forced->transform(), "ForcedVideo", {0, 40}, {760, 120}, 46);
    ActionButton("ForcedVideoButton", &forced->transform(), "ui_btn_green", "WatchVideo", {0, -170},
                 {460, 130},
                 BindTo(gm,
                        [](GameManager& g) {
                            g.ClickedOnVideo();
                            if (auto* events = SceneObject::FindObjectOfType<SendEvents>())
                                events->OnAdRevive();
                        }),
                 "ui_icon_video");

    // --- the coin store (a copy is made under the manager's parent when it is created) ---
    gm->shop = CoinStoreTemplate();

    // The panel switcher: one race screen at a time.
    auto screen = [](SceneObject* o) { return Ref<ScreenItem>(o->AddComponent<ScreenItem>()); };
    // gamePlay was not built here, but it becomes a screen like the panels, so the driving view
    // can be switched along with them.
    screens->gamePlayGRP = screen(gm->gamePlay.get());
    screens->pauseGRP = screen(pm);
    screens->gameOver = screen(result);
    screens->lostGRP = screen(lost);
    screens->winMenuGRP = screen(win);
    screens->oOF_CrashGRP = screen(forced);
    // A new panel needs an entry in this list as well as its own field, or the list will not
    // include it. The coin store is not among these screens; the cart buttons open it through
    // ShowShop.
    screens->allScreens = {screens->gamePlayGRP, screens->pauseGRP,   screens->gameOver,
                           screens->lostGRP,     screens->winMenuGRP, screens->oOF_CrashGRP};

    BuildRaceServices(parts);  // revive events, upgrade offer, screenshot sharing, services
    // This has to follow the result and win panels, since it takes their transforms.
    BuildRunReplay(*canvas, *rt, *wt);  // "Watch the run" on the result and win panels
}

}  // namespace content
