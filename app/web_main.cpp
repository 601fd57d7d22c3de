// The browser's entry point (tools/web/build.sh). The page starts main once, with the game
// options taken from its address (index.html?--level=0&--autopilot); from then on the
// browser's animation frame calls one frame at a time, so the page never blocks and the
// browser paces the frames. Before main, the page has loaded the data folder from
// IndexedDB (tools/web/pre.js); every store commit copies it back (BrowserStorage).
//
// For the page and its tests: hillvex_report() is the run report of the frames so far (the
// same JSON as --report), hillvex_save() commits the store at once (the page calls it when
// it is hidden or closed).

#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "app/options.h"
#include "engine/storage/prefs.h"

namespace {

app::GameRun* run = nullptr;
std::string lastReport;

void Frame() {
    if (run->Step()) return;
    emscripten_cancel_main_loop();
    app::RunOutcome out = run->End();
    lastReport = out.report.dump();
    std::printf("hillvex: the run ended (exit code %d)\n", out.exitCode);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* hillvex_report() {
    static std::string text;
    if (!lastReport.empty())
        text = lastReport;  // the run is over and the engine shut down
    else
        text = run ? run->Report().dump() : "{}";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void hillvex_save() { engine::Prefs::Save(); }

}  // extern "C"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "hillvex: %s\n", error.c_str());
        return 2;
    }
    run = new app::GameRun(*options);  // lives as long as the page
    run->SetPacedByHost(true);
    if (!run->Begin()) {
        app::RunOutcome out = run->End();
        return out.exitCode;
    }
    emscripten_set_main_loop(Frame, 0, false);  // 0: on the browser's animation frame
    return 0;
}
