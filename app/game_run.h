#pragma once
// One run of the game: set up the engine layer, load the start scene, run frames until
// the window closes or a limit is reached, then write the screenshot and the report.

#include <nlohmann/json.hpp>

#include "app/options.h"

namespace app {

struct RunOutcome {
    int exitCode = 0;
    nlohmann::ordered_json report;
};

/// Runs the game as the options say. Re-entrant: tests run several in one process.
RunOutcome RunGame(const Options& options);

}  // namespace app
