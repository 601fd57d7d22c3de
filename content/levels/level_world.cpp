#include "content/levels/level_world.h"

#include <algorithm>

#include "content/layers.h"
#include "content/levels/level_file.h"
#include "content/levels/set_piece_builder.h"
#include "content/levels/terrain_kit.h"
#include "content/levels/theme_colors.h"
#include "content/menu/shell_ui.h"
#include "content/race/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "game/shell/quality_filter.h"
#include "game/world/child_component_collector.h"
#include "game/world/environment_2d.h"
#include "game/world/g_strings.h"
#include "game/world/ground_piece.h"
#include "game/world/smooth_follow_2d.h"
#include "game/world/update_milestone.h"
#include "game/world/vantor_sequencial.h"
#include "game/world/vantor_terrain_2d_endless_bg.h"

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

// Background layers, far to near: sprite suffix, sorting, parallax factors and the offset at
// the road's start height, and how far (metres) the layer may drift up or down the screen
// between the level's lowest and highest road.
struct LayerStyle {
    const char* suffix;
    const char* sorting;
    int order;
    float xSpeed, ySpeed, yOffset;
    float drift;
    bool hideOnLowFPS;
};
constexpr LayerStyle kLayers[] = {
    {"far", "Background", 0, 0.85f, 0.9f, 3.f, 2.f, false},
    {"mid", "Background", 1, 0.65f, 0.85f, 4.f, 2.5f, false},
    {"near", "BackgroundNear", 0, 0.4f, 0.8f, 5.f, 3.f, true},
};
constexpr float kLayerPieceWidth = 42.5f;
// The bottom colour of each theme's layer pictures (far, mid, near), as the art draws them.
constexpr uint32_t kLayerBottom[4][3] = {
    {0x94c7b8, 0x62a93a, 0x3d7f22},
    {0x92bacf, 0x7fbd48, 0x4f9430},
    {0xb2bfda, 0x6f7288, 0x2f5a4a},
    {0x629b7f, 0x1f7a3f, 0x145a2c},
};

}  // namespace

std::vector<std::string> LayerPictures(int theme, const std::string& layer) {
    const std::string base = "bg" + std::to_string(std::clamp(theme, 0, 3)) + "_" + layer;
    std::vector<std::string> names{base};
    for (int v = 1; v < kLayerPictures; ++v) names.push_back(base + "_" + std::to_string(v));
    return names;
}

LayerParallax LayerParallaxFor(int layer, float lowestRoad, float highestRoad) {
    const LayerStyle& style = kLayers[std::clamp(layer, 0, 2)];
    const float range = std::max(0.f, highestRoad - lowestRoad);
    // A layer that falls behind the car by (1 - ySpeed) of every metre it climbs would sink
    // out of the picture on a road that climbs 60 m; it keeps closer to the car instead, so
    // it drifts at most `drift` over the level's whole range. At the middle height of the
    // road it stands where it stands on a flat road at height 0.
    const float lag =
        range > 0 ? std::min(1.f - style.ySpeed, style.drift / range) : 1.f - style.ySpeed;
    const float middle = 0.5f * (lowestRoad + highestRoad);
    return {style.xSpeed, 1.f - lag, style.yOffset - middle * lag};
}

