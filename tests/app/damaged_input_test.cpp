// Damaged and hostile outside input through the real command line: each case is a file
// or an argument that once crashed, hung or quietly lost progress. Every one now ends with
// a clear log line (or message), a safe fallback, and nothing saved lost.

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/cli.h"
#include "app/prefs_command.h"
#include "engine/core/log.h"
#include "engine/storage/json_file.h"
#include "engine/storage/prefs.h"
#include "engine/storage/whole_file.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::Prefs;

// Gives each test its own scratch folder, which is also the current folder while the test runs,
// and closes the preference store on both sides of it. Tests plant damaged data with Store, run
// the program in this process with Hillvex, then read the captured text or the files left behind.
class DamagedInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Prefs::Close();
        // The process id and the test name keep tests running in parallel out of each other's
        // folders.
        dir = fs::temp_directory_path() /
              ("hillvex-damaged-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        data = (dir / "data").string();
        cwd = fs::current_path();
        fs::current_path(dir);  // a run that fell back to "." would write here
    }
    void TearDown() override {
        Prefs::Close();
        // Leaves the scratch folder before deleting it; otherwise the process would sit in a
        // removed folder and the next SetUp could not read its current path.
        fs::current_path(cwd);
        fs::remove_all(dir);
    }

    /// Runs `hillvex args...`; stdout and stderr are captured into `out` and `err`.
    int Hillvex(std::vector<std::string> args) {
        // Inserted before any pointer is taken: the insert may move the strings, and argv points
        // straight into them. args must not change after this.
        args.insert(args.begin(), "hillvex");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        // Drops messages logged by earlier runs and by the case's own preparation, so a later
        // Log::Contains sees this run only.
        Log::Clear();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int rc = Main(static_cast<int>(argv.size()), argv.data());
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return rc;
    }
    /// Stores values as an earlier run (or another tool) left them.
    void Store(const std::function<void()>& write) {
        // A failed ASSERT here leaves only this helper, not the calling test, which goes on with
        // nothing written. The store is closed again at the end so the program run starts from
        // what is on disk.
        ASSERT_TRUE(Prefs::Open(data));
        write();
        Prefs::Close();
    }
    // Uses ordered_json because it keeps the keys as they stand in the file; the plain json type
    // would sort them and hide a wrong order from the key order test. A failed read is reported,
    // but the test continues.
    nlohmann::ordered_json ReadJson(const fs::path& p) {
        nlohmann::ordered_json j;
        EXPECT_TRUE(engine::JsonFile::Read(p.string(), j)) << p;
        return j;
    }

    fs::path dir, cwd;
    std::string data, out, err;
};

