#include "content/boot/boot_scene.h"

#include "content/boot/desktop_objects.h"
#include "content/menu/main_menu_scene.h"
#include "content/menu/shell_ui.h"
#include "content/race/ui_kit.h"
#include "content/services/service_objects.h"
#include "content/sound_library.h"
#include "engine/core/scene_manager.h"
#include "engine/core/splash_screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprites.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "game/shell/initialization.h"
#include "game/shell/level_autoload.h"
#include "game/shell/main_loader.h"
#include "game/shell/permissions.h"

namespace content {

using namespace engine;
using namespace game;
using namespace content::ui;

namespace {

void BootCamera() {
    SceneObject* camObj = SceneObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform().SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->backgroundColor = Color::Hex(0x2b3a67);
}

/// The splash canvas with its progress bar.
Image* Splash(SceneObject*& canvas) {
    canvas = shell::SplashCanvas("CompanyCanvas");
    return shell::ProgressBar("Progress", &canvas->transform(), {0, -420}, {720, 56});
}

}  // namespace

void QueueStartUpWork(double minSeconds) {
    // The main menu's sheets are no step here: with a window DecodeSplashAhead has them
    // decoding on worker threads already, and a headless run decodes a sheet only for the
    // frame that draws it.
    for (const std::string& name : SoundNames()) SplashScreen::Add(name, [name] { Sound(name); });
    SplashScreen::Begin(minSeconds);
}

void DecodeSplashAhead() {
    Sprites::DecodeAhead(shell::SplashSprites());
    // The main menu's own sheets too, so that its first frame only uploads them; the
    // garage's, the level pick's and the store's (drawn when a panel opens) start decoding
    // ahead after that frame. Held here until the menu is loaded and holds them itself: the
    // boot scene's load lets unheld pixels go.
    static std::vector<std::shared_ptr<Texture>> menuSheets;
    for (const char* atlas : {"ui", "ui_menu"})
        for (std::shared_ptr<Texture>& t : Sprites::PageTextures(atlas)) {
            t->DecodeAhead();
            menuSheets.push_back(std::move(t));
        }
    Texture::DecodeHeldAfterFirstFrameOf(kMenuScene);
    static const int key = 0;
    SceneManager::sceneLoaded.Remove(&key);
    SceneManager::sceneLoaded.Add(&key, [](const Scene& s) {
        if (s.name == kMenuScene) menuSheets.clear();
    });
}

void RegisterBootScenes() {
    SceneRegistry::Register(kBootScene, 0, BuildBootScene);
    SceneRegistry::Register(kMainScene, 2, BuildMainScene);
}

void BuildBootScene() {
    EnsureDesktopObjects();
    BootCamera();
    SceneObject* company = nullptr;
    Image* progress = Splash(company);

    SceneObject* permissions = SceneObject::Create("PermissionsGo", &company->transform());
    permissions->SetActive(false);

    Canvas* languageCanvas = UiFactory::CreateCanvas("LanguageCanvas", 20);
    languageCanvas->scaleMode = CanvasScaleMode::Expand;  // fits any window
    SceneObject* window = shell::PopupPanel("LanguageWindow", &languageCanvas->transform(),
                                            {900, 620}, "ChooseLanguage");
    shell::LanguagePicker(&window->transform(), {0, 40});
    languageCanvas->gameObject().SetActive(false);

    SceneObject* boot = SceneObject::Create("Boot");
    auto* autoload = boot->AddComponent<LevelAutoload>();
    boot->AddComponent<Permissions>();
    boot->AddComponent<Initialization>();
    autoload->companyCanvas = company;
    autoload->permissionsGo = permissions;
    autoload->languageCanvas = &languageCanvas->gameObject();
    autoload->progress = progress;
    // The services start with the app and live across scenes; the reminder is set anew.
    EnsureServiceObjects();
    AddReminderScheduler();
    ActionButton("LanguageOk", &window->transform(), "ui_btn_green", "Continue", {0, -220},
                 {360, 120}, [autoload = Ref<LevelAutoload>(autoload)] {
                     if (autoload) autoload->CloseLanguageWindowContinueSceneLoad();
                 });
}

void BuildMainScene() {
    BootCamera();
    SceneObject* company = nullptr;
    Image* progress = Splash(company);
    SceneObject* loader = SceneObject::Create("MainLoader");
    auto* main = loader->AddComponent<MainLoader>();
    main->companyCanvas = company;
    main->progress = progress;
    main->permissionsGo = SceneObject::Create("PermissionsGo", &company->transform());
    main->permissionsGo->SetActive(false);
}

}  // namespace content
