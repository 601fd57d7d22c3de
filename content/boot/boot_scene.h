#pragma once
// The boot scene (build position 0, "Boot") and the alternative entry "Main" (2).
//
//   Main Camera
//   CompanyCanvas     the splash (child "splash": badge and logo) and the progress bar
//                     "Progress" (a filled image)
//   PermissionsGo     the permissions panel (hidden at boot)
//   LanguageCanvas    the first-launch language window: the "English" and "Hindi" toggles
//                     and the confirm button "LanguageOk"
//   Boot              LevelAutoload, Permissions, Initialization
//
// "Main" holds the same splash with MainLoader, which loads the scene at build position 1.

namespace content {

inline constexpr const char* kBootScene = "Boot";
inline constexpr const char* kMainScene = "Main";

/// Registers "Boot" at build position 0 and "Main" at 2.
void RegisterBootScenes();
/// Queues the start-up work the boot's splash shows the progress of: every atlas page and
/// every sound clip, loaded ahead of the menus that use them. The splash lasts at least
/// `minSeconds` (the window's logo time).
void QueueStartUpWork(double minSeconds);
/// Where every frame is drawn: starts decoding the splash's sheets while the display opens,
/// so the boot's first frame does not wait for them.
void DecodeSplashAhead();
void BuildBootScene();
void BuildMainScene();

}  // namespace content
