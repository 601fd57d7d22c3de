#pragma once
// The main menu scene "MainMenu" (build position 1): the hub and the panels it hosts.
//
//   Main Camera
//   LoadingCanvas     tag "LoadingCanvas": the app's loading overlay (Persistent, kept for
//                     the whole run; a later copy removes itself)
//   KAD               the ad facade (when none is there yet)
//   UIcanvas          tag "UIcanvas": the menu canvas
//     MenuBack        the backdrop
//     Screens         the full screens: every registered panel (content/menu/menu_panels.h);
//                     without a theme panel, the hub's own home screen "ThemeSelect" with
//                     the button "PlayButton" (starts the selected level)
//     TopBar          "CoinsText", "SettingsButton", "ShopButton" (each shown only when its
//                     panel is registered)
//     Popups          the registered pop-ups (daily bonus, settings), the exit window
//                     ("ExitYes", "ExitNo"), the credits ("CreditsClose") and the message
//                     overlays "NoSamosaGRP", "NoInternet", "CarUnavailableGRP" (each holds
//                     a "Message" that slides in with "COME" and an "…Ok" button)
//   MainMenu          CharacterSelection, MainMenuCanvasControl, MenuTools, SettingsLoader

namespace content {

inline constexpr const char* kMenuScene = "MainMenu";

/// Registers "MainMenu" at build position 1 and every menu panel.
void RegisterMenuScene();
void BuildMainMenuScene();

}  // namespace content
