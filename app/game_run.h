#pragma once
// One run of the game: set up the engine layer, load the start scene, run frames until
// the window closes or a limit is reached, then write the screenshot and the report.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/options.h"

namespace app {

struct RunOutcome {
    int exitCode = 0;
    nlohmann::ordered_json report;
};

/// Runs the game as the options say. Re-entrant: tests run several in one process.
/// The demo (--demo) plays in a temporary data folder, removed afterwards, unless a
/// --data-dir is given, and stops a few seconds after the race ends.
RunOutcome RunGame(const Options& options);

/// The demo's closing line, from its run report: how the race ended, coins and fuel.
std::string DemoSummary(const nlohmann::ordered_json& report);

/// The demo stops at the latest after this much game time.
constexpr double kDemoLimitSeconds = 600;
/// Frames a run with --until-end (the demo) goes on after the race ended, so the end
/// panel comes in; the autopilot's paid revive comes within them.
constexpr long long kEndFrames = 240;

/// The same run in steps, for hosts that call the game once per frame and must not block
/// (a browser's animation frame): Begin sets everything up and loads the start scene, Step
/// runs one frame, End writes the screenshot and the report and shuts the engine down.
/// RunGame is Begin, Step until it says stop, End.
class GameRun {
  public:
    explicit GameRun(Options options);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// False when the run cannot start (bad option, no such scene); End then returns the
    /// exit code and shuts down what was set up.
    bool Begin();
    /// One frame. False once the run is over (frame limit, timeline end, quit).
    bool Step();
    /// Once, after the last Step (or a failed Begin).
    RunOutcome End();
    /// The run report of the frames so far.
    nlohmann::ordered_json Report() const;
    /// The host paces the frames (the browser's animation frame): Step never rests.
    void SetPacedByHost(bool paced) { pacedByHost_ = paced; }

  private:
    struct State;
    std::unique_ptr<State> s_;
    bool pacedByHost_ = false;
};

}  // namespace app
