// Drawing the sandbox scene at 1280x720: offscreen OpenGL (Mesa) and the software renderer.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "content/layers.h"
#include "content/scenes.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/display.h"

namespace {

using namespace engine;

// Opens the display, loads the scene and lets it settle. On false no scene has been loaded, and
// the caller returns without Close().
bool OpenSandbox(DisplayMode mode) {
    Log::SetEcho(false);
    World::Get().Reset();
    Time::Reset();
    PhysicsWorld::Get().Reset();
    content::DefineLayers();
    Application::headless = true;
    // SDL reads this variable when its video part starts, so it must be set before Display::Init.
    // The 1 replaces a value already set, and it stays for the rest of the process.
    if (mode == DisplayMode::HeadlessGL) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!Display::Init({.mode = mode, .width = 1280, .height = 720})) return false;
    Display::drawEveryFrame = false;
    Input::Init(false);
    content::RegisterScenes();
    SceneManager::LoadScene("Sandbox");
    // Carries out the requested load now, so that the 120 frames (2 s) below already run in the
    // sandbox.
    SceneManager::ProcessPending();
    for (int i = 0; i < 120; ++i) World::Get().RunFrame(1.0 / 60);  // settled on the ground
    return true;
}

void Close() {
    World::Get().Reset();
    Display::Shutdown();
}

void DrawSandbox(benchmark::State& state, DisplayMode mode) {
    if (!OpenSandbox(mode)) {
        state.SkipWithError("this display mode cannot be opened here");
        return;
    }
    // Each iteration is one simulated frame plus one forced draw, so the time covers both.
    for (auto _ : state) {
        World::Get().RunFrame(1.0 / 60);
        Display::RenderFrame(true);
    }
    // Must come before Close(), which shuts the display down.
    state.SetLabel(Display::RendererName());
    Close();
}

void BM_SandboxFrame_GL(benchmark::State& state) { DrawSandbox(state, DisplayMode::HeadlessGL); }
void BM_SandboxFrame_Software(benchmark::State& state) { DrawSandbox(state, DisplayMode::HeadlessSoftware); }
BENCHMARK(BM_SandboxFrame_GL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SandboxFrame_Software)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
