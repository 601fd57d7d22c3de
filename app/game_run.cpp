#include "app/game_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/autopilot.h"
#include "app/frame_pacer.h"
#include "app/input_timeline.h"
#include "app/menu_report.h"
#include "app/race_report.h"
#include "app/run_report.h"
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
#include "engine/platform/analytics_queue.h"
#include "engine/platform/publisher_util.h"
#include "engine/render/display.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/prefs.h"
#include "game/progress/stored_progress_check.h"
#include "game/race/game_manager.h"
#include "game/rivals/rv_replay_files.h"
#include "game/shell/fps.h"
#include "game/shell/sound_switch.h"

namespace app {

using namespace engine;

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

std::string StartScene(const Options& o) {
    if (!o.scene.empty()) return o.scene;
    if (o.level >= 0) return "Level" + std::to_string(o.level);
    if (o.demo) return "Level0";
    std::string boot = SceneRegistry::NameAt(0);
    if (!boot.empty()) return boot;
    // No boot scene in this build: straight into the selected level's race.
    const int level = std::clamp(Prefs::GetInt("SelectedLevel"), 0, 23);
    return "Level" + std::to_string(level);
}

/// True once the race in play has ended: finished, crashed or out of fuel.
bool RaceOver() {
    const game::GameManager* gm = game::GameManager::instance;
    return gm && (gm->levelCompleted || gm->isDead || gm->fuelFinished);
}

/// A fresh folder under the system's temporary folder, or an empty string.
std::string MakeTemporaryFolder() {
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "hillvex-demo-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) return {};
    return pattern;
}

/// Game seconds as "1 min 24 s" or "42 s".
std::string Duration(double seconds) {
    const long s = std::lround(seconds);
    return s >= 60 ? Str(s / 60, " min ", s % 60, " s") : Str(s, " s");
}

}  // namespace

std::string DemoSummary(const nlohmann::ordered_json& r) {
    const std::string state = r.value("state", "");
    const std::string scene = r.value("scene", "");
    const long metres = std::lround(r.value("distance", 0.0));
    const long fuel = std::lround(r.value("fuel", 0.0));
    const std::string time = Duration(r.value("gameSeconds", 0.0));
    std::string how;
    if (state == "finished")
        how = Str("finished in ", time, ", ", r.value("stars", 0), " stars");
    else if (state == "dead")
        how = Str("crashed at ", metres, " m after ", time);
    else if (state == "outOfFuel")
        how = Str("ran out of fuel at ", metres, " m after ", time);
    else
        how = Str("stopped at ", metres, " m after ", time, " (", state, ")");
    return Str("Demo: ", scene, " on the autopilot ", how, "; ", r.value("coins", 0), " coins, ",
               fuel, " % fuel left.");
}

