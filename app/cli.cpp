/*
 * Sends the command line to the prefs command, the usage text or a game run, and returns the exit
 * code.
 */
#include "app/cli.h"

#include <iostream>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "app/options.h"
#include "app/prefs_command.h"
#include "engine/storage/json_file.h"

namespace app {

int Main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Tested before ParseOptions, so the words after prefs reach PrefsCommand unparsed.
    if (!args.empty() && args[0] == "prefs")
        return PrefsCommand(std::vector<std::string>(args.begin() + 1, args.end()));
    std::string error;
    auto options = ParseOptions(args, error);
    if (!options) {
        std::cerr << "hillvex: " << error << "\n\n" << UsageText();
        return 2;
    }
    if (options->help) {
        std::cout << UsageText();
        return 0;
    }
    RunOutcome outcome = RunGame(*options);
    // A run that could not begin has an empty report, hence the exit code test.
    if (options->demo && outcome.exitCode == 0) std::cout << DemoSummary(outcome.report) << "\n";
    return outcome.exitCode;
}

}  // namespace app
