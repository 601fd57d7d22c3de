// One drawn frame of a race-like scene at 1280 x 720: a parallax background, a textured
// hilly terrain with its surface strip, many sprites (cars, wheels, props, coins), smoke
// particles and a HUD with texts (English and Hindi), images and paddles. Offscreen
// OpenGL (skipped when no GL context can be made) and the software renderer.
//
//   bench_render                                 # both renderers
//   HILLVEX_BENCH_SCREENSHOT=/tmp/frame bench_render   # also writes /tmp/frame_<mode>.png

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/vehicle/paddle_actions.h"

namespace {

using namespace engine;

// What BuildScene put into the world, shown as counters beside the timings. HUD images and smoke
// particles are not counted in sprites.
struct SceneStats {
    int sprites = 0;
    size_t terrainTriangles = 0;
};

// Makes one object with one sprite; the sprite's name also names the object. Returns the renderer
// so that the caller can still set the colour or the draw mode.
SpriteRenderer* Put(const std::string& sprite, Vec2 at, float rotation = 0, float scale = 1,
                    const std::string& layer = "Default", int order = 0) {
    SceneObject* o = SceneObject::Create(sprite);
    o->transform().SetPosition({at.x, at.y, 0});
    o->transform().SetRotation(rotation);
    o->transform().SetLocalScale({scale, scale, 1});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprites::Get(sprite);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

// Height of the road at x, between -5.2 and -1.2. The terrain, cars, props and smoke all use it,
// so they stay together when the hills change.
float Ground(float x) { return 1.6f * std::sin(x / 5.f) + 0.6f * std::sin(x / 1.7f) - 3.f; }

// Empties the world and builds the whole scene anew, so each call starts from the same state.
// extraSprites sets the load: with 200 the sprite count is 3 backgrounds + 16 car parts + 200 =
// 219.
SceneStats BuildScene(int extraSprites) {
    SceneStats stats;
    World::Get().Reset();
    Time::Reset();
    // Each sorting layer named in this scene is in this list; a new one used below belongs here
    // too.
    SortingLayers::Define({"Background", "Road", "Default", "Vehicle", "Effects"});

    SceneObject* camObj = SceneObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform().SetPosition({0, 1, -15});
    Camera* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 8;
    cam->backgroundColor = Color::Hex(0x8fd3ff);

    // Parallax layers, tiled across the view.
    const char* layers[] = {"bg0_far", "bg0_mid", "bg0_near"};
    for (int i = 0; i < 3; ++i) {
        SpriteRenderer* bg = Put(layers[i], {-20, -4.f + i * 0.5f}, 0, 1, "Background", i);
        bg->drawMode = SpriteDrawMode::Tiled;
        // 85 units wide but only as high as the sprite itself, so the picture repeats sideways and
        // not upwards.
        bg->size = {42.5f * 2, bg->sprite.size().y};
        ++stats.sprites;
    }

    // Terrain: fill under the road line and the surface strip along it.
    std::vector<Vec2> line;
    // Steps of 0.5 are exact in a float, so this gives 81 points, both ends included.
    for (float x = -20; x <= 20.01f; x += 0.5f) line.push_back({x, Ground(x)});
    SceneObject* ground = SceneObject::Create("Ground");
    auto* fill = ground->AddComponent<MeshRenderer>();
    fill->sprite = Sprites::Get("ground0_fill");
    // The sprite has to be set before the mesh, because its size is an argument here; the strip
    // below reads its sprite in the same way. The base at -9.5 lies under the lowest point of the
    // road.
    fill->SetMesh(Mesh::AreaBelow(line, -9.5f, fill->sprite.size()));
    fill->sortingLayerName = "Road";
    auto* edgeObj = SceneObject::Create("GroundEdge");
    auto* edge = edgeObj->AddComponent<MeshRenderer>();
    edge->sprite = Sprites::Get("ground0_edge");
    edge->SetMesh(
        Mesh::Strip(line, edge->sprite.size().y, edge->sprite.pivot.y, edge->sprite.size().x));
    edge->sortingLayerName = "Road";
    edge->sortingOrder = 1;
    stats.terrainTriangles = fill->DrawnTriangleCount() + edge->DrawnTriangleCount();

    // Cars with wheels.
    for (int i = 0; i < 4; ++i) {
        // The cars stand at x = -9, -3, 3 and 9. Each is four sprites on the Vehicle layer, with
        // orders 0 for the body, 1 for the trim and 2 for both wheels. The wheel offsets do not
        // follow the body's tilt.
        float x = -9 + i * 6;
        float y = Ground(x) + 1.3f;
        Put("car" + std::to_string(i) + "_body", {x, y}, 4.f * i, 1, "Vehicle")->color =
            Color::Hex(0xe04030);
        Put("car" + std::to_string(i) + "_trim", {x, y}, 4.f * i, 1, "Vehicle", 1);
        Put("wheel" + std::to_string(i), {x - 1.1f, y - 0.8f}, 30.f * i, 1, "Vehicle", 2);
        Put("wheel" + std::to_string(i), {x + 1.1f, y - 0.8f}, 30.f * i, 1, "Vehicle", 2);
        stats.sprites += 4;
    }
    // Props and coins along the road.
    const char* props[] = {"coin",   "fuel_can", "rocks", "sign_arrow",
                           "bottle", "pumpkin",  "stone", "coconut"};
    for (int i = 0; i < extraSprites; ++i) {
        // Places each sprite in the middle of its share of 38 units: with 200 sprites the first is
        // at -18.905 and the last at 18.905. The 0.5 keeps both ends equally far from the edge.
        float x = -19.f + 38.f * (static_cast<float>(i) + 0.5f) / extraSprites;
        // Picture, height and rotation come from i alone, so the scene is the same in every run.
        // Heights cycle through 0.6, 1.3 and 2.0 above the road, and sprites with an even i are
        // not rotated.
        Put(props[i % 8], {x, Ground(x) + 0.6f + (i % 3) * 0.7f},
            static_cast<float>((i * 37) % 360) * (i % 2), 0.6f);
        ++stats.sprites;
    }

    // Exhaust smoke.
    SceneObject* smokeObj = SceneObject::Create("Smoke");
    smokeObj->transform().SetPosition({-2, Ground(-2) + 1, 0});
    auto* smoke = smokeObj->AddComponent<ParticleSystem>();
    smoke->texture = Sprites::Get("fx_smoke");
    smoke->sortingLayerName = "Effects";
    smoke->useAutoRandomSeed = false;
    smoke->main.startLifetime = {1.5f, 2.5f};
    smoke->main.startSpeed = {0.5f, 1.5f};
    smoke->main.startSize = {0.3f, 0.9f};
    smoke->main.startColor = {Color(0.6f, 0.6f, 0.6f, 0.8f), Color(1, 1, 1, 0.6f)};
    smoke->main.simulationSpace = ParticleSpace::World;
    smoke->colorOverLifetime.enabled = true;
    smoke->emission.rateOverTime = 120;
    smoke->shape.direction = 150;
    // 150 steps of 1/60 s are 2.5 s, the longest lifetime, so by now particles die as fast as new
    // ones appear. At 120 a second, living 1.5 to 2.5 s, that is some 180 to 300 of them.
    for (int i = 0; i < 150; ++i) smoke->Simulate(1 / 60.f);  // a full plume

    // HUD.
    Canvas* hud = UiFactory::CreateCanvas("HUD");
    Transform* root = &hud->transform();
    Image* coins = UiFactory::CreateImage("Coins", root, Sprites::Get("ui_counter_coin"),
                                          {-60, -60}, {320, 90});
    // Anchor and pivot are both the top right corner, so the offset (-60, -60) is the gap between
    // the two corners. The distance counter mirrors this at the top left.
    coins->GetComponent<RectTransform>()->SetAnchors({1, 1}, {1, 1});
    coins->GetComponent<RectTransform>()->pivot = {1, 1};
    Text* coinText =
        UiFactory::CreateText("CoinTXT", &coins->transform(), "1250", {50, 0}, {200, 80}, 54);
    coinText->outline = true;
    Image* dist = UiFactory::CreateImage("Distance", root, Sprites::Get("ui_counter_distance"),
                                         {60, -60}, {320, 90});
    dist->GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
    dist->GetComponent<RectTransform>()->pivot = {0, 1};
    UiFactory::CreateText("DistanceTXT", &dist->transform(), "812 m", {50, 0}, {200, 80}, 54);
    UiFactory::CreateText("Banner", root, "Level 3 - स्तर 3", {0, 380}, {1000, 120}, 72)->outline =
        true;
    UiFactory::CreateText("Hint", root, "Hold the right paddle to drive, the left one to brake",
                          {0, 250}, {1400, 80}, 40);
    Image* fuel =
        UiFactory::CreateImage("Fuel", root, Sprites::Get("ui_gauge_fuel"), {0, -420}, {260, 160});
    fuel->preserveAspect = true;
    Image* needle = UiFactory::CreateImage("Needle", &fuel->transform(), Sprites::Get("ui_needle"),
                                           {0, -40}, {20, 110});
    // The pivot is near the needle's lower end, 11 units up its height of 110, so the rotation
    // swings the tip and not the middle.
    needle->GetComponent<RectTransform>()->pivot = {0.5f, 0.1f};
    needle->transform().SetLocalRotation(35);
    Button* gas = UiFactory::CreateButton("Throttle", root, Sprites::Get("ui_paddle_gas_up"), "",
                                          {760, -330}, {260, 300});
    gas->action = game::PaddleActions::Throttle();
    Button* brake = UiFactory::CreateButton("Brake", root, Sprites::Get("ui_paddle_brake_up"), "",
                                            {-760, -330}, {260, 300});
    brake->action = game::PaddleActions::Brake();
    UiFactory::CreateButton("Pause", root, Sprites::Get("ui_btn_round_blue"), "II", {0, 440},
                            {110, 110});
    return stats;
}

// Times drawing alone: the world is not advanced inside the loop, so every iteration draws the
// same scene. The display must open before anything is built, and a mode that cannot open is
// reported as skipped.
void RenderFrame(benchmark::State& state, DisplayMode mode, const char* tag) {
    Log::SetEcho(false);
    if (!Display::Init({.mode = mode, .width = 1280, .height = 720})) {
        state.SkipWithError("no renderer for this mode here");
        return;
    }
    SceneStats stats = BuildScene(static_cast<int>(state.range(0)));
    World::Get().RunFrame(1 / 60.0);  // uploads textures, rasterises texts
    // Taken before the timed loop, so it costs nothing in the result. The name holds only the
    // mode, so the runs with 200 and 1000 sprites write the same file and the later one stays.
    if (const char* shot = std::getenv("HILLVEX_BENCH_SCREENSHOT"))
        Display::SaveScreenshot(std::string(shot) + "_" + tag + ".png");
    // One RGBA32 pixel is 4 bytes, which is both the size of this variable and the pitch passed
    // below.
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        Display::RenderFrame(true);
        // Wait for the GPU: reading one pixel back finishes the frame.
        SDL_RenderReadPixels(Display::SdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    state.counters["sprites"] = stats.sprites;
    state.counters["terrain_tris"] = static_cast<double>(stats.terrainTriangles);
    // The renderer's name is read while the display is still open.
    state.SetLabel(Display::RendererName());
    // The scene goes first and the display it was drawn with last.
    World::Get().Reset();
    Display::Shutdown();
}

void BM_RenderFrame_GL(benchmark::State& state) {
    RenderFrame(state, DisplayMode::HeadlessGL, "gl");
}
void BM_RenderFrame_Software(benchmark::State& state) {
    RenderFrame(state, DisplayMode::HeadlessSoftware, "software");
}

/// A whole frame of the loop: particle simulation, animators, UI input, drawing.
void BM_WorldFrame_Software(benchmark::State& state) {
    Log::SetEcho(false);
    if (!Display::Init({.mode = DisplayMode::HeadlessSoftware, .width = 1280, .height = 720})) {
        state.SkipWithError("no software renderer");
        return;
    }
    BuildScene(static_cast<int>(state.range(0)));
    World::Get().RunFrame(1 / 60.0);
    // Unlike RenderFrame, this moves the scene on by 1/60 s each time, so the smoke keeps emitting
    // and is simulated within the measured time.
    for (auto _ : state) World::Get().RunFrame(1 / 60.0);
    World::Get().Reset();
    Display::Shutdown();
}

// The argument is BuildScene's extraSprites. Wall-clock time is used because waiting for the GPU
// hardly shows in CPU time.
BENCHMARK(BM_RenderFrame_GL)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderFrame_Software)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_WorldFrame_Software)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
