#pragma once
// The game's real scenes in-process, as the hillvex binary sets them up headless: a store in
// a data folder of the test's own, the project's layers, a software display of a chosen
// size, the null audio backend and every scene the game registers. Tests load a scene, step
// frames, tap UI objects and press keys as a player would, and look at what is on screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/layers.h"
#include "content/scenes.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/analytics_queue.h"
#include "engine/render/display.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/control_bindings.h"
#include "game/shell/fps.h"

namespace game::test {

class DesktopFixture : public ::testing::Test {
  protected:
    std::filesystem::path dir;

    void SetUp() override {
        using namespace engine;
        Log::SetEcho(false);
        Log::Clear();
        dir = std::filesystem::temp_directory_path() /
              ("hillvex-desktop-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Application::headless = true;
        Application::persistentDataPath = dir.string();
        World::Get().Reset();
        SceneManager::Reset();
        Time::Reset();
        Random::InitState(1);
        Prefs::Open(dir.string());
        AnalyticsQueue::Reset();
        PhysicsWorld::Get().Reset();
        content::DefineLayers();
        OpenDisplay(1280, 720);
        Input::Init(false);
        Audio::Init();
        content::RegisterScenes();
    }
    void TearDown() override {
        using namespace engine;
        World::Get().Reset();
        SceneManager::Reset();
        game::ControlBindings::ResetDefaults();  // the engine keeps bindings across runs
        Input::Shutdown();
        Audio::Shutdown();
        Display::SetRenderHeight(0);
        Display::Shutdown();
        Prefs::Close();
        Time::timeScale = 1;
        FPS::forceShow = false;
        QualitySettings::SetQualityLevel(0);
        QualitySettings::particleRate = 1;
        Application::persistentDataPath.clear();
        std::filesystem::remove_all(dir);
    }

    static void OpenDisplay(int w, int h) {
        ASSERT_TRUE(engine::Display::Init(
            {.mode = engine::DisplayMode::HeadlessSoftware, .width = w, .height = h}));
    }
    static void Load(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        engine::SceneManager::ProcessPending();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().RunFrame(1.0 / 60);
    }
    static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    static engine::SceneObject* Object(const std::string& name) {
        return engine::SceneObject::FindByName(name, true);
    }
    static bool Shown(const std::string& name) {
        engine::SceneObject* o = Object(name);
        return o && o->activeInHierarchy();
    }
    /// Where the UI object's middle is on the screen, in window pixels (y down).
    static engine::Vec2 WindowPoint(const std::string& name) {
        engine::SceneObject* o = Object(name);
        EXPECT_TRUE(o) << name;
        if (!o) return {};
        engine::Vec2 c[4];
        engine::RectTransform::Of(*o).GetWorldCorners(c);
        const engine::Vec2 mid{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        return {mid.x, engine::Screen::height - mid.y};
    }
    /// A finger down and up on the object, two frames.
    static void Tap(const std::string& name) {
        engine::PointerEvent e;
        e.pointerId = 1;
        e.position = WindowPoint(name);
        e.type = engine::PointerEvent::Type::Down;
        engine::Input::InjectPointer(e);
        Frames(1);
        e.type = engine::PointerEvent::Type::Up;
        engine::Input::InjectPointer(e);
        Frames(1);
    }
    static void Click(const std::string& button) {
        engine::Button* b = engine::Button::FindActiveByName(button);
        ASSERT_TRUE(b) << "no active button " << button;
        b->Click();
        Frames(1);
    }
    static void Press(engine::Key k) {
        engine::Input::InjectKey(k, true);
        Frames(1);
        engine::Input::InjectKey(k, false);
        Frames(1);
    }
    /// The menu with its settings panel open.
    static void OpenSettings() {
        Load("MainMenu");
        Seconds(1);
        Click("SettingsButton");
        Seconds(1);
        ASSERT_TRUE(Shown("SettingsGRP"));
    }
};

}  // namespace game::test