namespace {

SceneObject* BuildEnvironment(game::VantorSequencial* road, int theme, float lowestRoad,
                              float highestRoad, LevelWorld& world) {
    theme = std::clamp(theme, 0, 3);
    SceneObject* env = SceneObject::Create("Environment2D");
    auto* holder = env->AddComponent<game::Environment2D>();
    holder->mainTerrain = road;
    SceneObject* background = SceneObject::Create("Background", &env->transform());
    for (size_t n = 0; n < std::size(kLayers); ++n) {
        const LayerStyle& style = kLayers[n];
        SceneObject* layer =
            SceneObject::Create(std::string("BG_") + style.suffix, &background->transform());
        layer->tag = "BGSpawner";
        SceneObject* pool = SceneObject::Create("Pool", &layer->transform());
        // One piece per picture of the layer: the strip shows them all, in turn.
        for (const std::string& sprite : LayerPictures(theme, style.suffix))
            TerrainKit::BuildBackgroundPiece(pool->transform(), sprite, sprite, style.sorting,
                                             style.order, kLayerPieceWidth,
                                             Color::Hex(kLayerBottom[theme][n]));
        auto* bg = layer->AddComponent<game::VantorTerrain2DEndlessBG>();
        bg->groundContainer = &pool->transform();
        const LayerParallax factors =
            LayerParallaxFor(static_cast<int>(n), lowestRoad, highestRoad);
        bg->xSpeed = factors.xSpeed;
        bg->ySpeed = factors.ySpeed;
        bg->yOffset = factors.yOffset;
        bg->hideOnLowFPS = style.hideOnLowFPS;
        if (style.hideOnLowFPS) {
            road->hideOnLowFPSBG1 = layer;
            // The same layer is the one the low quality leaves out.
            layer->AddComponent<game::QualityFilter>();
        }
        layer->SetActive(false);  // the car controller switches it on when the car spawns
    }
    auto* collector = background->AddComponent<game::ChildComponentCollector>();
    collector->componentType = "VantorTerrain2DEndlessBG";
    holder->background = collector;
    world.environment = env;
    return env;
}

engine::ParticleSystem* Effect(engine::Transform& parent, const std::string& name,
                               const std::string& sprite, Color a, Color b, int count,
                               engine::MinMax speed, engine::MinMax lifetime, engine::MinMax size,
                               float gravity) {
    SceneObject* o = SceneObject::Create(name, &parent);
    auto* fx = o->AddComponent<engine::ParticleSystem>();
    fx->main.playOnAwake = false;
    fx->main.loop = false;
    fx->main.duration = 1.f;
    fx->main.startSpeed = speed;
    fx->main.startLifetime = lifetime;
    fx->main.startSize = size;
    fx->main.startColor = {a, b};
    fx->main.gravityModifier = gravity;
    fx->main.simulationSpace = engine::ParticleSpace::World;
    fx->emission.rateOverTime = 0;
    fx->emission.bursts = {engine::ParticleBurst{0.f, count, 1, 0.01f}};
    fx->shape.angle = 180;
    fx->colorOverLifetime.enabled = true;
    fx->sizeOverLifetime.enabled = true;
    fx->sizeOverLifetime.end = 0.3f;
    fx->texture = engine::Sprites::Get(sprite);
    fx->sortingLayerName = "Effects";
    return fx;
}

SceneObject* BuildLoadObjs(LevelWorld& world) {
    SceneObject* load = SceneObject::Create("LoadObjs");
    load->tag = "LoadObjs";
    // The layer numbers the set pieces and the wheels compare with.
    load->AddComponent<game::GStrings>();
    SceneObject* fx = SceneObject::Create("FX", &load->transform());
    // Checkpoint fireworks: three bursts in festive colours.
    auto* fireworks =
        Effect(fx->transform(), "HighScoreFx", "fx_firework", Color::Hex(0xffd23f),
               Color::Hex(0xff5fa2), 14, {5.f, 9.f}, {0.9f, 1.5f}, {0.7f, 1.1f}, 0.35f);
    fireworks->main.duration = 1.2f;
    fireworks->emission.bursts = {{0.f, 14, 1, 0.01f}, {0.35f, 12, 1, 0.01f}, {0.7f, 12, 1, 0.01f}};
    fireworks->shape.radius = 4.f;
    Effect(fx->transform(), "SamosaCollectFX", "fx_star", Color::Hex(0xffe066),
           Color::Hex(0xffb000), 8, {2.f, 4.f}, {0.35f, 0.6f}, {0.3f, 0.5f}, 0.f);
    SceneObject* fuel = SceneObject::Create("FuelCollectFx", &fx->transform());
    Effect(fuel->transform(), "Particle System", "fx_spark", Color::Hex(0x7ddc4a),
           Color::Hex(0xfff36b), 12, {2.f, 5.f}, {0.4f, 0.8f}, {0.3f, 0.6f}, -0.2f);
    world.loadObjs = load;
    return load;
}

/// The road's loading cover: the same picture as the loading overlay that brought the
/// player here, drawn over the whole screen (the HUD too), so the race shows first when
/// the road is laid and the car stands on it.
SceneObject* BuildLoadingCover() {
    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("LoadingBackGround", 90);
    engine::Transform* root = &canvas->transform();
    shell::Backdrop("Back", root, "ui_pattern", Color::Hex(0x2b3a67));
    ui::Picture("Logo", root, "ui_logo", {0, 120}, {700, 300})->preserveAspect = true;
    ui::Phrase("LoadingText", root, "Loading", {0, -120}, {800, 80}, 56);
    return &canvas->gameObject();
}

SceneObject* BuildFinish(const LevelData& data) {
    const size_t last = data.pieces.size() - 1;
    const PieceData& piece = data.pieces[last];
    const Vec2 local = piece.finish.value_or(Vec2{15.f, piece.HeightAt(15.f)});
    // The marker stands where the last piece lies on the road, but apart from the piece:
    // at the start the last piece is laid behind the car, and the finish must not be.
    SceneObject* finish = SceneObject::Create("ThemeComplete");
    finish->layer = kPickupsLayer;
    finish->transform().SetPosition(
        {data.pieceWidth * static_cast<float>(last) + local.x, local.y, 0.f});
    auto* box = finish->AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    box->SetSize({2.f, 40.f});
    box->SetOffset({0.f, 18.f});
    SceneObject* picture = SceneObject::Create("Picture", &finish->transform());
    auto* r = picture->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprites::Get("finish_marker");
    r->sortingLayerName = "SetPieces";
    r->sortingOrder = 4;
    return finish;
}

}  // namespace

