#include "content/race/race_scene.h"

#include <algorithm>
#include <string>

#include "content/boot/desktop_objects.h"
#include "content/cars/car_templates.h"
#include "content/layers.h"
#include "content/levels/level_world.h"
#include "content/race/race_car_parts.h"
#include "content/race/race_parts.h"
#include "content/race/ui_kit.h"
#include "content/rivals/rival_parts.h"
#include "content/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/come_animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/race/level_complete_script.h"
#include "game/race/pause.h"
#include "game/rivals/character_selection_in_game.h"
#include "game/rivals/player_spawn.h"
#include "game/rivals/rv_persistent.h"
#include "game/rivals/rv_play_counter.h"
#include "game/rivals/rv_replay_files.h"
#include "game/rivals/start_point.h"
#include "game/services/kad.h"
#include "game/shell/fx_music_control.h"
#include "game/shell/high_fps.h"
#include "game/shell/loading_scenes.h"
#include "game/shell/persistent.h"
#include "game/shell/set_game_play_audio.h"
#include "game/world/smooth_follow_2d.h"

namespace content {

using namespace engine;
using namespace game;

namespace {

/// Race scenes sit after the boot scene, "MainMenu" and "Main" in the build list.
constexpr int kFirstRaceBuildIndex = 3;

/// The revive price table: the n-th paid revive of a run costs entry n; once the runs
/// out, the last price holds.
const std::vector<int> kRevivePrices = {100, 200, 400, 700, 1000, 1500, 2000, 3000, 4000, 5000};

ParticleSystem* Burst(const std::string& name, Transform& parent, Vec3 local,
                      const std::string& sprite, Color a, Color b, int count, float speed,
                      float gravity) {
    SceneObject* o = SceneObject::Create(name, &parent);
    o->transform().SetLocalPosition(local);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.duration = 1.5f;
    ps->main.startLifetime = {1.2f, 2.2f};
    ps->main.startSpeed = {speed * 0.5f, speed};
    ps->main.startSize = {0.3f, 0.6f};
    ps->main.startColor = {a, b};
    ps->main.gravityModifier = gravity;
    ps->main.simulationSpace = ParticleSpace::World;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts.push_back({0.f, count, 1, 0.01f});
    ps->shape.angle = 60;
    ps->rotationSpeed = {-180, 180};
    ps->texture = Sprites::Get(sprite);
    ps->sortingLayerName = "Pickups";
    o->SetActive(false);
    return ps;
}

SpriteRenderer* Prop(const std::string& name, Transform& parent, const std::string& sprite,
                     Vec3 local, float scale = 1) {
    SceneObject* o = SceneObject::Create(name, &parent);
    o->transform().SetLocalPosition(local);
    o->transform().SetLocalScale({scale, scale, 1});
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = Sprites::Get(sprite);
    sr->sortingLayerName = "Pickups";
    return sr;
}

/// The finish marker's trigger and its two celebrations.
void DressFinish(SceneObject& finish, int level) {
    auto* lcs = finish.AddComponent<LevelCompleteScript>();
    lcs->currentLevelID = level;  // levels 0..3 carry a fixed theme score
    Transform& t = finish.transform();

    SceneObject* themeEnd = SceneObject::Create("WinGRP", &t);
    lcs->winGRP = themeEnd;
    lcs->cake = &Prop("Cake", themeEnd->transform(), "cake", {8, 1.2f, 0}, 1.4f)->gameObject();
    lcs->victoryFlag =
        &Prop("VictoryFlag", themeEnd->transform(), "victory_flag", {4, 2.5f, 0})->gameObject();
    lcs->candleFire = Burst("CandleFire", themeEnd->transform(), {8, 3.2f, 0}, "fx_flame",
                            Color::Hex(0xffd34d), Color::Hex(0xff7a1a), 6, 1.f, -0.1f);
    lcs->candleFire->gameObject().SetActive(true);
    lcs->candleFire->main.loop = true;
    lcs->candleFire->emission.rateOverTime = 12;
    lcs->candleFire->main.playOnAwake = true;
    lcs->candleSmoke =
        Burst("CandleSmoke", themeEnd->transform(), {8, 3.2f, 0}, "fx_smoke",
              Color(0.8f, 0.8f, 0.8f, 0.8f), Color(0.6f, 0.6f, 0.6f, 0.5f), 14, 1.5f, -0.2f);
    lcs->cakeDestroy = Burst("CakeDestroy", themeEnd->transform(), {8, 1.5f, 0}, "fx_debris",
                             Color::Hex(0xf7c6d9), Color::Hex(0xfff3c4), 40, 9.f, 1.f);
    lcs->confetti = Burst("Confetti", themeEnd->transform(), {6, 8, 0}, "fx_confetti",
                          Color::Hex(0xff4f6d), Color::Hex(0x4fc3ff), 120, 10.f, 0.6f);
    // A theme-end banner that "COME" slides in over the road.
    SceneObject* banner = SceneObject::Create("WinAnim", &themeEnd->transform());
    banner->transform().SetLocalPosition({6, 9, 0});
    auto* bannerPic = banner->AddComponent<SpriteRenderer>();
    bannerPic->sprite = Sprites::Get("ui_win_burst");
    bannerPic->sortingLayerName = "Pickups";
    lcs->winAnim = ComeAnimator::Add(*banner, {{0, 12}, 0.6f, true, false});

    SceneObject* levelEnd = SceneObject::Create("WinGRPLevel", &t);
    lcs->winGRPLevel = levelEnd;
    lcs->levelCompleteFlag =
        &Prop("LevelFlag", levelEnd->transform(), "level_flag", {3, 2.5f, 0})->gameObject();
    lcs->levelEndConfetti =
        Burst("LevelEndConfetti", levelEnd->transform(), {4, 6, 0}, "fx_confetti",
              Color::Hex(0xffe14f), Color::Hex(0x6bff8f), 80, 9.f, 0.6f);
    lcs->levelEndColorfullConfetti =
        Burst("LevelEndColorfullConfetti", levelEnd->transform(), {8, 7, 0}, "fx_confetti_ribbon",
              Color::Hex(0xff4fd8), Color::Hex(0x4f7dff), 80, 10.f, 0.5f);
    lcs->levelEndColorfullConfetti->gameObject().AddComponent<HighFPS>();  // fast devices only
}

/// The loading overlay, when the game started straight into a race (the menu scene
/// brings the app's own).
void EnsureLoadingOverlay() {
    if (Persistent::instance) return;
    Canvas* canvas = UiFactory::CreateCanvas("LoadingCanvas", 100);
    canvas->scaleMode = CanvasScaleMode::Expand;  // fits any window
    canvas->gameObject().tag = "LoadingCanvas";
    auto* p = canvas->gameObject().AddComponent<Persistent>();
    SceneObject* cover = ui::Stretch("Cover", &canvas->transform(), false);
    UiFactory::CreateImage("Back", &cover->transform(), Sprites::Get("ui_pattern"), {},
                           {1920, 1080}, Color::Hex(0x2b3a67));
    RectTransform::Of(cover->transform().Find("Back")->gameObject()).SetAnchors({0, 0}, {1, 1});
    RectTransform::Of(cover->transform().Find("Back")->gameObject()).sizeDelta = {0, 0};
    ui::Picture("Logo", &cover->transform(), "ui_logo", {0, 120}, {700, 300});
    ui::Phrase("LoadingText", &cover->transform(), "Loading", {0, -120}, {800, 80}, 56);
    p->overlayVisual = cover;
    p->SetShown(true);  // a race scene takes it down one frame after it starts
}

/// The start point's car templates.
void FillGrid(StartPoint& grid) {
    grid.cars = HeroCarTemplates();
    grid.enemyCar = RivalCarTemplates();
    grid.friendsCarAmount = 2;
    grid.playersName = StartPoint::DefaultPlayerNames();
}

}  // namespace

void RegisterRaceScenes() {
    AddRaceCarParts();
    for (int level = 0; level < kLevelCount; ++level)
        SceneRegistry::Register(LevelSceneName(level), kFirstRaceBuildIndex + level,
                                [level] { BuildRaceScene(level); });
}

void BuildRaceScene(int level) {
    RaceParts parts;
    parts.level = level;
    // The ghost's record (megabytes after a long run) is read while the rest is built.
    game::RV_ReplayFiles::ReadAhead(game::RV_ReplayFiles::PoseRecordPath(level));

    // --- app-wide objects a race needs (each keeps its first instance) ---
    EnsureLoadingOverlay();
    EnsureDesktopObjects();
    SceneObject* recording = SceneObject::Create("RV_Persistent");
    recording->AddComponent<RV_Persistent>();
    recording->AddComponent<RV_PlayCounter>();  // its raceCount counts the plays
    if (!KAD::instance) SceneObject::Create("KAD")->AddComponent<KAD>();

    // --- camera and the level's world ---
    SceneObject* camObj = SceneObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform().SetPosition({15, 20, -15});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 12;
    LevelWorldRefs refs;
    refs.camera = camObj;
    LevelWorld world = BuildLevelWorld(level, refs);
    if (world.follow) {
        // Our cars are about 3 m long: frame them closer than the follow camera's defaults.
        world.follow->zoomOutValue = 7.f;
        world.follow->zoomOut = 7.f;
        world.follow->zoomInValue = 11.f;
    }
    cam->orthographicSize = 7;
    if (world.finishMarker) DressFinish(*world.finishMarker, level);
    parts.tiltZones = world.tiltTutorialZones;

    // --- cars ---
    SceneObject::Create("Players");
    AddRivalParts(level);  // drivers, recorders and rival kinds on every car; the ghost car
    SceneObject* gridObj = SceneObject::Create("StartPoint");
    gridObj->tag = "StartPoint";
    gridObj->transform().SetPosition({15, world.startDropHeight, 0});
    auto* grid = gridObj->AddComponent<StartPoint>();
    gridObj->AddComponent<PlayerSpawn>();  // holds the theme's ambience (BackgroundAudio)
    FillGrid(*grid);
    grid->fallenBelowY = std::min(StartPoint::kFallenBelowY, world.lowestRoad - 20.f);

    // --- the wall behind the car ---
    parts.controlGrp = SceneObject::Create("ControlGRP");
    SceneObject* wall = SceneObject::Create("BlockWall", &parts.controlGrp->transform());
    wall->layer = kGroundLayer;
    auto* wallBox = wall->AddComponent<BoxCollider>();
    wallBox->SetSize({2, 400});
    wallBox->SetEnabled(false);
    // The stop the player's car backs into 50 m behind the farthest it came (on the
    // player's layer: computer cars, drivers and the ghost pass through it).
    SceneObject* stop = SceneObject::Create("BackStop", &parts.controlGrp->transform());
    stop->layer = kPlayerLayer;
    stop->AddComponent<BoxCollider>()->SetSize({2, 400});
    grid->backStop = stop;

    // --- the race manager ---
    SceneObject* gmObj = SceneObject::Create("GameManager");
    gmObj->tag = "GameManager";
    gmObj->transform().SetPosition({0, world.startDropHeight, 0});
    GameManager* gm = gmObj->AddComponent<GameManager>();
    parts.gm = gm;
    gm->blockWall = wall;
    gm->carResetPrice = kRevivePrices;
    gm->buttonOn = Color::white();
    gm->buttonOff = Color(0.45f, 0.45f, 0.45f, 1);
    gm->gumbolvoice = SoundSet("gumbolvoice");
    gm->lunetteVoice = SoundSet("lunetteVoice");
    gm->dorrinVoice = SoundSet("dorrinVoice");
    auto sound = [&](const char* name, const char* clip, bool loop = false) {
        SceneObject* o = SceneObject::Create(name, &gmObj->transform());
        auto* src = o->AddComponent<AudioSource>();
        src->clip = Sound(clip);
        src->playOnAwake = false;
        src->SetLoop(loop);
        src->SetVolume(std::min(1.f, static_cast<float>(Keys::CoinAudio.Get(3))));
        return src;
    };
    gm->coinSound = sound("CoinSound", "coin");
    gm->fuelSound = sound("FuelSound", "fuel");
    gm->gumbolSound = sound("DriverVoice", "coin");
    gm->fuelAlarm = sound("FuelAlarm", "fuel_alarm", true);

    // --- the scene loader and the in-race character selector ---
    SceneObject* controller = SceneObject::Create("GameController");
    controller->tag = "GameController";
    parts.loader = controller->AddComponent<LoadingScenes>();
    controller->AddComponent<CharacterSelectionInGame>();

    // --- the level music: the theme's piece, muted until the start routine unmutes it ---
    SceneObject* music = SceneObject::Create("LevelMusic(Clone)");
    auto* musicSrc = music->AddComponent<AudioSource>();
    musicSrc->SetLoop(true);
    musicSrc->SetVolume(0.6f * Keys::MusicVolume.Get(1.f));
    musicSrc->SetMute(true);
    musicSrc->playOnAwake = false;
    music->AddComponent<SetGamePlayAudio>()->gameplayMusicList = SoundSet("gameplayMusicList");
    // The theme's ambience, at the effects volume ("CoinAudio").
    const int theme = ThemeOfLevel(level);
    SceneObject* ambience =
        SceneObject::Create("LevelFXMusic " + std::to_string(theme) + "(Clone)");
    ambience->tag = "BackgroundAudio";
    auto* ambienceSrc = ambience->AddComponent<AudioSource>();
    ambienceSrc->SetLoop(true);
    if (auto clips = SoundSet("levelFXMusic"); theme < static_cast<int>(clips.size()))
        ambienceSrc->clip = clips[static_cast<size_t>(theme)];
    ambience->AddComponent<FXMusicControl>();

    // --- screens ---
    BuildRaceHud(parts);
    BuildRacePanels(parts);
}

}  // namespace content