// Runs a table of cases one after another. Each may plant something, then expects an exit code, an
// optional message and an optional state afterwards. Damaged stored data must still end with 0 and
// be repaired or replaced, while unusable arguments must end with 2.
TEST_F(DamagedInputTest, EachReproducerEndsWithALogLineAndASafeFallback) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::vector<std::string> args;  ///< "D" stands for the data folder
        int exitCode;
        std::string logLine;  ///< in the log (or on stderr for refused arguments)
        std::function<void()> check;
    };
    const std::string report = (dir / "report.json").string();
    const Case cases[] = {
        {"publisher.json with a number for the user id",
         [&] {
             std::ofstream(data + "/publisher.json")
                 << R"({"userId": 5, "firstLaunch": 1700000000, "sessions": 3})";
         },
         {"--headless", "--frames", "2", "--data-dir", "D"},
         0,
         "publisher.json is damaged (wrong type or out of range: \"userId\"); kept as",
         [&] {
             auto kept = ReadJson(data + "/publisher.json.broken");
             EXPECT_EQ(kept["userId"], 5);  // what was there is kept for whoever looks
             auto now = ReadJson(data + "/publisher.json");
             // The number 5 is not carried over as the id: the rewritten file must hold a string.
             // The session count goes from the stored 3 to 4 because this run counts as well.
             EXPECT_TRUE(now["userId"].is_string());
             EXPECT_EQ(now["firstLaunch"], 1700000000);  // the readable fields carry over
             EXPECT_EQ(now["sessions"], 4);
         }},
        {"a stored string that is not UTF-8, and a report",
         [&] { Store([] { Prefs::SetString("ThemeUnlocked", "VALLEY\xff\xfe"); }); },
         {"--headless", "--frames", "2", "--report", report, "--data-dir", "D"},
         0,
         "",
         [&] {
             auto r = ReadJson(report);
             // JSON text must be valid UTF-8, so each of the two bad bytes turns into one
             // replacement character, U+FFFD, written as the three bytes EF BF BD.
             EXPECT_EQ(r["prefs"]["string"]["ThemeUnlocked"], "VALLEY\xEF\xBF\xBD\xEF\xBF\xBD");
         }},
        {"a stored string that is not UTF-8, and the demo",
         [&] { Store([] { Prefs::SetString("ThemeUnlocked", "\xc3"); }); },
         {"--demo", "--frames", "2", "--report", report, "--data-dir", "D"},
         0,
         "",
         [&] {
             EXPECT_NE(out.find("Demo: Level0"), std::string::npos) << out;
             // A lone C3 starts a two-byte character that never ends, so it gives a single
             // replacement character.
             EXPECT_EQ(ReadJson(report)["prefs"]["string"]["ThemeUnlocked"], "\xEF\xBF\xBD");
         }},
        {"--seconds nan",
         nullptr,
         {"--headless", "--seconds", "nan", "--data-dir", "D"},
         2,
         "--seconds needs a number >= 0 and at most 10000000",
         nullptr},
        {"--seconds inf",
         nullptr,
         {"--headless", "--seconds", "inf", "--data-dir", "D"},
         2,
         "--seconds needs a number >= 0",
         nullptr},
        {"--seconds 1e300",
         nullptr,
         {"--headless", "--seconds", "1e300", "--data-dir", "D"},
         2,
         "--seconds needs a number >= 0",
         nullptr},
        {"a --data-dir that is a file",
         [&] { std::ofstream(dir / "plain-file") << "x"; },
         {"--headless", "--frames", "2", "--data-dir", (dir / "plain-file").string()},
         2,
         "cannot be used as the data folder",
         [&] {
             EXPECT_FALSE(fs::exists(dir / "prefs.db")) << "nothing lands in the current folder";
         }},
        {"prefs set with a float that is not a number",
         nullptr,
         {"prefs", "set", "MainVol", "nan", "--float", "--data-dir", "D"},
         2,
         "\"nan\" is not a finite float",
         [&] { Store([] { EXPECT_FALSE(Prefs::HasKey("MainVol")); }); }},
        {"a Language that leaves the table folder",
         [&] { Store([] { Prefs::SetString("Language", "../../../../etc/os-release/.."); }); },
         {"--headless", "--frames", "3", "--data-dir", "D"},
         0,
         "is not a language name; showing English",
         nullptr},
        {"a wrong-typed Coins",
         [&] { Store([] { Prefs::SetString("Coins", "250"); }); },
         {"--headless", "--frames", "2", "--report", report, "--data-dir", "D"},
         0,
         "Progress: \"Coins\" held string \"250\"; corrected to int 250",
         [&] { EXPECT_EQ(ReadJson(report)["prefs"]["int"]["Coins"], 250); }},
        {"an out-of-range level number",
         [&] { Store([] { Prefs::SetInt("LevelNumber", INT_MAX); }); },
         {"--headless", "--frames", "2", "--report", report, "--data-dir", "D"},
         0,
         "Progress: \"LevelNumber\" held int 2147483647; corrected to int 5",
         [&] { EXPECT_EQ(ReadJson(report)["prefs"]["int"]["LevelNumber"], 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one folder, so the data of the previous case is wiped first. The old
        // report goes too, or a check could pass on a file this run never wrote.
        fs::remove_all(data);
        fs::create_directories(data);
        fs::remove(report);
        // Cases with nothing to plant hold nullptr here, and calling an empty std::function would
        // throw. The check at the end is guarded for the same reason.
        if (c.prepare) c.prepare();
        std::vector<std::string> args = c.args;
        // Only an argument that is exactly "D" is replaced, so the case that passes its own path
        // keeps it.
        for (auto& a : args)
            if (a == "D") a = data;
        // EXPECT rather than ASSERT, so one failing case does not stop the ones after it;
        // SCOPED_TRACE adds the case name to the failure.
        EXPECT_EQ(Hillvex(args), c.exitCode) << err;
        // An empty logLine means that no particular message is required, not that the log must be
        // empty.
        if (!c.logLine.empty()) {
            EXPECT_TRUE(Log::Contains(c.logLine) || err.find(c.logLine) != std::string::npos)
                << "stderr: " << err;
        }
        if (c.check) c.check();
    }
}

// Starts 3 below the largest int, so a fourth coin would overflow. The final count must be exactly
// INT_MAX, which also proves that at least three coins' worth was added.
TEST_F(DamagedInputTest, CoinsNearTheTopStopThereInsteadOfWrappingNegative) {
    Store([] {
        Prefs::SetInt("Coins", INT_MAX - 3);
        Prefs::SetInt("FirstTutorialOn", 1);
    });
    const std::string report = (dir / "report.json").string();
    ASSERT_EQ(Hillvex({"--headless", "--level", "0", "--autopilot", "--seconds", "40", "--report",
                       report, "--data-dir", data}),
              0)
        << err;
    auto r = ReadJson(report);
    EXPECT_EQ(r["coins"], INT_MAX) << "the autopilot picks up more than 3 coins in 40 s";
}

TEST_F(DamagedInputTest, TheReportListsALargeStoreInKeyOrder) {
    Store([] {
        // The keys run from K100000 to K102999. All have six digits, so their text order is also
        // their number order.
        for (int i = 0; i < 3000; ++i) Prefs::SetInt("K" + std::to_string(100000 + i), i);
        Prefs::SetFloat("MainVol", 1.f);
    });
    const std::string report = (dir / "report.json").string();
    ASSERT_EQ(Hillvex({"--headless", "--frames", "1", "--report", report, "--data-dir", data}), 0);
    auto ints = ReadJson(report)["prefs"]["int"];
    int seen = 0;
    std::string last;
    for (auto it = ints.begin(); it != ints.end(); ++it) {
        // Strictly rising keys are required over the whole int section, including keys the game
        // stored itself. The first one passes because an empty string sorts before it.
        EXPECT_LT(last, it.key());
        last = it.key();
        if (it.key().starts_with("K1")) {
            // Undoes the naming above: K100007 without its K is 100007, minus 100000 gives the
            // stored 7.
            EXPECT_EQ(it.value(), std::stoi(it.key().substr(1)) - 100000);
        }
        // Counts only the planted keys, since the section may hold others. Reaching 3000 shows
        // that none was dropped from a large store.
        seen += it.key().starts_with("K1");
    }
    EXPECT_EQ(seen, 3000);
}

}  // namespace
}  // namespace app
