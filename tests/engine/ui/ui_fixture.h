/*
 * Gives each UI test a fresh canvas and the means to drive it. SetUp resets the shared engine
 * state, writes the language tables and then builds the canvas, whose transform becomes the parent
 * for a test's elements. Pointer helpers only queue events in Input; nothing reacts until Frames
 * runs the world, so a test queues, runs frames and then checks. Tap does all of this in one call.
 */
#pragma once
// A clean world on a 1920 x 1080 screen (canvas scale 1: UI units are screen pixels),
// an in-memory store, small localisation tables, and pointer helpers that go through
// Input like real fingers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/localization.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

namespace engine::test {

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        World::Get().Reset();
        Time::Reset();
        Log::Clear();
        Screen::width = 1920;
        Screen::height = 1080;
        Input::Init(false);
        Input::Reset();
        Input::SetWindowSize(1920, 1080);
        EventSystem::Reset();
        Prefs::DeleteAll();
        WriteTables();
        // Built last, when the world is empty and the screen has its size; a reset of the world
        // after this point would call for a new canvas and root.
        canvas = UiFactory::CreateCanvas("UI");
        root = &canvas->transform();
    }
    void TearDown() override {
        World::Get().Reset();
        EventSystem::Reset();
    }

    // The default step is a sixtieth of a second, so Frames(30) is half a second of game time.
    static void Frames(int n = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) World::Get().RunFrame(dt);
    }

    /// Pointer events at screen pixels (bottom-left origin), delivered next frame.
    static void Pointer(PointerEvent::Type type, int id, Vec2 screen) {
        PointerEvent e;
        e.type = type;
        e.pointerId = id;
        // Input counts y from the top, tests from the bottom: y = 200 becomes 880. The height is
        // fixed at 1080, so pointer helpers need a screen that high, though its width may vary.
        e.position = {screen.x, 1080 - screen.y};
        Input::InjectPointer(e);
    }
    static void Down(int id, Vec2 at) { Pointer(PointerEvent::Type::Down, id, at); }
    static void Move(int id, Vec2 at) { Pointer(PointerEvent::Type::Move, id, at); }
    static void Up(int id, Vec2 at) { Pointer(PointerEvent::Type::Up, id, at); }
    // Press and release are queued together and delivered by the same single frame, so the result
    // can be checked on return.
    static void Tap(Vec2 at, int id = 1) {
        Down(id, at);
        Up(id, at);
        Frames();
    }

    /// Screen point of a canvas-centre-relative position (the canvas centre is 960, 540).
    static Vec2 At(float x, float y) { return {960 + x, 540 + y}; }

    static void WriteTables() {
        namespace fs = std::filesystem;
        fs::path dir = fs::temp_directory_path() / "hillvex_ui_test_localization";
        fs::create_directories(dir);
        // The temporary stream closes at the end of the statement, so both files are complete
        // before SetFolder is given their folder.
        std::ofstream(dir / "English.json")
            << R"({"LevelN": "Level {0}", "ThemeLevel": "Theme {0} - Level {1}", "Go": "GO!",
                  "OnlyEnglish": "Only here"})";
        std::ofstream(dir / "Hindi.json")
            << R"({"LevelN": "स्तर {0}", "ThemeLevel": "थीम {0} - स्तर {1}", "Go": "चलो!"})";
        Localization::SetFolder(dir.string());
    }

    Canvas* canvas = nullptr;
    Transform* root = nullptr;
};

}  // namespace engine::test
