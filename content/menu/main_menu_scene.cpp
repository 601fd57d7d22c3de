/*
 * Builds the main menu scene from code in one pass. BuildMainMenuScene makes the canvas and its
 * layers, puts the hub, the screen switcher and the menu tools on one object, and hands them in
 * MenuParts to the registered panel builders. Wire then stores each returned screen in the
 * switcher and, for some panels, in the hub. The home row comes after that because it needs the
 * theme screen, followed by the top buttons and the pop-ups. Buttons keep Refs and pass taps on to
 * the hub, the switcher or a service.
 */
#include "content/menu/main_menu_scene.h"

#include <algorithm>

#include "content/boot/desktop_objects.h"
#include "content/menu/menu_panels.h"
#include "content/menu/progress_panel_kit.h"
#include "content/menu/shell_ui.h"
#include "content/race/ui_kit.h"
#include "content/services/service_objects.h"
#include "content/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/come_animator.h"
#include "engine/render/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/localization.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/progress/keys.h"
#include "game/services/gp_android.h"
#include "game/services/kad.h"
#include "game/services/manage_more_games_button.h"
#include "game/services/more_games_checker.h"
#include "game/services/more_games_mover.h"
#include "game/shell/character_selection.h"
#include "game/shell/hide_in_ios.h"
#include "game/shell/hide_in_tv.h"
#include "game/shell/hide_layout_on_tv.h"
#include "game/shell/main_menu_canvas_control.h"
#include "game/shell/menu_music_control.h"
#include "game/shell/menu_tools.h"
#include "game/shell/os_control.h"
#include "game/shell/persistent.h"
#include "game/shell/screen_item.h"
#include "game/shell/scroll_rect_snap.h"
#include "game/shell/settings_loader.h"

