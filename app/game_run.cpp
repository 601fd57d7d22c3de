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
#include "content/boot/boot_scene.h"
#include "content/layers.h"
#include "content/scenes.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/splash_screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/analytics_queue.h"
#include "engine/platform/publisher_util.h"
#include "engine/render/display.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text_raster.h"
#include "game/progress/stored_progress_check.h"
#include "game/race/game_manager.h"
#include "game/rivals/rv_replay_files.h"
#include "game/shell/fps.h"
#include "game/shell/sound_switch.h"

namespace app {

using namespace engine;

namespace {

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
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

constexpr double kFixedFrame = 1.0 / 60.0;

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

struct GameRun::State {
    Options o;
    RunOutcome out;
    InputTimeline timeline;
    std::string temporaryFolder;
    bool headless = true;
    bool begun = false;  ///< the engine is set up and the start scene loaded
    bool setUp = false;  ///< the engine layer is up (something to shut down)
    bool ended = false;
    bool userQuit = false;
    long long frameLimit = -1;
    long long frames = 0;
    long long raceEnd = -1;  ///< the frame the race ended (the end panel shows a while)
    double raceSeconds = -1;
    std::chrono::steady_clock::time_point wallStart, last;
    double wallAtEnd = -1;    ///< wall seconds of the frames, once they are over
    double frameSeconds = 0;  ///< wall seconds inside Step, pacing rests left out
};

GameRun::GameRun(Options options) : s_(std::make_unique<State>()) { s_->o = std::move(options); }

GameRun::~GameRun() {
    if (!s_->ended) End();
}

bool GameRun::Begin() {
    State& s = *s_;
    Options& o = s.o;
    RunOutcome& out = s.out;
    Log::SetVerbose(o.verbose);
    TextRaster::WarmUp();  // fonts are looked up in the first frames; fontconfig starts now
    if (o.demo) {
        // The play command's headless demo: level 0 on the autopilot until the race ends.
        // It plays in a folder of its own so it never touches the player's progress.
        if (o.level < 0 && o.scene.empty()) o.level = 0;
        o.autopilot = true;
        o.untilEnd = true;
        if (o.seconds < 0 && o.frames < 0) o.seconds = kDemoLimitSeconds;
        if (o.dataDir.empty()) {
            s.temporaryFolder = MakeTemporaryFolder();
            if (s.temporaryFolder.empty()) {
                Log::Error("cannot make a temporary data folder for the demo");
                out.exitCode = 1;
                return false;
            }
            o.dataDir = s.temporaryFolder;
        }
    }
    const bool headless = o.headless || o.demo || !HasDisplay();
    s.headless = headless;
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
            return false;
        }
        Clock::SetNow(start);
    } else {
        Clock::UseSystemTime();
    }

    if (!o.inputFile.empty()) {
        std::string error;
        if (!s.timeline.Load(o.inputFile, error)) {
            Log::Error(error);
            out.exitCode = 2;
            return false;
        }
    }

