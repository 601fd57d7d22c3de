#pragma once
// One run of the game: set up the engine layer, load the start scene, run frames until
// the window closes or a limit is reached, then write the screenshot and the report.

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

}  // namespace app
