/*
 * Turns the command-line words into an Options value, or into one error message and no value. A
 * single pass walks the words from left to right; an option that takes a value consumes the
 * following word as well. Numbers are checked for form and range before they are stored, while
 * names, paths and the date pass through as plain text. The first problem ends the parse, and a
 * repeated option simply overwrites the earlier one.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// Accepts a whole decimal number and nothing else. Comparing p with the end refuses trailing text
// such as "12x", and from_chars itself refuses an empty string, leading spaces, a plus sign and a
// value too large for long long.
bool ToLong(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

constexpr double kMaxSeconds = 1e7;  ///< about 16 weeks of game time

// std::stod throws on text that is no number and on overflow, so both end in the catch. It also
// accepts "nan" and "inf", which is why the caller must still check the range.
bool ToDouble(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        // stod stops at the first character it cannot use: "5s" gives used = 1 against a size of 2
        // and is refused.
        return used == s.size();
    } catch (...) {
        return false;
    }
}

}  // namespace

// Nothing ties this text to the parser, so a new option has to be added both here and in
// ParseOptions.
std::string UsageText() {
    return R"(usage: hillvex [options]
       hillvex prefs list|get KEY|set KEY VALUE --int|--float|--string|delete KEY [--data-dir DIR]

Options:
  --data-dir DIR      the data folder (store, replays, screenshots)
  --scene NAME        start in that scene (e.g. MainMenu, Level3, Sandbox, Demo)
  --level N           store the level choice (SelectedLevel, SelectedTheme, LevelNumber)
                      and start in its race scene "Level" + N
  --autopilot         a built-in driver presses the paddles like a player
  --autopilot-revive  the autopilot pays coins to revive when a revive is offered and
                      drives on (to measure whole levels)
  --input FILE        a JSON timeline of presses by frame
  --frames N          stop after N frames
  --seconds T         stop after T seconds of frame time
  --report FILE       write the run report as JSON when the run stops ("-": stdout)
  --screenshot FILE   save the last frame as PNG
  --seed N            random seed (the same binary, seed and input give the same run)
  --now DATETIME      the local date and time the game sees at start, 2027-01-05T21:59:00
  --headless          no window; fixed 1/60 s frames (also when there is no display)
  --renderer R        headless renderer: gl (offscreen OpenGL) or software
  --size WxH          window or offscreen size in pixels (default 1280x720)
  --show-fps          show the frame rate and frame time in the top left corner
  --demo              the play command's headless demo: level 0 on the autopilot until
                      the race ends, in a temporary data folder unless --data-dir is given
  --until-end         stop three seconds after the race ends (finished, crashed or out
                      of fuel without a revive); the report's raceSeconds is when it ended
  --verbose           show debug lines on the console (warnings and errors always show)
  --help              this text
)";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances the loop's own index, so the value is not read again as an option: with
        // {"--frames", "600"}, i goes from 0 to 1 and the loop continues at 2. The next word is
        // taken whatever it looks like, even if it starts with "--".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--show-fps") {
            o.showFps = true;
        } else if (a == "--autopilot-revive") {
            // Reviving is a behaviour of the autopilot, so this flag switches the autopilot on
            // too.
            o.autopilot = o.autopilotRevive = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--until-end") {
            o.untilEnd = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--input") {
            if (!value(o.inputFile)) return std::nullopt;
        } else if (a == "--report") {
            if (!value(o.reportFile)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--now") {
            if (!value(o.now)) return std::nullopt;
        } else if (a == "--renderer") {
            if (!value(o.renderer)) return std::nullopt;
            if (o.renderer != "gl" && o.renderer != "software") {
                error = "--renderer takes gl or software";
                return std::nullopt;
            }
        } else if (a == "--level" || a == "--frames" || a == "--seed") {
            long long n = 0;
            if (!value(v) || !ToLong(v, n) || n < 0) {
                // A missing value has already set its own message, which must not be overwritten.
                // This relies on the caller passing in an empty error.
                if (error.empty()) error = a + " needs a whole number >= 0";
                return std::nullopt;
            }
            if (a == "--level") {
                // Checked while n is still a long long, so the cast to int below cannot lose
                // anything.
                if (n > 23) {
                    error = "--level takes 0..23";
                    return std::nullopt;
                }
                o.level = static_cast<int>(n);
            } else if (a == "--frames") {
                o.frames = n;
            } else {
                o.seed = static_cast<unsigned>(n);
            }
        } else if (a == "--seconds") {
            double d = 0;
            // A finite, bounded number: nan, inf or 1e300 would never stop the run.
            if (!value(v) || !ToDouble(v, d) || !std::isfinite(d) || d < 0 || d > kMaxSeconds) {
                if (error.empty()) error = "--seconds needs a number >= 0 and at most 10000000";
                return std::nullopt;
            }
            o.seconds = d;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            // Splits at the first x: "1280x720" gives x = 4, then "1280" and "720". A second x
            // stays in the height, as in "720x2", and ToLong refuses it; an empty side fails the
            // same way.
            size_t x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ToLong(v.substr(0, x), w) ||
                !ToLong(v.substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size takes WxH, e.g. 1280x720";
                return std::nullopt;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
