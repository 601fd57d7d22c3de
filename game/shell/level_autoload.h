#pragma once
// The boot scene: the splash and its progress bar, the first-launch language window, and
// the background load of "MainMenu", which may become active only once the language is
// chosen (on later launches at once). The bar follows the real boot: the engine's start-up
// work (SplashScreen) to 0.8, then the menu's load to full; a held load that is ready
// (progress 0.9) shows as full.

#include <string>

#include "engine/core/component.h"

namespace engine {
class Image;
}

namespace game {

class LevelAutoload : public engine::Component {
  public:
    static inline engine::Ref<LevelAutoload> instance;
    static constexpr const char* kMenuScene = "MainMenu";
    static constexpr const char* kMainScene = "Main";

    /// Scene: the boot screen's progress bar (a filled image, 0..1).
    engine::Ref<engine::Image> progress;
    /// The running main-menu loading routine.
    engine::RoutineHandle levelLoadEnum;
    /// Scene: the splash canvas; its child "splash" is switched on at boot.
    engine::Ref<engine::SceneObject> companyCanvas;
    /// Scene: the permissions panel; hidden at boot.
    engine::Ref<engine::SceneObject> permissionsGo;
    /// Scene: the first-launch language window.
    engine::Ref<engine::SceneObject> languageCanvas;
    /// Carried, read by nothing.
    bool askedPermission = false;
    bool AskedPermission() const { return askedPermission; }
    void AskedPermission(bool v) { askedPermission = v; }
    engine::Ref<engine::SceneObject> permissionButton;
    bool isDoubleClick = false;
    /// The main-menu load was started (it starts once).
    bool isLoading = false;
    /// The pending main-menu scene may become active.
    bool switchToMainScene = false;

    /// The language window's confirm button (and the back key while it shows).
    void CloseLanguageWindowContinueSceneLoad();
    /// The alternative entry: loads "Main" instead (the argument is not used).
    void LoadGame(engine::SceneObject* loadButton);
    /// Starts the main-menu load, once.
    void LoadFterWait();
    /// A routine that only waits 3 s; nothing starts it.
    engine::Routine PermissionMode();

    /// The bar's share of the engine's start-up work (after the first 0.2); the main
    /// menu's load fills the rest.
    static constexpr float kSplashShare = 0.6f;

    void OnCreated() override;
    /// Starts the load and, on the first launch, opens the language window once the
    /// engine's start-up splash is over.
    void OnStarted() override;
    /// The back key closes the language window.
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    engine::Routine LoadAfterWait(std::string levelName);
    engine::Routine LoadSceneContinue();
    void ShowProgress(float value);
    void ShowLanguageWindow();
    bool askLanguage_ = false;
};

}  // namespace game
