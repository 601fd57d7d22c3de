// The measurements behind bench/run_all's table, one kind per process so every row starts
// from a fresh process as a player's launch does. Each run prints "key value" lines that
// run_all collects (medians over interleaved repeats) into the table.
//
//   race_table frame  --level N [--friends K] [--frames F] [--renderer none|software|gl]
//       A real race scene of level N (the content builders, the full grid, a 10-minute
//       ghost in the data folder, the autopilot driving and tapping the tutorials as a
//       player would). After the lights and some driving it times F frames of
//       World::RunFrame and reads Box2D's own b2World::GetProfile().step in those very
//       steps. --friends K shows exactly K friends' cars next to the player (the rest of
//       the pool stays hidden). --renderer draws every frame (1280x720) as a device does.
//   race_table spawn  --level N     the worst frame of the race's first seconds (grid spawn)
//   race_table death  --level N     the death frame with a 10-minute pose record in memory
//   race_table boot   [--renderer R] from main() to the first drawn frame of "MainMenu"
//                                  (a second launch: run it twice on one data folder)
//   race_table load   --level N [--ghost-minutes M]   menu first, then the race scene load
//   race_table record               save and load of a 10-minute pose record
//
// Frames run at the fixed 1/60 s of a headless run, unthrottled. Every data folder is the
// one given with --data-dir (run_all makes a fresh one per run).

#include <box2d/box2d.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/race_report.h"
#include "content/boot/boot_scene.h"
#include "content/layers.h"
#include "content/scenes.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/analytics_queue.h"
#include "engine/platform/publisher_util.h"
#include "engine/render/display.h"
#include "engine/render/picture_cache.h"
#include "engine/render/texture.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text_raster.h"
#include "game/race/game_manager.h"
#include "game/rivals/character_spawner.h"
#include "game/rivals/rv_car_data.h"
#include "game/rivals/rv_data_manager.h"
#include "game/rivals/rv_replay_files.h"
#include "game/rivals/start_point.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/upgrade_loader.h"

