#include "content/menu/shell_panels.h"

#include "content/menu/controls_panel.h"
#include "content/menu/shell_ui.h"
#include "content/race/ui_kit.h"
#include "engine/audio/audio_source.h"
#include "engine/render/come_animator.h"
#include "engine/render/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "game/progress/keys.h"
#include "game/rivals/rv_persistent.h"
#include "game/rivals/toggle_recording.h"
#include "game/shell/character_selection.h"
#include "game/shell/daily_bonus.h"
#include "game/shell/daily_bonus_off.h"
#include "game/shell/daily_bonus_value.h"
#include "game/shell/main_menu_canvas_control.h"
#include "game/shell/menu_tools.h"
#include "game/shell/screen_item.h"
#include "game/shell/settings_loader.h"
#include "game/shell/settings_menu.h"
#include "game/vehicle/switch_control.h"

namespace content {

using namespace engine;
using namespace game;
using namespace content::ui;

namespace {

/// Back to the themes from a pop-up that shares the hub's overlay flag.
std::function<void()> CloseToThemes(MenuParts& parts) {
    return [hub = Ref<CharacterSelection>(parts.hub),
            screens = Ref<MainMenuCanvasControl>(parts.screens)] {
        if (hub) hub->DailyBonusOff();
        if (screens) screens->ShowThemeSelection();
    };
}

Button* CloseButton(const std::string& name, Transform* panel, Vec2 size, std::function<void()> f) {
    return ActionButton(name, panel, "ui_btn_round_red", "", CloseButtonPlace(size),
                        {kCloseButtonSize, kCloseButtonSize}, std::move(f), "ui_icon_close");
}

/// A text button whose caption is not a phrase ("720P").
Button* TextButton(const std::string& name, Transform* parent, const std::string& caption, Vec2 pos,
                   std::function<void()> f) {
    Button* b = ActionButton(name, parent, "ui_btn_blue", "", pos, {190, 96}, std::move(f));
    Label("Text", &b->transform(), caption, {0, 0}, {180, 90}, 38);
    return b;
}

/// An on/off switch: the off picture, with the on picture over it while on.
Toggle* Switch(const std::string& name, Transform* parent, Vec2 pos, bool on) {
    RectTransform* sw = UiFactory::CreateRect(name, parent, pos, {180, 90});
    auto* t = sw->gameObject().AddComponent<Toggle>();
    t->targetGraphic = Picture("Off", &sw->transform(), "ui_switch_off", {0, 0}, {180, 90});
    Image* onPicture = Picture("On", &sw->transform(), "ui_switch_on", {0, 0}, {180, 90});
    onPicture->raycastTarget = false;
    t->graphic = onPicture;
    t->SetIsOnWithoutNotify(on);
    return t;
}

Slider* VolumeSlider(const std::string& name, Transform* parent, Vec2 pos) {
    Slider* s = UiFactory::CreateSlider(name, parent, pos, {400, 40});
    Transform& t = s->transform();
    auto look = [&](const char* path, const char* sprite) {
        if (Transform* part = t.Find(path))
            if (auto* img = part->gameObject().GetComponent<Image>()) {
                img->sprite = Sprites::Get(sprite);
                img->color = Color::white();
                img->type = ImageType::Sliced;
            }
    };
    look("Background", "ui_slider_track");
    look("Fill Area/Fill", "ui_slider_fill");
    look("Handle Slide Area/Handle", "ui_slider_knob");
    if (Transform* h = t.Find("Handle Slide Area/Handle"))
        if (auto* img = h->gameObject().GetComponent<Image>()) img->type = ImageType::Simple;
    return s;
}

}  // namespace

void RegisterShellPanels() {
    RegisterMenuPanel(kDailyBonusPanel, BuildDailyBonusPanel);
    RegisterMenuPanel(kSettingsPanel, BuildSettingsPanel);
}

ScreenItem* BuildDailyBonusPanel(MenuParts& parts) {
    const Vec2 size{1560, 780};
    SceneObject* panel = shell::PopupPanel("DailyBonus", parts.popups, size, "DailyBonus");
    Transform* p = &panel->transform();
    auto* bonus = panel->AddComponent<DailyBonus>();
    bonus->coinText = parts.tools ? parts.tools->CoinsTXT : Ref<Text>();
    auto* value = panel->AddComponent<DailyBonusValue>();
    static constexpr int kAmounts[] = {100, 200, 400, 800, 1600, 3200};
    for (int i = 0; i < 6; ++i) {
        const std::string amount = std::to_string(kAmounts[i]);
        Button* cell = ActionButton("Day" + std::to_string(i + 1), p, "ui_daily_cell", "",
                                    {-625.f + 250.f * i, 40}, {220, 260}, nullptr);
        Transform* c = &cell->transform();
        Picture("ImageCoin", c, "ui_daily_coin" + std::to_string(i), {0, 10}, {150, 120})
            ->raycastTarget = false;
        Picture("Imagedark", c, "ui_daily_dark", {0, 0}, {220, 260}, Color(1, 1, 1, 0))
            ->raycastTarget = false;
        LocalizedText* day =
            Phrase("LabelTxtDay", c, "DayN", {0, 95}, {200, 56}, 36, {std::to_string(i + 1)});
        day->GetComponent<Text>()->outline = false;
        Label("Amount", c, amount, {0, -90}, {200, 56}, 40, Color::Hex(0xffe14f));
        bonus->carButtons.push_back(cell);
        // Today's cell (the only clickable one) says again what it paid.
        OnClick(*cell, [value = Ref<DailyBonusValue>(value), amount] {
            if (value) value->SetCurrentBonusValue(amount);
        });
    }
    auto close = CloseToThemes(parts);
    // The day's gift on top of the step; the panel makes it clickable on a new day.
    Button* collect = ActionButton(
        "DailyCollect", p, "ui_btn_green", "Collect", {0, -260}, {400, 130},
        [bonus = Ref<DailyBonus>(bonus)] {
            if (bonus) bonus->AddDailyCoins();
        },
        "ui_icon_coin");
    collect->interactable = false;
    bonus->coinButtons.push_back(collect);
    CloseButton("DailyClose", p, size, close);

    // The message of the day's cell.
    SceneObject* message = Group("BonusMessage", p, kCenter, {0, 60}, {900, 260});
    Picture("Back", &message->transform(), "ui_panel_dark", {0, 0}, {900, 260})->type =
        ImageType::Sliced;
    value->bonusShadowText = Phrase("Shadow", &message->transform(), "DailyBonusMessage", {4, 36},
                                    {820, 100}, 60, {"0"}, Color(0, 0, 0, 0.6f));
    value->bonusText = Phrase("Text", &message->transform(), "DailyBonusMessage", {0, 40},
                              {820, 100}, 60, {"0"}, Color::Hex(0xffe14f));
    value->nextLine =
        Phrase("Tomorrow", &message->transform(), "ComeBackTomorrow", {0, -50}, {820, 70}, 40);
    ComeAnimator::Add(*message, {.offset = {0, -1200}});
    auto* off = message->AddComponent<DailyBonusOff>();
    // Once the gift is taken there is nothing left on the panel: OK leaves it too.
    ActionButton("BonusMessageOk", &message->transform(), "ui_btn_green", "Ok", {0, -160},
                 {220, 100},
                 [off = Ref<DailyBonusOff>(off), bonus = Ref<DailyBonus>(bonus), close] {
                     if (off) off->MessageOff();
                     if (bonus && bonus->didGiftCoins) close();
                 });
    message->SetActive(false);
    value->bonusMesseage = message;
    bonus->paidMessage = value;

    ComeAnimator::Add(*panel, {.offset = {0, -1300}});
    panel->SetActive(false);
    return panel->AddComponent<ScreenItem>();
}

ScreenItem* BuildSettingsPanel(MenuParts& parts) {
    const Vec2 size{1600, 900};
    SceneObject* panel = shell::PopupPanel("SettingsGRP", parts.popups, size, "Settings");
    Transform* p = &panel->transform();
    auto* menu = panel->AddComponent<SettingsMenu>();
    Ref<SettingsMenu> m = menu;
    const float labelX = -600, controlX = -220, rightLabelX = 200, rightX = 620;
    // A caption's box is centred at x and its text starts at the box's left edge; the boxes
    // hold a two-word caption on one line ("Engine volume").
    auto caption = [&](const char* phrase, float x, float y, float width = 330) {
        Text* t = Phrase(std::string("Label") + phrase, p, phrase, {x, y}, {width, 70}, 40)
                      ->GetComponent<Text>();
        t->alignment = TextAnchor::MiddleLeft;
    };

    // Sound switch: the off picture, with the on picture over it while on.
    caption("Sound", labelX, 260);
    RectTransform* sw = UiFactory::CreateRect("SoundSwitch", p, {controlX - 140, 260}, {180, 90});
    auto* soundSwitch = sw->gameObject().AddComponent<Toggle>();
    soundSwitch->targetGraphic =
        Picture("Off", &sw->transform(), "ui_switch_off", {0, 0}, {180, 90});
    Image* on = Picture("On", &sw->transform(), "ui_switch_on", {0, 0}, {180, 90});
    on->raycastTarget = false;
    soundSwitch->graphic = on;
    soundSwitch->SetIsOnWithoutNotify(Keys::MainVol.Get() != 0.f);
    soundSwitch->onValueChanged.Add(menu, [m](bool) {
        if (m) m->SetCoinAudio(0);
    });
    menu->buttonAudio.push_back(soundSwitch);
    if (parts.menu)
        if (auto* loader = parts.menu->GetComponent<SettingsLoader>())
            loader->buttonAudio = soundSwitch;

    caption("EngineVolume", labelX, 150);
    menu->engineVolume = VolumeSlider("EngineVolumeSlider", p, {controlX, 150});
    menu->engineVolume->onValueChanged.Add(menu, [m](float) {
        if (m) m->SetEngineVolume();
    });
    caption("MusicVolume", labelX, 40);
    menu->musicVolume = VolumeSlider("MusicVolumeSlider", p, {controlX, 40});
    menu->musicVolume->onValueChanged.Add(menu, [m](float v) {
        if (m) m->SetMusicVolume();
        // The menu music follows the slider at once.
        if (SceneObject* music = SceneObject::Find(MenuTools::kMenuMusicPlayer))
            if (auto* src = music->GetComponent<AudioSource>()) src->SetVolume(0.5f * v);
    });

    // Control layout: the vehicle's switch between the two pedal layouts.
    caption("Controls", labelX, -80);
    auto* controls = panel->AddComponent<SwitchControl>();
    controls->switchOn = Color::white();
    controls->switchOff = Color(0.55f, 0.55f, 0.55f, 1);
    Ref<SwitchControl> sc = controls;
    Button* standard = ActionButton("ControlStandard", p, "ui_btn_blue", "ControlStandard",
                                    {controlX - 110, -80}, {220, 96}, [sc] {
                                        if (sc) sc->RightControlOn();
                                    });
    Button* swapped = ActionButton("ControlSwapped", p, "ui_btn_blue", "ControlSwapped",
                                   {controlX + 130, -80}, {220, 96}, [sc] {
                                       if (sc) sc->LeftControlOn();
                                   });
    controls->rightSwitch = &standard->gameObject();
    controls->leftSwitch = &swapped->gameObject();
    controls->rightPaddle =
        Picture("StandardLayout", p, "ui_layout_standard", {controlX - 110, -215}, {200, 133});
    controls->leftPaddle =
        Picture("SwappedLayout", p, "ui_layout_swapped", {controlX + 130, -215}, {200, 133});

    // Language, resolution and quality on the right.
    caption("Language", rightLabelX, 260);
    shell::LanguagePicker(p, {rightX - 100, 170});
    caption("Resolution", rightLabelX, 0);
    menu->currentResolution =
        Label("CurrentResolution", p, "", {rightX, 0}, {200, 70}, 40, Color::Hex(0xffe14f));
    for (int r = 0; r < 3; ++r) {
        TextButton("Resolution" + std::to_string(r), p, SettingsMenu::ResolutionName(r),
                   {rightLabelX + 20 + 200.f * r, -90}, [m, r] {
                       if (m) m->SetResolution(r);
                   });
    }
    caption("Quality", rightLabelX, -190);
    menu->currentQuality =
        Phrase("CurrentQuality", p, "", {rightX, -190}, {200, 70}, 40, {}, Color::Hex(0xffe14f))
            ->GetComponent<Text>();
    const struct {
        const char* name;
        const char* phrase;
        int level;
    } qualities[] = {{"QualityLow", "QualityLow", 3},
                     {"QualityMedium", "QualityMedium", 0},
                     {"QualityHigh", "QualityHigh", 5}};
    for (int q = 0; q < 3; ++q) {
        const int level = qualities[q].level;
        ActionButton(qualities[q].name, p, "ui_btn_blue", qualities[q].phrase,
                     {rightLabelX + 20 + 200.f * q, -280}, {190, 96}, [m, level] {
                         if (m) m->SetQualityLevel(level);
                     });
    }
    // The texts show the stored choices from the start.
    const int res = Keys::Resolution.Get(2);
    if (res >= 0 && res < 3) menu->currentResolution->SetText(SettingsMenu::ResolutionName(res));
    const int quality = Keys::Quality.Get();
    LocalizedText::Show(*menu->currentQuality, quality == 3   ? "QualityLow"
                                               : quality == 5 ? "QualityHigh"
                                                              : "QualityMedium");

    // Recording mode (clean full runs for the rivals' records): no fuel use, last moments
    // kept. It lasts until the app quits.
    caption("Recording", labelX, -360);
    RectTransform* rec =
        UiFactory::CreateRect("RecordingSwitch", p, {controlX - 140, -360}, {180, 90});
    auto* recording = rec->gameObject().AddComponent<Toggle>();
    recording->targetGraphic =
        Picture("Off", &rec->transform(), "ui_switch_off", {0, 0}, {180, 90});
    Image* recOn = Picture("On", &rec->transform(), "ui_switch_on", {0, 0}, {180, 90});
    recOn->raycastTarget = false;
    recording->graphic = recOn;
    recording->SetIsOnWithoutNotify(RV_Persistent::isRecordingMode);
    rec->gameObject().AddComponent<ToggleRecording>()->Bind(*recording);
    // The desktop window: full screen (F11 too) and the frame-rate corner.
    caption("Fullscreen", -100, -375, 280);
    menu->fullscreen = Switch("FullscreenSwitch", p, {100, -375}, Keys::Fullscreen.Get() == 1);
    menu->fullscreen->onValueChanged.Add(menu, [m](bool) {
        if (m) m->SetFullscreen();
    });
    caption("ShowFps", rightLabelX + 150, -375, 280);
    menu->showFps = Switch("FpsSwitch", p, {rightX, -375}, Keys::ShowFps.Get() == 1);
    menu->showFps->onValueChanged.Add(menu, [m](bool) {
        if (m) m->SetShowFps();
    });

    ActionButton("CreditsButton", p, "ui_btn_yellow", "Credits", {-690, 345}, {200, 76},
                 [hub = Ref<CharacterSelection>(parts.hub)] {
                     if (hub) hub->OpenCredit();
                 });
    CloseButton("SettingsClose", p, size, CloseToThemes(parts));

    // Last, so it covers everything above when it opens.
    BuildControlsPanel(p);

    ComeAnimator::Add(*panel, {.offset = {0, -1300}});
    panel->SetActive(false);
    return panel->AddComponent<ScreenItem>();
}

}  // namespace content
