// The command line: options, input timelines and the prefs command.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/input_timeline.h"
#include "app/options.h"
#include "app/prefs_command.h"
#include "engine/core/log.h"
#include "engine/storage/prefs.h"

namespace app {
namespace {

// One accepted command line checks that values reach their fields with the right type; the table
// then checks that each kind of bad argument is refused with a message naming the problem.
TEST(Options, ParseAndRefuse) {
    std::string error;
    auto o = ParseOptions({"--level", "8", "--autopilot", "--seconds", "90.5", "--seed", "7",
                           "--report", "r.json", "--size", "640x360", "--renderer", "gl"},
                          error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->level, 8);
    EXPECT_TRUE(o->autopilot);
    EXPECT_DOUBLE_EQ(o->seconds, 90.5);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->width, 640);
    EXPECT_EQ(o->renderer, "gl");

    struct Bad {
        std::vector<std::string> args;
        const char* says;
    } bad[] = {{{"--level", "24"}, "0..23"},    {{"--level", "x"}, "whole number"},
               {{"--frames"}, "needs a value"}, {{"--seconds", "-1"}, "number >= 0"},
               {{"--size", "10x10"}, "WxH"},    {{"--renderer", "vulkan"}, "gl or software"},
               {{"--fly"}, "unknown option"}};
    // Only a fragment of the message is compared, so the rest of its wording may change. The error
    // is cleared first, or text from the previous case could satisfy the search.
    for (const auto& b : bad) {
        error.clear();
        EXPECT_FALSE(ParseOptions(b.args, error));
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
}

// The events are given as frames 9, 3, 5, 6 and must come out as 3, 5, 6, 9, so index 1 is the
// button press of frame 5.
TEST(InputTimeline, ReadsEventsInFrameOrderAndRefusesBadOnes) {
    InputTimeline t;
    std::string error;
    ASSERT_TRUE(t.Parse(R"([{"frame": 9, "release": "throttle"}, {"frame": 3, "press": "throttle"},
                          {"frame": 5, "button": "ResumeButton"}, {"frame": 6, "app": "pause"}])",
                        error))
        << error;
    ASSERT_EQ(t.events().size(), 4u);
    EXPECT_EQ(t.events()[0].frame, 3);
    EXPECT_EQ(t.events()[1].value, "ResumeButton");

    // In order: an object instead of a list, no frame, frame 0, an unknown control, an unknown
    // key, an unknown action, and text that is not JSON.
    const char* bad[] = {R"({"frame": 1})",
                         R"([{"press": "throttle"}])",
                         R"([{"frame": 0, "press": "throttle"}])",
                         R"([{"frame": 1, "press": "nitro"}])",
                         R"([{"frame": 1, "key": "home"}])",
                         R"([{"frame": 1, "jump": true}])",
                         "not json"};
    for (const char* json : bad) {
        error.clear();
        EXPECT_FALSE(t.Parse(json, error)) << json;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(t.Load("/nonexistent/timeline.json", error));
}

// Exit codes are the contract here: 0 for success, 1 for a key that is not stored, 2 for a bad
// value or an unknown subcommand.
TEST(PrefsCommand, SetGetListDeleteInADataFolder) {
    engine::Log::SetEcho(false);
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "hillvex-prefs-command";
    // The folder name is fixed, so leftovers of an interrupted run must go first.
    fs::remove_all(dir);
    const std::string d = dir.string();
    EXPECT_EQ(PrefsCommand({"set", "Coins", "250", "--int", "--data-dir", d}), 0);
    EXPECT_EQ(PrefsCommand({"set", "EngineVolume", "0.74", "--float", "--data-dir", d}), 0);
    EXPECT_EQ(PrefsCommand({"set", "Coins", "lots", "--int", "--data-dir", d}), 2);  // not a number
    testing::internal::CaptureStdout();
    // Still 250 after the refused "lots": a failed set must leave the stored value alone.
    EXPECT_EQ(PrefsCommand({"get", "Coins", "--data-dir", d}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "250\n");
    EXPECT_EQ(PrefsCommand({"delete", "Coins", "--data-dir", d}), 0);
    EXPECT_EQ(PrefsCommand({"get", "Coins", "--data-dir", d}), 1);
    EXPECT_EQ(PrefsCommand({"frobnicate", "--data-dir", d}), 2);
    // Closed before the folder is deleted, so the store is not left open on removed files.
    engine::Prefs::Close();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace app
