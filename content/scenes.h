#pragma once
// Every scene the game can load, registered by name and build position:
// 0 the boot scene, 1 "MainMenu", 2 "Main", then "Level0" ... "Level23".
// Developer scenes ("Demo", "Sandbox") are outside the build list.

namespace content {

inline constexpr const char* kDemoScene = "Demo";

/// Registers all scenes (idempotent).
void RegisterScenes();

}  // namespace content