namespace {

using namespace engine;
using SteadyClock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
const SteadyClock::time_point g_processStart = SteadyClock::now();

struct Args {
    std::string kind;
    std::string dataDir;
    std::string renderer = "none";
    int level = 0;
    int friends = -1;  ///< < 0: the grid's own choice
    int frames = 1200;
    double ghostMinutes = 10;
};

double Ms(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double Us(SteadyClock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double ThreadCpuUs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

double Mean(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

void Out(const char* key, double value) { std::printf("%s %.6g\n", key, value); }

/// A pose record of `minutes` of driving at 10 samples a second, the size a player's long
/// run leaves: the car rolls along x over gentle hills, wheels turning, the driver swaying.
game::RV_CarData MakePoseRecord(double minutes) {
    game::RV_CarData r;
    const size_t n = static_cast<size_t>(minutes * 60.0 * 10.0);
    auto add = [&](size_t i) {
        const float t = static_cast<float>(i) * 0.1f;
        const float x = 15.f + 11.f * t, y = 4.f + 3.f * std::sin(t * 0.31f);
        const float tilt = 12.f * std::sin(t * 0.31f + 0.4f), spin = -720.f * t;
        r.carBodyPosition.push_back({x, y});
        r.carBodyRotation.push_back(Quat::FromAngle(tilt));
        r.frontWheelPosition.push_back({x + 1.3f, y - 0.6f});
        r.frontWheelRotation.push_back(Quat::FromAngle(spin));
        r.rearWheelPosition.push_back({x - 1.2f, y - 0.6f});
        r.rearWheelRotation.push_back(Quat::FromAngle(spin));
        for (auto* list :
             {&r.hip, &r.head, &r.shoulder, &r.elbow, &r.wrist, &r.thigh, &r.knee, &r.foot})
            list->push_back(
                Quat::FromAngle(8.f * std::sin(t * 1.7f + static_cast<float>(list->size() % 7))));
    };
    r.frameInterval = 0.1f;
    r.carRootPosition = {15, 4};
    for (size_t i = 0; i < n; ++i) add(i);
    return r;
}

/// What the hillvex binary does before its first frame (app/game_run.cpp), with the display
/// a device or a headless run would have. `boot`: a device's launch into the boot scene.
bool Setup(const Args& a, bool autopilot, bool boot = false) {
    Log::SetEcho(false);
    TextRaster::WarmUp();
    Application::headless = true;
    World::Get().Reset();
    Time::Reset();
    Random::InitState(1);
    Clock::UseSystemTime();
    Application::persistentDataPath = a.dataDir;
    Prefs::Open(a.dataDir);
    AnalyticsQueue::Reset();
    PublisherUtil::StartSession();
    app::RegisterRaceReport();
    PhysicsWorld::Get().Reset();
    content::DefineLayers();
    DisplayOptions d;
    d.width = 1280;
    d.height = 720;
    d.mode = a.renderer == "gl" ? DisplayMode::HeadlessGL : DisplayMode::HeadlessSoftware;
    if (boot) content::DecodeSplashAhead();  // as a window does while it opens
    if (!Display::Init(d)) {
        std::fprintf(stderr, "race_table: cannot open the %s display\n", a.renderer.c_str());
        return false;
    }
    // A headless run draws only the frame it saves; a device draws every frame.
    Display::drawEveryFrame = a.renderer != "none";
    Input::Init(false);
    Audio::Init();
    content::RegisterScenes();
    if (autopilot) app::Autopilot::Enable();
    return true;
}

void Teardown() {
    app::Autopilot::Disable();
    World::Get().Reset();
    Input::Shutdown();
    Audio::Shutdown();
    Display::Shutdown();
    Prefs::Close();
}

void SelectLevel(int level) {
    Prefs::SetInt("SelectedLevel", level);
    Prefs::SetInt("SelectedTheme", level / 6);
    Prefs::SetInt("LevelNumber", level % 6);
}

void WriteGhost(const Args& a) {
    if (a.ghostMinutes <= 0) return;
    game::RV_CarData ghost = MakePoseRecord(a.ghostMinutes);
    ghost.level = a.level;  // a ghost plays on the level it was driven on
    game::RV_ReplayFiles::Write(game::RV_ReplayFiles::PoseRecordPath(a.level), ghost);
}

/// Box2D's own step time, summed over the steps since the last Take().
struct StepClock {
    double stepUs = 0;
    int steps = 0;
    int hook = 0;
    void Start() {
        // Runs right after PhysicsWorld's step hook (hooks run in the order they were added).
        hook = World::Get().AddHook(FramePhase::PhysicsStep, [this] {
            if (b2World* w = PhysicsWorld::Get().b2()) {
                stepUs += static_cast<double>(w->GetProfile().step) * 1000.0;  // ms → µs
                ++steps;
            }
        });
    }
    double Take() {
        const double s = stepUs;
        stepUs = 0;
        steps = 0;
        return s;
    }
};

game::CarController* PlayerCar() { return game::StartPoint::PlayerCarController(); }

float PlayerX() {
    game::CarController* c = PlayerCar();
    return c && c->rb ? c->rb->position().x : 0.f;
}

void StartRace(const Args& a) {
    SelectLevel(a.level);
    WriteGhost(a);
    SceneManager::LoadScene("Level" + std::to_string(a.level));
    SceneManager::ProcessPending();
}

/// Shows exactly `k` friends' cars of the grid's hidden pool just behind the player, as the
/// grid shows one (the others go back into the pool).
void ShowFriends(int k) {
    game::StartPoint* sp = game::StartPoint::instance;
    game::CarController* player = PlayerCar();
    if (!sp || !player || !player->rb) return;
    const Vec2 at = player->rb->position();
    int shown = 0;
    for (auto& ref : sp->friendsCarList) {
        SceneObject* car = ref.get();
        if (!car) continue;
        if (shown >= k) {
            car->SetActive(false);
            continue;
        }
        car->transform().SetPosition({at.x - 8.f - 10.f * static_cast<float>(shown), at.y + 2.f,
                                      car->transform().position().z});
        car->transform().SetRotation(0);
        car->SetActive(true);
        if (auto* loader = car->GetComponentInChildren<game::UpgradeLoader>(true))
            loader->SetRigidModeDynamic(true, false);
        if (auto* cc = car->GetComponentInChildren<game::CarController>(true))
            if (auto* spawner = cc->GetComponent<game::CharacterSpawner>())
                spawner->SetCharacterDynamicMode(true);
        ++shown;
    }
    if (game::GameManager* gm = game::GameManager::instance) gm->friendsCarActive = shown > 0;
    Out("friends_shown", shown);
}

int CountFriendsShown() {
    int n = 0;
    if (game::StartPoint* sp = game::StartPoint::instance)
        for (auto& ref : sp->friendsCarList)
            if (ref && ref->activeInHierarchy()) ++n;
    return n;
}

/// The timed frames (callgrind's --toggle-collect names this function).
[[gnu::noinline]] void MeasuredFrames(int frames, StepClock& steps, std::vector<double>& frameUs,
                                      std::vector<double>& stepUs, std::vector<double>& cpuUs) {
    frameUs.reserve(static_cast<size_t>(frames));
    steps.Take();
    for (int i = 0; i < frames; ++i) {
        const double c0 = ThreadCpuUs();
        const auto t0 = SteadyClock::now();
        World::Get().RunFrame(kFrame);
        frameUs.push_back(Us(SteadyClock::now() - t0));
        cpuUs.push_back(ThreadCpuUs() - c0);
        stepUs.push_back(steps.Take());
    }
}

int RunFrameKind(const Args& a) {
    if (!Setup(a, true)) return 1;
    StartRace(a);
    StepClock steps;
    steps.Start();
    // Lights, the first-race tutorial (the autopilot taps it), the grid's spawn, driving.
    for (int i = 0; i < 8 * 60; ++i) World::Get().RunFrame(kFrame);
    if (a.friends >= 0) {
        ShowFriends(a.friends);
        for (int i = 0; i < 60; ++i) World::Get().RunFrame(kFrame);
    }
    game::GameManager* gm = game::GameManager::instance;
    const float x0 = PlayerX();
    const size_t components = World::Get().ComponentCount();
    std::vector<double> frameUs, stepUs, cpuUs;
    MeasuredFrames(a.frames, steps, frameUs, stepUs, cpuUs);
    const double frame = Mean(frameUs), step = Mean(stepUs);
    Out("frame_mean_us", frame);
    Out("frame_median_us", Percentile(frameUs, 0.5));
    Out("frame_p99_us", Percentile(frameUs, 0.99));
    Out("frame_cpu_us", Mean(cpuUs));
    Out("step_mean_us", step);
    Out("ratio", step > 0 ? frame / step : 0);
    Out("driven_m", PlayerX() - x0);
    Out("live", gm && gm->gameStarted && !gm->isDead && !gm->fuelFinished ? 1 : 0);
    Out("bodies", PhysicsWorld::Get().b2() ? PhysicsWorld::Get().b2()->GetBodyCount() : 0);
    Out("components", static_cast<double>(components));
    Out("friends_visible", CountFriendsShown());
    // What the software renderer keeps between frames at the end (0 on the GL renderers).
    const picture_cache::Stats kept = picture_cache::CurrentStats();
    Out("kept_copies", static_cast<double>(kept.copies));
    Out("kept_tiles", static_cast<double>(kept.tiles));
    Out("kept_mb", static_cast<double>(kept.bytes) / (1 << 20));
    Teardown();
    return 0;
}

int RunSpawnKind(const Args& a) {
    if (!Setup(a, true)) return 1;
    StartRace(a);
    std::vector<double> frameUs;
    for (int i = 0; i < 4 * 60; ++i) {
        const auto t0 = SteadyClock::now();
        World::Get().RunFrame(kFrame);
        frameUs.push_back(Us(SteadyClock::now() - t0));
    }
    // The first frame builds nothing new (the scene was built before it); the worst one
    // after it is the grid's spawn.
    const auto worst = std::max_element(frameUs.begin() + 1, frameUs.end());
    Out("spawn_worst_us", *worst);
    Out("spawn_worst_frame", static_cast<double>(worst - frameUs.begin()));
    Out("spawn_median_us", Percentile(frameUs, 0.5));
    Teardown();
    return 0;
}

int RunDeathKind(const Args& a) {
    if (!Setup(a, true)) return 1;
    StartRace(a);
    for (int i = 0; i < 8 * 60; ++i) World::Get().RunFrame(kFrame);
    game::CarController* player = PlayerCar();
    game::RV_DataManager* rec =
        player ? player->GetComponentInParent<game::RV_DataManager>() : nullptr;
    game::GameManager* gm = game::GameManager::instance;
    if (!rec || !gm) {
        std::fprintf(stderr, "race_table: no pose recorder or race manager\n");
        Teardown();
        return 1;
    }
    // Ten minutes of samples as a long run would have gathered them.
    game::RV_CarData longRun = MakePoseRecord(10);
    longRun.frontWheelSprite = rec->carData.frontWheelSprite;
    longRun.rearWheelSprite = rec->carData.rearWheelSprite;
    longRun.level = rec->carData.level;
    rec->carData = std::move(longRun);
    const std::string path = game::RV_ReplayFiles::PoseRecordPath(rec->carData.level);
    std::remove(path.c_str());
    gm->StartDead();
    double worst = 0;
    int frames = 0;
    for (; frames < 120; ++frames) {
        const auto t0 = SteadyClock::now();
        World::Get().RunFrame(kFrame);
        worst = std::max(worst, Us(SteadyClock::now() - t0));
        if (game::RV_ReplayFiles::Exists(path)) break;
    }
    // The save may go on off the main thread: frames go on until the file is there.
    for (int i = 0; i < 120; ++i) {
        const auto t0 = SteadyClock::now();
        World::Get().RunFrame(kFrame);
        worst = std::max(worst, Us(SteadyClock::now() - t0));
    }
    Out("death_worst_us", worst);
    Out("death_saved", game::RV_ReplayFiles::Exists(path) ? 1 : 0);
    game::RV_CarData saved;
    Out("death_saved_samples",
        game::RV_ReplayFiles::Read(path, saved) ? static_cast<double>(saved.SampleCount()) : 0);
    Teardown();
    return 0;
}

/// Runs frames until the active scene is `scene` and one frame of it has run (and been
/// drawn). False after `limit` frames.
bool RunUntilScene(const std::string& scene, int limit) {
    for (int i = 0; i < limit; ++i) {
        const bool there = SceneManager::GetActiveScene().name == scene;
        World::Get().RunFrame(kFrame);
        if (there) return true;
    }
    return false;
}

int RunBootKind(const Args& a) {
    if (!Setup(a, false, true)) return 1;
    Display::drawEveryFrame = true;  // a device draws every frame of the boot
    SceneManager::LoadScene(SceneRegistry::NameAt(0));
    SceneManager::ProcessPending();
    const bool ok = RunUntilScene("MainMenu", 60 * 30);
    // The boot scene's own waits (splash, the loader's pause) are game time that a device
    // sits out; unthrottled they cost only their frames.
    Out("boot_ms", Ms(SteadyClock::now() - g_processStart));
    Out("boot_menu_reached", ok ? 1 : 0);
    Out("boot_decoded_mpx", static_cast<double>(Texture::DecodedPixels()) / 1e6);
    Teardown();
    return ok ? 0 : 1;
}

int RunLoadKind(const Args& a) {
    if (!Setup(a, false)) return 1;
    Display::drawEveryFrame = a.renderer != "none";
    SceneManager::LoadScene("MainMenu");
    SceneManager::ProcessPending();
    for (int i = 0; i < 30; ++i) World::Get().RunFrame(kFrame);
    SelectLevel(a.level);
    WriteGhost(a);
    Texture::ResetDecodeStats();
    const auto t0 = SteadyClock::now();
    SceneManager::LoadScene("Level" + std::to_string(a.level));
    SceneManager::ProcessPending();
    World::Get().RunFrame(kFrame);  // the race's first frame (the ghost loads as it starts)
    World::Get().RunFrame(kFrame);
    Out("load_ms", Ms(SteadyClock::now() - t0));
    Out("load_decoded_mpx", static_cast<double>(Texture::DecodedPixels()) / 1e6);
    // What the race keeps of the sheets (on the display, or decoded again when drawn): the
    // menu's sheets that the race still holds are not decoded again, so they are not in
    // the row above.
    long long held = 0;
    for (const std::string& path : Texture::HeldFiles())
        if (auto t = Texture::Load(path)) held += 1LL * t->width() * t->height();
    Out("load_held_mpx", static_cast<double>(held) / 1e6);
    Out("load_ghost_minutes", a.ghostMinutes);
    Teardown();
    return 0;
}

int RunRecordKind(const Args& a) {
    Application::persistentDataPath = a.dataDir;
    const game::RV_CarData record = MakePoseRecord(10);
    const std::string path = game::RV_ReplayFiles::PoseRecordPath(0);
    std::vector<double> save, load, text, parse;
    for (int i = 0; i < 7; ++i) {
        auto s0 = SteadyClock::now();
        const std::string json = record.ToJson();
        text.push_back(Ms(SteadyClock::now() - s0));
        game::RV_CarData parsed;
        s0 = SteadyClock::now();
        game::RV_CarData::FromJson(json, parsed);
        parse.push_back(Ms(SteadyClock::now() - s0));
        auto t0 = SteadyClock::now();
        game::RV_ReplayFiles::Write(path, record);
        save.push_back(Ms(SteadyClock::now() - t0));
        game::RV_CarData back;
        t0 = SteadyClock::now();
        const bool ok = game::RV_ReplayFiles::Read(path, back);
        load.push_back(Ms(SteadyClock::now() - t0));
        if (!ok || back.SampleCount() != record.SampleCount()) {
            std::fprintf(stderr, "race_table: the pose record did not read back\n");
            return 1;
        }
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    long size = 0;
    if (f) {
        std::fseek(f, 0, SEEK_END);
        size = std::ftell(f);
        std::fclose(f);
    }
    Out("record_save_ms", Percentile(save, 0.5));
    Out("record_load_ms", Percentile(load, 0.5));
    Out("record_mb", static_cast<double>(size) / 1e6);
    Out("record_to_text_ms", Percentile(text, 0.5));
    Out("record_from_text_ms", Percentile(parse, 0.5));
    return 0;
}

bool Parse(int argc, char** argv, Args& a) {
    if (argc < 2) return false;
    a.kind = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string k = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
        if (k == "--level")
            a.level = std::atoi(next());
        else if (k == "--friends")
            a.friends = std::atoi(next());
        else if (k == "--frames")
            a.frames = std::max(1, std::atoi(next()));
        else if (k == "--renderer")
            a.renderer = next();
        else if (k == "--data-dir")
            a.dataDir = next();
        else if (k == "--ghost-minutes")
            a.ghostMinutes = std::atof(next());
        else
            return false;
    }
    return !a.dataDir.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (!Parse(argc, argv, a)) {
        std::fprintf(stderr,
                     "usage: race_table frame|spawn|death|boot|load|record --data-dir DIR "
                     "[--level N] [--friends K] [--frames F] [--renderer none|software|gl] "
                     "[--ghost-minutes M]\n");
        return 2;
    }
    if (a.kind == "frame") return RunFrameKind(a);
    if (a.kind == "spawn") return RunSpawnKind(a);
    if (a.kind == "death") return RunDeathKind(a);
    if (a.kind == "boot") return RunBootKind(a);
    if (a.kind == "load") return RunLoadKind(a);
    if (a.kind == "record") return RunRecordKind(a);
    std::fprintf(stderr, "race_table: no measure named %s\n", a.kind.c_str());
    return 2;
}