RunOutcome RunGame(const Options& options) {
    RunOutcome out;
    Options o = options;
    Log::SetVerbose(o.verbose);
    std::string temporaryFolder;
    if (o.demo) {
        // The play command's headless demo: level 0 on the autopilot until the race ends.
        // It plays in a folder of its own so it never touches the player's progress.
        if (o.level < 0 && o.scene.empty()) o.level = 0;
        o.autopilot = true;
        o.untilEnd = true;
        if (o.seconds < 0 && o.frames < 0) o.seconds = kDemoLimitSeconds;
        if (o.dataDir.empty()) {
            temporaryFolder = MakeTemporaryFolder();
            if (temporaryFolder.empty()) {
                Log::Error("cannot make a temporary data folder for the demo");
                out.exitCode = 1;
                return out;
            }
            o.dataDir = temporaryFolder;
        }
    }
    const bool headless = o.headless || o.demo || !HasDisplay();
    Application::headless = headless;
    Application::quitRequested = false;

    World::Get().Reset();
    Time::Reset();
    Random::InitState(o.seed);
    if (!o.now.empty()) {
        DateTime start;
        if (!DateTime::ParseIso(o.now, start)) {
            Log::Error("--now takes a local date and time like 2027-01-05T21:59:00");
            out.exitCode = 2;
            return out;
        }
        Clock::SetNow(start);
    } else {
        Clock::UseSystemTime();
    }

    InputTimeline timeline;
    if (!o.inputFile.empty()) {
        std::string error;
        if (!timeline.Load(o.inputFile, error)) {
            Log::Error(error);
            out.exitCode = 2;
            return out;
        }
    }

    Application::persistentDataPath = DataFolder::Resolve(o.dataDir);
    if (Application::persistentDataPath.empty() && !o.dataDir.empty()) {
        // Resolve said why; running on would put the store somewhere nobody asked for.
        Log::Error(Str("--data-dir ", o.dataDir, " cannot be used as the data folder"));
        out.exitCode = 2;
        return out;
    }
    Prefs::Open(Application::persistentDataPath);
    game::CheckStoredProgress();  // before any screen reads a value of the wrong type
    AnalyticsQueue::Reset();
    PublisherUtil::StartSession();

    // Picking a level in the level list stores the choice; --level does the same so the
    // race sees a consistent theme and level.
    if (o.level >= 0) {
        Prefs::SetInt("SelectedLevel", o.level);
        Prefs::SetInt("SelectedTheme", o.level / 6);
        Prefs::SetInt("LevelNumber", o.level % 6);
    }

    RegisterRaceReport();
    RegisterMenuReport();
    PhysicsWorld::Get().Reset();  // a fresh world; resets the collision matrix too, so first
    content::DefineLayers();      // then the project's layers and matrix
    DisplayOptions display;
    display.width = o.width;
    display.height = o.height;
    // A window waits for the display's vertical blank where it has one, and leaves a still
    // screen undrawn.
    display.vsync = !headless;
    Display::skipStillFrames = !headless;
    Application::restWhenStill = true;
    if (!headless)
        display.mode = DisplayMode::Window;
    else if (o.renderer == "gl")
        display.mode = DisplayMode::HeadlessGL;
    else if (o.renderer == "software")
        display.mode = DisplayMode::HeadlessSoftware;
    if (!Display::Init(display) && display.mode == DisplayMode::HeadlessGL) {
        Log::Warning("no offscreen OpenGL here; drawing with the software renderer");
        display.mode = DisplayMode::HeadlessSoftware;
        Display::Init(display);
    }
    // Headless, only the last frame is ever looked at (the screenshot draws it).
    Display::drawEveryFrame = !headless;
    Input::Init(!headless);
    Audio::Init();  // headless: the null backend (exact timing) unless a recording is asked for
    game::ApplySoundSwitch();  // a muted player's game starts silent, wherever it starts
    content::RegisterScenes();

    const std::string start = StartScene(o);
    if (!SceneRegistry::Exists(start)) {
        Log::Error(Str("no scene named '", start, "'"));
        out.exitCode = 2;
        Input::Shutdown();
        Audio::Shutdown();
        Display::Shutdown();
        Prefs::Close();
        return out;
    }
    Autopilot::revive = o.autopilotRevive;
    if (o.autopilot) Autopilot::Enable();
    game::FPS::forceShow = o.showFps;
    SceneManager::LoadScene(start);
    SceneManager::ProcessPending();  // the start scene is there before the first frame

    const double fixedFrame = 1.0 / 60.0;
    long long frameLimit = o.frames;
    if (o.seconds >= 0) {
        long long bySeconds = static_cast<long long>(o.seconds / fixedFrame + 0.5);
        frameLimit = frameLimit < 0 ? bySeconds : std::min(frameLimit, bySeconds);
    }
    if (frameLimit < 0 && headless && !o.demo && o.scene.empty() && o.level < 0)
        frameLimit = 600;  // a headless run with nothing asked stops after 10 s

    bool userQuit = false;
    long long raceEnd = -1;  // the frame the race ended (the end panel shows a while)
    double raceSeconds = -1;
    auto wallStart = std::chrono::steady_clock::now();
    auto last = wallStart;
    long long frames = 0;
    while (frameLimit < 0 || frames < frameLimit) {
        if (!timeline.Deliver(frames + 1)) {
            userQuit = true;
            break;
        }
        double dt = fixedFrame;
        if (!headless) {
            auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
            if (dt <= 0) dt = fixedFrame;
        }
        World::Get().RunFrame(dt);
        ++frames;
        // A revive the autopilot pays for takes a moment: the end counts once it holds.
        if (o.untilEnd) {
            if (!RaceOver()) {
                raceEnd = -1;
            } else if (raceEnd < 0) {
                raceEnd = frames;
                raceSeconds = Time::time;
            }
            if (raceEnd >= 0 && frames >= raceEnd + kEndFrames) break;
        }
        // A phone's background/foreground and the window's focus, as the app notifications.
        for (Input::AppEvent e : Input::AppEvents()) {
            switch (e) {
                case Input::AppEvent::Pause:
                    World::Get().SendAppPause(true);
                    break;
                case Input::AppEvent::Resume:
                    World::Get().SendAppPause(false);
                    break;
                case Input::AppEvent::FocusLost:
                    World::Get().SendAppFocus(false);
                    break;
                case Input::AppEvent::FocusGained:
                    World::Get().SendAppFocus(true);
                    break;
            }
        }
        if (Input::QuitRequested() || Application::quitRequested) {
            userQuit = true;
            break;
        }
        if (o.afterFrame && !o.afterFrame(frames)) break;
        if (!headless) FramePacer::RestAfter(last);
    }
    if (userQuit) World::Get().SendAppQuit();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    if (!o.screenshot.empty() && !Display::SaveScreenshot(o.screenshot)) {
        Log::Error("cannot save the screenshot to " + o.screenshot);
        out.exitCode = 1;
    }

    RunFacts facts;
    facts.scene = SceneManager::GetActiveScene().name;
    facts.level = o.level;
    facts.seed = o.seed;
    facts.frames = frames;
    facts.gameSeconds = Time::time;
    facts.wallSeconds = wall;
    out.report = RunReport::Build(facts);
    if (raceEnd >= 0) out.report["raceSeconds"] = raceSeconds;
    if (!o.reportFile.empty() && !RunReport::Write(o.reportFile, out.report)) {
        Log::Error("cannot write the report to " + o.reportFile);
        out.exitCode = 1;
    }

    Autopilot::Disable();
    World::Get().Reset();
    game::RV_ReplayFiles::FinishWrites();  // a death's pose record is complete on disk
    Input::Shutdown();
    Audio::Shutdown();  // also finishes a recording
    Display::Shutdown();
    Prefs::Close();  // commits and syncs everything
    if (!temporaryFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temporaryFolder, ec);
    }
    return out;
}

}  // namespace app