namespace content {

using namespace engine;
using namespace game;
using namespace content::ui;

namespace {

/// Coins granted on the very first run.
constexpr int kStartCoins = 500;

/// The app's loading overlay: a cover with the logo, a caption and the progress bar.
Persistent* LoadingOverlay() {
    // Created with 100 against the menu canvas's 0, so that the overlay covers the menu when it is
    // shown.
    Canvas* canvas = UiFactory::CreateCanvas("LoadingCanvas", 100);
    canvas->scaleMode = CanvasScaleMode::Expand;  // fits any window
    canvas->gameObject().tag = "LoadingCanvas";
    auto* group = canvas->gameObject().AddComponent<OpacityGroup>();
    auto* p = canvas->gameObject().AddComponent<Persistent>();
    SceneObject* cover = Stretch("Cover", &canvas->transform());
    shell::Backdrop("Back", &cover->transform(), "ui_pattern", Color::Hex(0x2b3a67));
    Picture("Logo", &cover->transform(), "ui_logo", {0, 160}, {760, 274})->preserveAspect = true;
    Phrase("LoadingText", &cover->transform(), "Loading", {0, -100}, {800, 80}, 56);
    p->progressBar = shell::ProgressBar("Progress", &cover->transform(), {0, -220}, {720, 56});
    // The visible part is a child of the object that carries Persistent, so it can be switched off
    // while the component itself stays active.
    p->overlayVisual = cover;
    p->loading = group;
    // Called after the fields above are set, so that hiding has its cover and group to work on.
    p->SetShown(false);  // the menu shows; starting a race brings it up
    return p;
}

/// A message overlay: the container is shown when the menu starts, its message slides in
/// only when asked ("COME") and out again with its button.
ScreenItem* MessageOverlay(const std::string& name, Transform* parent, const std::string& phrase,
                           const std::string& okButton) {
    // Two levels: the holder carries the ScreenItem and is switched like any screen, while the
    // message inside has its own animator. The holder can therefore be on with nothing to see.
    SceneObject* holder = Stretch(name, parent);
    auto* screen = holder->AddComponent<ScreenItem>();
    SceneObject* message = Group("Message", &holder->transform(), kTop, {0, -40}, {900, 200});
    Picture("Back", &message->transform(), "ui_panel_dark", {0, 0}, {900, 200})->type =
        ImageType::Sliced;
    Phrase("Text", &message->transform(), phrase, {-90, 0}, {640, 160}, 46);
    // The message is 200 tall and rests 40 below the top edge, so its lower edge is at most 240
    // down; 420 upwards takes it fully out of view.
    Animator* anim = ComeAnimator::Add(*message, {.offset = {0, 420}});
    ActionButton(okButton, &message->transform(), "ui_btn_green", "Ok", {330, 0}, {180, 110},
                 [anim = Ref<Animator>(anim)] {
                     // Only the message slides away; the holder stays shown, ready for the next
                     // "COME".
                     if (anim) anim->SetBool("COME", false);
                 });
    return screen;
}

/// The home screen's bottom row (on the theme panel): the games service's sign-in with its
/// leaderboard and achievement buttons (right), and the floating "more games" button of
/// the publisher's cross-promotion (left; shown to English-speaking players only).
void HomeRow(Transform* home, MenuParts& parts) {
    // --- games service ---
    SceneObject* gpObj = SceneObject::Create("GPAndroid");
    // Lives on an object of its own instead of under the home panel, so hiding that panel does not
    // switch the component off.
    auto* gp = gpObj->AddComponent<GPAndroid>();
    Ref<GPAndroid> g = gp;
    SceneObject* games = Group("GamesButtons", home, kBottomRight, {-40, 40}, {480, 160});
    games->AddComponent<HideInIOS>();       // Google Play's sign-in
    games->AddComponent<HideLayoutOnTV>();  // a row a remote walks button by button
    Transform* gt = &games->transform();
    gp->loginButton = ActionButton(
        "LoginButton", gt, "ui_btn_round_green", "", {-160, 0}, {140, 140},
        [g] {
            if (g) g->Login();
        },
        "ui_icon_gamepad");
    SceneObject* after = Group("AfterLogin", gt, kCenter, {80, 0}, {320, 160}, false);
    ActionButton(
        "LeaderboardButton", &after->transform(), "ui_btn_round_yellow", "", {-80, 0}, {140, 140},
        [g] {
            if (g) g->ShowLeaderboards();
        },
        "ui_icon_trophy");
    ActionButton(
        "AchievementsButton", &after->transform(), "ui_btn_round_blue", "", {80, 0}, {140, 140},
        [g] {
            if (g) g->ShowAchievements();
        },
        "ui_icon_star");
    gp->afterLoginButtons = after;
    // The spinner has the login button's position and fits inside it (110 against 140), so it
    // appears on top of the button. It takes no raycasts, so it does not catch taps meant for the
    // button, and it starts hidden.
    Image* spinner = Picture("HomeLoading", gt, "ui_spinner", {-160, 0}, {110, 110});
    spinner->raycastTarget = false;
    spinner->gameObject().SetActive(false);
    gp->homeLoading = &spinner->gameObject();
    gp->noInternetAnim =
        progress::MakeToast("NoInternetNotice", home, "NoInternet", "Notification", {0, -300}).anim;

    // --- more games: drifts in the bottom-left band ---
    SceneObject* area = Group("MoreGamesArea", home, kBottomLeft, {40, 30}, {760, 200});
    // Made without a click handler because the handler needs a Ref to the button's own object,
    // which exists only after this call.
    Button* more = ActionButton("MoreGamesButton", &area->transform(), "ui_more_games", "",
                                {-200, 0}, {150, 150}, nullptr);
    Ref<SceneObject> moreObj = &more->gameObject();
    OnClick(*more, [moreObj] {
        if (KAD::instance && moreObj) KAD::instance->ShowCrossPromo(moreObj.get());
    });
    // The publisher's cross-promotion is an Android feature (the desktop keeps it too);
    // a drifting button is no button for a TV remote.
    more->gameObject().AddComponent<OSControl>()->android = true;
    more->gameObject().AddComponent<HideInTV>();
    auto* looks = more->gameObject().AddComponent<ManageMoreGamesButton>();
    looks->moreGamesButton = more->GetComponent<Image>();
    looks->moreGamesIMGforEnglish = Sprites::Get("ui_more_games");
    looks->moreGamesIMGforOthers = Sprites::Get("ui_more_games_other");
    auto* mover = more->gameObject().AddComponent<MoreGamesMover>();
    // The mover works relative to this area. A button of 150 in an area of 760 by 200 leaves 610
    // units of travel sideways and 50 up and down.
    mover->parent = &RectTransform::Of(*area);
    mover->signX = 1;
    mover->signY = 1;
    more->gameObject().AddComponent<MoreGamesChecker>()->mgButton = moreObj;
    (void)parts;
}

// Builds the window hidden and without a ScreenItem, which the caller adds. Neither button hides
// the window here: both only call the hub, so closing it after "No" is up to QuitCancel.
SceneObject* ExitWindow(Transform* parent, CharacterSelection* hub) {
    SceneObject* w = shell::PopupPanel("ExitWindow", parent, {980, 600}, "ExitTitle");
    Phrase("Message", &w->transform(), "ExitMessage", {0, 40}, {800, 160}, 48);
    Ref<CharacterSelection> h = hub;
    ActionButton("ExitYes", &w->transform(), "ui_btn_red", "Yes", {-200, -180}, {320, 120}, [h] {
        if (h) h->GameExit();
    });
    ActionButton("ExitNo", &w->transform(), "ui_btn_green", "No", {200, -180}, {320, 120}, [h] {
        if (h) h->QuitCancel();
    });
    w->SetActive(false);
    return w;
}

/// The credits: three pages side by side behind a mask; dragged (or stepped with the
/// arrows), the strip settles on the page nearest the middle.
SceneObject* Credits(Transform* parent, CharacterSelection* hub) {
    SceneObject* c = shell::PopupPanel("Credits", parent, {1200, 760}, "CreditsTitle");
    constexpr float kPage = 1000;
    // The view is exactly one page wide, so with the mask a settled strip shows one page and cuts
    // off its neighbours.
    SceneObject* view = Group("Pages", &c->transform(), kCenter, {0, 40}, {kPage, 440});
    view->AddComponent<RectMask>();
    // Fully transparent, but it takes raycasts, so a drag has something to land on across the
    // whole view.
    Picture("DragArea", &view->transform(), "", {0, 0}, {kPage, 440}, Color(1, 1, 1, 0))
        ->raycastTarget = true;
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->vertical = false;
    // The strip's rect is one page wide although its pages reach two widths further right. A mode
    // that holds the content within its bounds would stop the strip from getting to the later
    // pages, so stopping is left to the snap.
    scroll->movementType = ScrollMovement::Unrestricted;
    SceneObject* strip = Group("Strip", &view->transform(), kCenter, {0, 0}, {kPage, 440});
    RectTransform* stripRect = &RectTransform::Of(*strip);
    scroll->content = stripRect;
    scroll->viewport = &RectTransform::Of(*view);
    auto* snap = strip->AddComponent<ScrollRectSnap>();
    snap->panel = stripRect;
    // Child of the view and not of the strip, so it stays in the middle as a fixed mark while the
    // pages move past it.
    snap->center = &RectTransform::Of(*Group("Center", &view->transform()));
    // The snap has to hear of both the start and the end of a drag, so that it settles the strip
    // after the finger lets go and does not pull against it.
    scroll->onBeginDrag.Add(snap, [s = Ref<ScrollRectSnap>(snap)] {
        if (s) s->StartDrag();
    });
    scroll->onEndDrag.Add(snap, [s = Ref<ScrollRectSnap>(snap)] {
        if (s) s->EndDrag();
    });
    const char* pages[] = {"CreditsBody", "CreditsSound", "CreditsThanks"};
    for (int i = 0; i < 3; ++i) {
        // The pages are buttons with no click action because the snap takes its stops as a list of
        // buttons. They stand at x = 0, 1000 and 2000, and the zero alpha set below makes their
        // own picture invisible.
        Button* page =
            ActionButton("CreditsPage" + std::to_string(i), &strip->transform(), "ui_dim", "",
                         {kPage * static_cast<float>(i), 0}, {kPage, 440}, nullptr);
        page->GetComponent<Image>()->color = Color(1, 1, 1, 0);
        if (i == 0)
            Picture("Badge", &page->transform(), "ui_credits_badge", {-370, 0}, {220, 220})
                ->raycastTarget = false;
        // The first page makes room for the badge. The badge spans -480 to -260 and the text, 720
        // wide around 120, spans -240 to 480, which leaves a gap of 20. The other pages centre a
        // text 900 wide.
        Phrase("Body", &page->transform(), pages[i], {i == 0 ? 120.f : 0.f, 0},
               {i == 0 ? 720.f : 900.f, 420}, 42);
        // Added in page order, so an index in this list is also the page number that the arrows
        // count with.
        snap->bttn.emplace_back(page);
    }
    // The arrows move the strip one page; the snap finishes the move.
    auto step = [s = Ref<ScrollRectSnap>(snap), stripRect = Ref<RectTransform>(stripRect),
                 kPage](int by) {
        if (!s || !stripRect) return;
        // Starts from the page the snap holds as nearest and stops at the ends: from page 2, a
        // step of +1 gives 3 and is clamped back to 2. The upper bound has to follow the number of
        // pages.
        const int page = std::clamp(s->minButtonNum + by, 0, 2);
        // Moving the strip left by a page's own offset centres that page: page 1 needs -1000, page
        // 2 needs -2000. The snap then finds it nearest and does not pull the strip back.
        stripRect->SetAnchoredPosition({-kPage * static_cast<float>(page), 0});
    };
    ActionButton("CreditsPrev", &c->transform(), "ui_arrow_left", "", {-540, 40}, {80, 110},
                 [step] { step(-1); });
    ActionButton("CreditsNext", &c->transform(), "ui_arrow_right", "", {540, 40}, {80, 110},
                 [step] { step(1); });
    ActionButton("CreditsClose", &c->transform(), "ui_btn_blue", "Close", {0, -280}, {320, 120},
                 [h = Ref<CharacterSelection>(hub)] {
                     // Closing goes through the hub, which also holds this panel as its
                     // creditCanvas; the button does not hide anything itself.
                     if (h) h->CloseCredit();
                 });
    ComeAnimator::Add(*c, {.offset = {0, -1300}});
    c->SetActive(false);
    return c;
}

/// Wires a panel built under a known name into the switcher and the hub.
void Wire(const std::string& name, ScreenItem* screen, MainMenuCanvasControl& screens,
          CharacterSelection& hub) {
    // Goes by the registered name, not by the type of the screen. A panel whose name matches no
    // branch is still added to the switcher's list, but gets no field of its own there or in the
    // hub.
    SceneObject* obj = &screen->gameObject();
    if (name == kThemeSelectPanel) {
        screens.themeSelect = screen;
        hub.themeSelect = obj;
    } else if (name == kLevelSelectPanel) {
        screens.levelSelect = screen;
        hub.levelSelect = obj;
    } else if (name == kCarSelectPanel) {
        screens.carSelect = screen;
        // Writes the panel field alone, so the callbacks the garage builder has already put into
        // carSelection stay in place. Replacing the whole link here would lose them.
        hub.carSelection.panel = obj;
    } else if (name == kCharacterSelectPanel) {
        screens.characterSelect = screen;
        hub.characterSelec.panel = obj;
    } else if (name == kUpgradePanel) {
        screens.upgrade = screen;
        hub.upgradeSelect = obj;
    } else if (name == kShopPanel) {
        screens.shopGRP = screen;
        hub.shop = obj;
    } else if (name == kLanguagePanel) {
        // This panel, like the daily bonus and the settings, is known to the switcher only; the
        // hub gets no object for it.
        screens.languageGRP = screen;
    } else if (name == kDailyBonusPanel) {
        screens.dailyBonus = screen;
    } else if (name == kSettingsPanel) {
        screens.settingsGRP = screen;
    }
    screens.AddScreen(screen);
}

// Places a button from the top right corner, so x is negative. The two in use stand at -60 and
// -220: 160 apart for a width of 140, which leaves a gap of 20. A third in the same rhythm would
// stand at -380.
Button* TopButton(const std::string& name, Transform* bar, const std::string& sprite,
                  const std::string& icon, float x, std::function<void()> onClick) {
    return ActionButton(name, bar, sprite, "", {x, -90}, {140, 140}, std::move(onClick), icon,
                        kTopRight);
}

}  // namespace

// Registers the panels along with the scene, because the builder goes through the registered list
// when the scene is built; a panel missing by then is left out of the menu.
void RegisterMenuScene() {
    RegisterAllMenuPanels();
    SceneRegistry::Register(kMenuScene, 1, BuildMainMenuScene);
}

// The order matters: the hub, switcher and tools must exist before the panel builders get them,
// and the screens must be wired before anything looks for them in the switcher.
void BuildMainMenuScene() {
    EnsureDesktopObjects();
    SceneObject* camObj = SceneObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform().SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->backgroundColor = Color::Hex(0x8fd3ff);

    // An overlay that already exists is used again, so coming back to the menu does not stack a
    // second one. KAD below follows the same rule.
    Persistent* overlay = Persistent::instance ? Persistent::instance.get() : LoadingOverlay();
    if (!KAD::instance) SceneObject::Create("KAD")->AddComponent<KAD>();

    Canvas* canvas = UiFactory::CreateCanvas("UIcanvas", 0);
    canvas->scaleMode = CanvasScaleMode::Expand;  // fits any window
    canvas->gameObject().tag = "UIcanvas";
    Transform* root = &canvas->transform();
    shell::Backdrop("MenuBack", root, "ui_menu_back", Color::white());
    // Siblings draw in the order they are made, so the top bar covers the screens and the pop-ups
    // cover both. Swapping these lines would change what lies in front.
    SceneObject* screensLayer = Stretch("Screens", root);
    SceneObject* topBar = Stretch("TopBar", root);
    SceneObject* popups = Stretch("Popups", root);

    SceneObject* menu = SceneObject::Create("MainMenu");
    auto* hub = menu->AddComponent<CharacterSelection>();
    auto* screens = menu->AddComponent<MainMenuCanvasControl>();
    auto* tools = menu->AddComponent<MenuTools>();
    menu->AddComponent<SettingsLoader>();
    // Read once while the scene is built; a language chosen later in the menu does not change this
    // flag here.
    hub->activateHindiAudio = Localization::CurrentLanguage() == "Hindi";
    hub->showExitAd = [] {
        if (KAD::instance) KAD::instance->ShowExitAd();
    };
    tools->startScore = kStartCoins;
    tools->dailyBonusAmount = 1000;
    // The function runs when the template is instantiated, not now, so the stored music volume is
    // read at that moment. The source gets half of it: a stored 0.8 plays at 0.4.
    tools->manuMusic = Template{"MenuMusic", [](SceneObject& o) {
                                    o.AddComponent<MenuMusicControl>();
                                    auto* music = o.AddComponent<AudioSource>();
                                    music->clip = Sound("music_menu");
                                    music->SetLoop(true);
                                    music->SetVolume(0.5f * Keys::MusicVolume.Get());
                                }};

    // --- top bar ---
    Transform* bar = &topBar->transform();
    Picture("CoinCounter", bar, "ui_counter_coin", {40, -60}, {360, 100}, Color::white(), kTopLeft)
        ->type = ImageType::Sliced;
    Text* coins =
        Label("CoinsText", bar, "0", {150, -60}, {240, 90}, 50, Color::Hex(0xffe14f), kTopLeft);
    coins->alignment = TextAnchor::MiddleLeft;
    // The tools and the hub share this one text, so whichever writes last decides what it shows.
    // It reads "0" until then.
    tools->CoinsTXT = coins;
    hub->coins = coins;

    // --- the panels ---
    MenuParts parts;
    parts.canvas = &screensLayer->transform();
    parts.popups = &popups->transform();
    parts.menu = menu;
    parts.hub = hub;
    parts.screens = screens;
    parts.tools = tools;
    parts.loading = overlay;
    // parts has to be complete before this loop, as the builders take the hub, the switcher and
    // the layers from it.
    for (const MenuPanel& panel : MenuPanels()) {
        ScreenItem* screen = panel.build(parts);
        // A builder may return null; its panel is then not wired, and the matching fields stay
        // empty.
        if (!screen) continue;
        Wire(panel.name, screen, *screens, *hub);
    }
    // themeSelect is set by Wire in the loop above, so this cannot move up. Without a theme panel
    // there is no home row and no sign-in object from it.
    if (screens->themeSelect) HomeRow(&screens->themeSelect->transform(), parts);

    // The button appears only if its panel is registered, so the bar does not offer a screen that
    // was not built. The shop button follows the same rule.
    if (IsMenuPanelRegistered(kSettingsPanel))
        TopButton("SettingsButton", bar, "ui_btn_round_blue", "ui_icon_settings", -60,
                  [s = Ref<MainMenuCanvasControl>(screens)] {
                      if (s) s->ShowSettings();
                  });
    if (IsMenuPanelRegistered(kShopPanel))
        TopButton("ShopButton", bar, "ui_btn_round_yellow", "ui_icon_cart", -220,
                  [s = Ref<MainMenuCanvasControl>(screens), h = Ref<CharacterSelection>(hub)] {
                      if (s) s->ShowShop();
                      if (h) h->InAppOn();
                  });

    // --- the hub's own pop-ups ---
    Transform* pop = &popups->transform();
    SceneObject* exitWin = ExitWindow(pop, hub);
    auto* exitScreen = exitWin->AddComponent<ScreenItem>();
    screens->exitWindow = exitScreen;
    hub->ExitWin = exitWin;
    // Given to the hub alone: unlike the exit window, the credits get no ScreenItem here and are
    // not in the switcher's list.
    hub->creditCanvas = Credits(pop, hub);
    auto* exitVoice =
        SceneObject::Create("ExitVoice", &menu->transform())->AddComponent<AudioSource>();
    // Otherwise the farewell line could be heard as soon as the menu opens.
    exitVoice->playOnAwake = false;
    // Takes the last line of the set. With an empty set the source simply has no clip, and back()
    // is not called on an empty list.
    if (auto lines = SoundSet("exitLine"); !lines.empty()) exitVoice->clip = lines.back();
    hub->bruzzoDialougeOnExit = exitVoice;
    screens->noSamosaGRP = MessageOverlay("NoSamosaGRP", pop, "NotEnoughCoins", "NoSamosaOk");
    screens->noInternet = MessageOverlay("NoInternet", pop, "NoInternet", "NoInternetOk");
    screens->carUnavailableGRP =
        MessageOverlay("CarUnavailableGRP", pop, "CarNotAvailable", "CarUnavailableOk");
    // These four are not registered panels, so Wire does not see them and they have to be added to
    // the switcher by hand.
    for (ScreenItem* s : {exitScreen, screens->noSamosaGRP.get(), screens->noInternet.get(),
                          screens->carUnavailableGRP.get()})
        screens->AddScreen(s);

    // A menu started alone (not through the boot) starts the services here; the sign-in
    // of the home row replaces the one the boot made.
    EnsureServiceObjects();
}

}  // namespace content
