/*
 * Ties the settings controls to stored keys and engine state. At start the controls are filled
 * from the keys without notifying; later each handler reads its control or takes a value, stores
 * it and, for sound, display and quality, applies it. The full-screen toggle is compared with its
 * key every frame, so it follows a change made outside this menu.
 */
#include "game/shell/settings_menu.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/progress/keys.h"
#include "game/shell/display_settings.h"
#include "game/shell/quality_level.h"

namespace game {

using namespace engine;

void SettingsMenu::OnStarted() {
    AudioListener::volume = Keys::MainVol.Get();
    // The toggles show on only for a stored volume of exactly 1, the value the sound handler
    // writes for on.
    SetAllToggles(Keys::MainVol.Get() == 1.f);
    // The sliders show what is stored, so touching one never jumps from a stale value.
    if (engineVolume) engineVolume->SetValueWithoutNotify(Keys::EngineVolume.Get());
    if (musicVolume) musicVolume->SetValueWithoutNotify(Keys::MusicVolume.Get());
    if (showFps) showFps->SetIsOnWithoutNotify(Keys::ShowFps.Get() == 1);
    OnFrame();
}

void SettingsMenu::OnFrame() {
    const bool full = Keys::Fullscreen.Get() == 1;
    if (fullscreen && fullscreen->isOn() != full) fullscreen->SetIsOnWithoutNotify(full);
}

void SettingsMenu::SetFullscreen() {
    if (fullscreen) DisplaySettings::SetFullscreen(fullscreen->isOn());
}

void SettingsMenu::SetShowFps() {
    if (showFps) Keys::ShowFps.Set(showFps->isOn() ? 1 : 0);
}

void SettingsMenu::SetAllToggles(bool on) {
    // The toggles all show the same switch; notifying here would run the change handlers while one
    // of them is still mirroring its state.
    for (auto& t : buttonAudio)
        if (t) t->SetIsOnWithoutNotify(on);
}

void SettingsMenu::SetEngineVolume() {
    if (engineVolume) Keys::EngineVolume.Set(engineVolume->value());
}

void SettingsMenu::SetMusicVolume() {
    if (musicVolume) Keys::MusicVolume.Set(musicVolume->value());
}

void SettingsMenu::SetCoinAudio(int buttonNo) {
    // The range is tested first, so an index outside the list never reaches the element access.
    if (buttonNo < 0 || buttonNo >= static_cast<int>(buttonAudio.size()) ||
        !buttonAudio[buttonNo]) {
        Log::Warning("settings: no sound toggle " + std::to_string(buttonNo));
        return;
    }
    const bool on = buttonAudio[buttonNo]->isOn();
    Keys::MainVol.Set(on ? 1.f : 0.f);
    AudioListener::volume = Keys::MainVol.Get();
    SetAllToggles(on);
}

const char* SettingsMenu::ResolutionName(int val) {
    return val == 0 ? "720P" : val == 1 ? "900P" : val == 2 ? "1080P" : "";
}

void SettingsMenu::SetResolution(int val) {
    Keys::Resolution.Set(val);
    // A value other than 0, 1 or 2 gives an empty name: the label keeps its old text, but the
    // value is still stored and applied.
    const std::string name = ResolutionName(val);
    if (!name.empty() && currentResolution) currentResolution->SetText(name);
    DisplaySettings::ApplyResolution(val);
}

void SettingsMenu::SetQualityLevel(int val) {
    Keys::Quality.Set(val);
    // "Medium", "Low", "High" in the player's language.
    const char* name = val == 0   ? "QualityMedium"
                       : val == 3 ? "QualityLow"
                       : val == 5 ? "QualityHigh"
                                  : nullptr;
    // Levels without a name leave the label as it was, yet they are stored and applied too.
    if (name && currentQuality) LocalizedText::Show(*currentQuality, name);
    ApplyQualityLevel(val);
}

void SettingsMenu::EnterCheat() {
    // Codes do nothing unless cheats are switched on and the text box is set. A code must match
    // exactly, including its case.
    if (!activateCheats || !cheatBox) return;
    const std::string code = cheatBox->text();
    auto addCoins = [](int n) { Keys::Coins.Add(n); };
    if (code == "COINS10K") return addCoins(10000);
    if (code == "COINS100K") return addCoins(100000);
    if (code == "COINS1M") return addCoins(1000000);
    if (code == "LEVELALL") {
        for (int n = 0; n < 100; ++n) Keys::Level(n).Set(3);
        return;
    }
    if (code == "CARALL") {
        for (int n = 0; n < 100; ++n) Keys::Car(n).Set(3);
        return;
    }
    // The number is used unchanged as the key's index, so "CAR7" sets car 7 to 3. "LEVEL0" and
    // "LEVEL11" match nothing and are ignored.
    for (int n = 1; n <= 10; ++n) {
        if (code == "LEVEL" + std::to_string(n)) return Keys::Level(n).Set(3);
        if (code == "CAR" + std::to_string(n)) return Keys::Car(n).Set(3);
    }
}

}  // namespace game
