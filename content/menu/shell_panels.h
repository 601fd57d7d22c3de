#pragma once
// The main menu's own panels: the daily bonus (cells "Day1".."Day6", the coin button
// "DailyCollect", "DailyClose") and the settings ("SoundSwitch", "EngineVolumeSlider",
// "MusicVolumeSlider", "ControlStandard", "ControlSwapped", "RecordingSwitch", the language
// toggles, "Resolution0".."Resolution2", "QualityLow", "QualityMedium", "QualityHigh",
// "KeysButton" (the controls screen), "FullscreenSwitch", "FpsSwitch", "CreditsButton",
// "SettingsClose").

#include "content/menu/menu_panels.h"

namespace content {

/// Registers the daily bonus and the settings panels.
void RegisterShellPanels();

game::ScreenItem* BuildDailyBonusPanel(MenuParts& parts);
game::ScreenItem* BuildSettingsPanel(MenuParts& parts);

}  // namespace content
