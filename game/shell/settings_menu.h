#pragma once
// The settings screen: engine and music volume sliders, the sound toggles, resolution and
// quality choices, and (when a build turns them on) the cheat codes.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reset.h"

namespace engine {
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class SettingsMenu : public engine::Component {
  public:
    static inline bool isVibration = false;
    /// Scene: sliders 0..1.
    engine::Ref<engine::Slider> engineVolume, musicVolume;
    engine::Ref<engine::Toggle> showDistance, coinAudio;
    /// Scene: the desktop switches, full screen ("Fullscreen") and the frame-rate corner
    /// ("ShowFps").
    engine::Ref<engine::Toggle> fullscreen, showFps;
    /// Scene: the sound toggles (all show the same switch).
    std::vector<engine::Ref<engine::Toggle>> buttonAudio;
    /// Scene: the cheat input and the texts of the current choices.
    engine::Ref<engine::Text> cheatBox, currentResolution, currentQuality;
    /// Scene: EnterCheat() does anything only when set.
    bool activateCheats = false;

    void SetEngineVolume();
    void SetMusicVolume();
    /// Sound toggle `buttonNo` changed: all of them follow it, "MainVol" and the master
    /// volume with them. An index without a toggle is logged and ignored.
    void SetCoinAudio(int buttonNo);
    /// Stores the choice, names it (0 "720P", 1 "900P", 2 "1080P"; others keep the text) and
    /// draws frames of that many lines from now on.
    void SetResolution(int val);
    /// Stores the choice, names it (0 "Medium", 3 "Low", 5 "High"; others keep the text) and
    /// sets the engine's quality level (particles, the near background, the car shadow).
    void SetQualityLevel(int val);
    /// The full-screen switch changed: stored, and the window follows.
    void SetFullscreen();
    /// The frame-rate switch changed: stored, and the corner follows.
    void SetShowFps();
    /// The name of a resolution choice ("" for none).
    static const char* ResolutionName(int val);
    /// The text of `cheatBox` against the cheat codes: COINS10K, COINS100K, COINS1M,
    /// LEVEL1 .. LEVEL10, LEVELALL, CAR1 .. CAR10, CARALL.
    void EnterCheat();

    /// The master volume from "MainVol", the toggles and sliders from the store.
    void OnStarted() override;
    /// The full-screen switch follows F11 while the screen is open.
    void OnFrame() override;

  private:
    void SetAllToggles(bool on);
};

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const engine::ResetHook kResetSettingsMenu{"SettingsMenu",
                                                  [] { SettingsMenu::isVibration = false; }};

}  // namespace game
