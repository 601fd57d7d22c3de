#pragma once
// The game's command line.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::string dataDir;             ///< --data-dir; empty: the default data folder
    std::string scene;               ///< --scene NAME
    int level = -1;                  ///< --level N (0..23)
    bool autopilot = false;          ///< --autopilot
    bool autopilotRevive = false;    ///< --autopilot-revive: it pays for revives and drives on
    std::string inputFile;           ///< --input FILE: a timeline of presses by frame
    long long frames = -1;           ///< --frames N
    double seconds = -1;             ///< --seconds T of frame time
    std::string reportFile;          ///< --report FILE ("-" for stdout)
    std::string screenshot;          ///< --screenshot FILE (PNG of the last frame)
    unsigned seed = 1;               ///< --seed N
    std::string now;                 ///< --now 2027-01-05T21:59:00
    bool headless = false;           ///< --headless (also when no display is available)
    bool demo = false;               ///< --demo: the headless demo run of the play command
    bool untilEnd = false;           ///< --until-end: stop a few seconds after the race ends
    bool verbose = false;            ///< --verbose: debug lines on the console too
    std::string renderer;            ///< --renderer gl|software (headless screenshots)
    int width = 1280, height = 720;  ///< --size WxH
    bool showFps = false;            ///< --show-fps: the frame-rate corner for this run
    bool help = false;
    /// Not a flag: tests watch and steer a run through this. Called after every frame with
    /// the number of frames run; returning false ends the run (the report is still built).
    std::function<bool(long long frames)> afterFrame;
};

/// Parses argv (without the program name). On error returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

/// The --help text.
std::string UsageText();

}  // namespace app
