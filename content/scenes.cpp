/*
 * Puts each scene's name and builder into the scene registry; the two developer scenes pass -1 as
 * their position, which keeps them outside the numbered build list.
 */
#include "content/scenes.h"

#include "content/boot/boot_scene.h"
#include "content/demo_scene.h"
#include "content/menu/main_menu_scene.h"
#include "content/race/race_scene.h"
#include "content/sandbox_scene.h"
#include "engine/core/scene_manager.h"

namespace content {

void RegisterScenes() {
    engine::SceneRegistry::Register(kDemoScene, -1, BuildDemoScene);
    engine::SceneRegistry::Register(kSandboxScene, -1, BuildSandboxScene);
    RegisterBootScenes();
    RegisterMenuScene();
    RegisterRaceScenes();
}

}  // namespace content
