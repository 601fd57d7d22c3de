#include "game/shell/settings_menu.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/progress/keys.h"

namespace game {

using namespace engine;

void SettingsMenu::OnStarted() {
    AudioListener::volume = Keys::MainVol.Get();
    SetAllToggles(Keys::MainVol.Get() == 1.f);
    // The sliders show what is stored, so touching one never jumps from a stale value.
    if (engineVolume) engineVolume->SetValueWithoutNotify(Keys::EngineVolume.Get());
    if (musicVolume) musicVolume->SetValueWithoutNotify(Keys::MusicVolume.Get());
}

void SettingsMenu::SetAllToggles(bool on) {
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

void SettingsMenu::SetResolution(int val) {
    Keys::Resolution.Set(val);
    const char* name = val == 0 ? "720P" : val == 1 ? "500" : val == 2 ? "1080P" : nullptr;
    if (name && currentResolution) currentResolution->SetText(name);
}

void SettingsMenu::SetQualityLevel(int val) {
    // The engine has one quality only: the choice is kept for the settings screen.
    Keys::Quality.Set(val);
    const char* name = val == 0 ? "Medium" : val == 3 ? "Low" : val == 5 ? "High" : nullptr;
    if (name && currentQuality) currentQuality->SetText(name);
}

void SettingsMenu::EnterCheat() {
    if (!activateCheats || !cheatBox) return;
    const std::string code = cheatBox->text();
    auto addCoins = [](int n) { Keys::Coins.Set(Keys::Coins.Get() + n); };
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
    for (int n = 1; n <= 10; ++n) {
        if (code == "LEVEL" + std::to_string(n)) return Keys::Level(n).Set(3);
        if (code == "CAR" + std::to_string(n)) return Keys::Car(n).Set(3);
    }
}

}  // namespace game