    Application::persistentDataPath = DataFolder::Resolve(o.dataDir);
    if (Application::persistentDataPath.empty() && !o.dataDir.empty()) {
        // Resolve said why; running on would put the store somewhere nobody asked for.
        Log::Error(Str("--data-dir ", o.dataDir, " cannot be used as the data folder"));
        out.exitCode = 2;
        return false;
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
    content::RegisterScenes();
    const std::string start = StartScene(o);
    // Opening a window takes tens of milliseconds (a GL driver loads); the splash's sheets
    // decode on worker threads meanwhile. Headless runs draw one frame and decode nothing
    // ahead.
    if (!headless && start == SceneRegistry::NameAt(0)) content::DecodeSplashAhead();
    if (!Display::Init(display) && display.mode == DisplayMode::HeadlessGL) {
        Log::Warning("no offscreen OpenGL here; drawing with the software renderer");
        display.mode = DisplayMode::HeadlessSoftware;
        Display::Init(display);
    }
    // Headless, only the last frame is ever looked at (the screenshot draws it).
    Display::drawEveryFrame = !headless;
    Input::Init(!headless);
    Audio::Init();  // headless: the null backend (exact timing) unless a recording is asked for
    s.setUp = true;
    game::ApplySoundSwitch();  // a muted player's game starts silent, wherever it starts

    if (!SceneRegistry::Exists(start)) {
        Log::Error(Str("no scene named '", start, "'"));
        out.exitCode = 2;
        return false;
    }
    Autopilot::revive = o.autopilotRevive;
    if (o.autopilot) Autopilot::Enable();
    game::FPS::forceShow = o.showFps;
    // Starting at the boot scene, its splash shows the start-up work being done.
    SplashScreen::Reset();
    if (SceneRegistry::NameAt(0) == start)
        content::QueueStartUpWork(headless ? 0.0 : SplashScreen::kWindowSeconds);
    SceneManager::LoadScene(start);
    SceneManager::ProcessPending();  // the start scene is there before the first frame

    s.frameLimit = o.frames;
    if (o.seconds >= 0) {
        long long bySeconds = static_cast<long long>(o.seconds / kFixedFrame + 0.5);
        s.frameLimit = s.frameLimit < 0 ? bySeconds : std::min(s.frameLimit, bySeconds);
    }
    if (s.frameLimit < 0 && headless && !o.demo && o.scene.empty() && o.level < 0)
        s.frameLimit = 600;  // a headless run with nothing asked stops after 10 s

    s.wallStart = std::chrono::steady_clock::now();
    s.last = s.wallStart;
    s.begun = true;
    return true;
}

bool GameRun::Step() {
    State& s = *s_;
    if (!s.begun || s.ended) return false;
    if (s.frameLimit >= 0 && s.frames >= s.frameLimit) return false;
    if (!s.timeline.Deliver(s.frames + 1)) {
        s.userQuit = true;
        return false;
    }
    const auto stepStart = std::chrono::steady_clock::now();
    double dt = kFixedFrame;
    if (!s.headless) {
        dt = std::chrono::duration<double>(stepStart - s.last).count();
        s.last = stepStart;
        if (dt <= 0) dt = kFixedFrame;
    }
    SplashScreen::RunSteps(s.headless);
    World::Get().RunFrame(dt);
    ++s.frames;
    // A revive the autopilot pays for takes a moment: the end counts once it holds.
    if (s.o.untilEnd) {
        if (!RaceOver()) {
            s.raceEnd = -1;
        } else if (s.raceEnd < 0) {
            s.raceEnd = s.frames;
            s.raceSeconds = Time::time;
        }
        if (s.raceEnd >= 0 && s.frames >= s.raceEnd + kEndFrames) return false;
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
    s.frameSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count();
    if (Input::QuitRequested() || Application::quitRequested) {
        s.userQuit = true;
        return false;
    }
    if (s.o.afterFrame && !s.o.afterFrame(s.frames)) return false;
    if (!s.headless && !pacedByHost_) FramePacer::RestAfter(s.last);
    return s.frameLimit < 0 || s.frames < s.frameLimit;
}

nlohmann::ordered_json GameRun::Report() const {
    const State& s = *s_;
    RunFacts facts;
    facts.scene = SceneManager::GetActiveScene().name;
    facts.level = s.o.level;
    facts.seed = s.o.seed;
    facts.frames = s.frames;
    facts.gameSeconds = Time::time;
    facts.frameSeconds = s.frameSeconds;
    facts.wallSeconds =
        s.wallAtEnd >= 0
            ? s.wallAtEnd
            : std::chrono::duration<double>(std::chrono::steady_clock::now() - s.wallStart).count();
    nlohmann::ordered_json report = RunReport::Build(facts);
    if (s.raceEnd >= 0) report["raceSeconds"] = s.raceSeconds;
    return report;
}

RunOutcome GameRun::End() {
    State& s = *s_;
    if (s.ended) return s.out;
    s.ended = true;
    RunOutcome& out = s.out;
    if (s.begun) {
        if (s.userQuit) World::Get().SendAppQuit();
        s.wallAtEnd =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - s.wallStart).count();
        if (!s.o.screenshot.empty() && !Display::SaveScreenshot(s.o.screenshot)) {
            Log::Error("cannot save the screenshot to " + s.o.screenshot);
            out.exitCode = 1;
        }
        out.report = Report();
        if (!s.o.reportFile.empty() && !RunReport::Write(s.o.reportFile, out.report)) {
            Log::Error("cannot write the report to " + s.o.reportFile);
            out.exitCode = 1;
        }
        Autopilot::Disable();
        World::Get().Reset();
        game::RV_ReplayFiles::FinishWrites();  // a death's pose record is complete on disk
    }
    if (s.setUp) {
        Input::Shutdown();
        Audio::Shutdown();  // also finishes a recording
        Display::Shutdown();
        Prefs::Close();  // commits and syncs everything
    }
    if (!s.temporaryFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(s.temporaryFolder, ec);
    }
    return out;
}

RunOutcome RunGame(const Options& options) {
    GameRun run(options);
    if (run.Begin())
        while (run.Step()) {
        }
    return run.End();
}

}  // namespace app