LevelWorld BuildLevelWorld(int level, const LevelWorldRefs& refs) {
    LevelWorld world;
    if (level < 0 || level >= LevelFile::kLevelCount) {
        engine::Log::Error(engine::Str("BuildLevelWorld: no level ", level, "; building level ",
                                       std::clamp(level, 0, LevelFile::kLevelCount - 1)));
        level = std::clamp(level, 0, LevelFile::kLevelCount - 1);
    }
    LevelData data;
    std::string error;
    world.loaded = LevelFile::Load(level, data, &error);
    if (!world.loaded) {
        engine::Log::Error(
            engine::Str("BuildLevelWorld: ", error, "; laying a flat stand-in road"));
        data = LevelFile::Fallback(level);
    }
    world.pieceCount = static_cast<int>(data.pieces.size());
    world.startDropHeight = data.startDropHeight;
    float highestRoad = data.pieces.empty() ? 0.f : data.pieces.front().surface.front().y;
    world.lowestRoad = highestRoad;
    for (const auto& piece : data.pieces)
        for (const engine::Vec2& p : piece.surface) {
            world.lowestRoad = std::min(world.lowestRoad, p.y);
            highestRoad = std::max(highestRoad, p.y);
        }

    SceneObject* main = SceneObject::Create("MainTerrain");
    main->tag = "RoadSpawner";
    auto* road = main->AddComponent<game::VantorSequencial>();
    road->thisTheme = level;
    world.mainTerrain = main;
    world.road = road;

    // The pool stays switched off: parked pieces (their colliders, pickups and scenery) are
    // off until they come into play.
    SceneObject* pool = SceneObject::Create("GroundContainer");
    const TerrainArt art = TerrainKit::ArtOf(data.theme);
    for (int i = 0; i < world.pieceCount; ++i)
        road->terrains.emplace_back(
            TerrainKit::BuildRoadPiece(pool->transform(), data, i, art, &world.setPieces));
    road->groundContainer = &pool->transform();
    if (!world.loaded) pool->AddComponent<game::UpdateMilestone>()->UpdateMilestonesFules();
    pool->SetActive(false);
    for (const SetPieceSlot& slot : world.setPieces) BuildSetPiece(slot, level);

    for (const auto& piece : road->terrains)
        for (const char* name : {"TiltTutorial1", "TiltTutorial2"})
            if (auto* zone = piece->transform().Find(std::string("RoadObjects/Zones/") + name))
                world.tiltTutorialZones.emplace_back(&zone->gameObject());

    world.finishMarker = BuildFinish(data);
    BuildEnvironment(road, data.theme, world.lowestRoad, highestRoad, world);
    BuildLoadObjs(world);

    SceneObject* camera = refs.camera;
    if (!camera) {
        camera = SceneObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->transform().SetPosition({0.f, 0.f, -10.f});
        camera->AddComponent<engine::Camera>()->orthographicSize = 12.f;
    }
    world.camera = camera;
    auto* follow = camera->AddComponent<game::SmoothFollow2D>();
    follow->themeColors = ThemeColors::Load();
    world.follow = follow;
    road->loadingBackGround = BuildLoadingCover();
    return world;
}

}  // namespace content
