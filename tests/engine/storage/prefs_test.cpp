// Prefs: typed values with defaults, persistence, commit pacing, durability across a
// killed process, and recovery from a damaged store file.

#include "engine/storage/prefs.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <thread>

#include "engine/core/world.h"
#include "engine/storage/whole_file.h"
#include "tests/engine/storage/storage_fixture.h"

namespace engine {
// Runs the preference store against real files in a temporary folder. Setters change memory at
// once; a frame that is due, Save or Close carries the changes to the file, and Reopen shows what
// arrived there. Put picks the typed setter for a variant, and Frame runs one world frame, in
// which paced commits happen. The store is shared by the whole process, so the fixture closes it
// and resets commitInterval around each test. This printer sits in the entry's own namespace
// because gtest finds it by argument-dependent lookup.
void PrintTo(const PrefEntry& e, std::ostream* os) {
    *os << e.key << " " << PrefTypeName(e.type()) << " " << PrefValueText(e.value);
}
}  // namespace engine

namespace engine::test {
namespace {

// Goes by the alternative the variant holds, so 2.f is stored through SetFloat and 2 through
// SetInt.
void Put(const std::string& key, const PrefValue& v) {
    switch (TypeOf(v)) {
        case PrefType::Int:
            return Prefs::SetInt(key, std::get<int>(v));
        case PrefType::Float:
            return Prefs::SetFloat(key, std::get<float>(v));
        case PrefType::String:
            return Prefs::SetString(key, std::get<std::string>(v));
    }
}

// The step is simulated time. Commit pacing goes by real time, which is why the killed-process
// test sleeps between frames instead of running more of them.
void Frame() { World::Get().RunFrame(1.0 / 60.0); }

using PrefsTest = StorageTest;

TEST_F(PrefsTest, AbsentKeysReadAsTheDefaultOfTheCall) {
    ASSERT_TRUE(Prefs::Open(dir));
    EXPECT_EQ(Prefs::GetInt("Coins"), 0);
    EXPECT_EQ(Prefs::GetInt("VehicleDailyIndex", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("MainVol"), 0.f);
    EXPECT_EQ(Prefs::GetFloat("MainVol", 1.f), 1.f);
    EXPECT_EQ(Prefs::GetString("FirstRun"), "");
    EXPECT_EQ(Prefs::GetString("Language", "English"), "English");
    // Asked after the reads above, so it also shows that a get with a default does not store that
    // default.
    EXPECT_FALSE(Prefs::HasKey("Coins"));
    EXPECT_EQ(Prefs::GetType("Coins"), std::nullopt);
}

TEST_F(PrefsTest, ValuesSurviveCloseAndReopenWithTheirTypes) {
    // Values at the edges of each type. "Bytes" is given its length, 5, because a plain literal
    // would end at the zero byte after "a".
    const std::vector<PrefEntry> values = {
        {"Coins", 250},
        {"IntMax", INT_MAX},
        {"IntMin", INT_MIN},
        {"Float2", 2.f},  // whole floats must stay floats, not turn into ints
        {"EngineVolume", 0.74f},
        {"Tiny", std::numeric_limits<float>::denorm_min()},
        {"Infinity", std::numeric_limits<float>::infinity()},
        {"Empty", std::string()},
        {"Date", std::string("2027-01-05")},
        {"Bytes", std::string("a\0b\n\xff", 5)},
        {"नाम", std::string("गुम्बोल")},
    };
    ASSERT_TRUE(Prefs::Open(dir));
    for (const auto& e : values) Put(e.key, e.value);
    Reopen();
    auto sorted = values;
    // Entries() comes back in key order, so the expected list is sorted by key as well;
    // std::string compares bytes as unsigned, which puts the Devanagari key last.
    std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.key < b.key; });
    EXPECT_EQ(Prefs::Entries(), sorted);
}

TEST_F(PrefsTest, AGetOfAnotherTypeReturnsItsDefault) {
    struct Case {
        PrefValue stored;
        int wantInt;
        float wantFloat;
        std::string wantString;
    };
    const Case cases[] = {
        {7, 7, -1.f, "d"},
        {7.5f, -1, 7.5f, "d"},
        {std::string("7"), -1, -1.f, "7"},
    };
    ASSERT_TRUE(Prefs::Open(dir));
    // All cases share the key "K", so each Put after the first also replaces a value of another
    // type.
    for (const auto& c : cases) {
        SCOPED_TRACE(PrefValueText(c.stored));
        Put("K", c.stored);
        EXPECT_EQ(Prefs::GetInt("K", -1), c.wantInt);
        EXPECT_EQ(Prefs::GetFloat("K", -1.f), c.wantFloat);
        EXPECT_EQ(Prefs::GetString("K", "d"), c.wantString);
        EXPECT_TRUE(Prefs::HasKey("K"));
        EXPECT_EQ(Prefs::GetType("K"), TypeOf(c.stored));
    }
    Reopen();  // the last set replaced the type on disk too
    EXPECT_EQ(Prefs::GetType("K"), PrefType::String);
}

TEST_F(PrefsTest, DeletesReachTheFile) {
    ASSERT_TRUE(Prefs::Open(dir));
    Prefs::SetInt("A", 1);
    Prefs::SetInt("B", 2);
    Prefs::SetInt("C", 3);
    // Puts all three keys in the file first, so the delete of "B" has to be carried out there and
    // not just in memory.
    Prefs::Save();
    Prefs::DeleteKey("B");
    Prefs::DeleteKey("Missing");
    Prefs::SetInt("C", 4);  // deleted and set again before one commit
    Prefs::DeleteKey("C");
    Prefs::SetInt("C", 5);
    Reopen();
    EXPECT_EQ(Prefs::Entries(), (std::vector<PrefEntry>{{"A", 1}, {"C", 5}}));

    // The clearing and the set that follows wait for the same commit, and must be applied in that
    // order or "D" would be lost too.
    Prefs::DeleteAll();
    Prefs::SetString("D", "after");
    Reopen();
    EXPECT_EQ(Prefs::Entries(), (std::vector<PrefEntry>{{"D", std::string("after")}}));
}

TEST_F(PrefsTest, WithoutAFileTheStoreWorksInMemory) {
    Prefs::SetInt("Coins", 3);
    Prefs::Save();
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_EQ(Prefs::GetInt("Coins"), 3);
    // With no file to write to, Save must still leave nothing waiting, or changes would pile up
    // for as long as the store is closed.
    EXPECT_EQ(Prefs::PendingCount(), 0u);
    EXPECT_TRUE(Files().empty());
    // Opening replaces memory with the file's contents.
    ASSERT_TRUE(Prefs::Open(dir));
    EXPECT_FALSE(Prefs::HasKey("Coins"));
}

TEST_F(PrefsTest, FramesCommitAtMostOncePerInterval) {
    ASSERT_TRUE(Prefs::Open(dir));
    // An hour, far longer than the test runs, so no second commit falls due by itself.
    Prefs::commitInterval = 3600;
    Prefs::SetInt("A", 1);
    Frame();  // the first commit after opening is due at once
    EXPECT_EQ(Prefs::PendingCount(), 0u);
    Prefs::SetInt("B", 2);
    Prefs::DeleteKey("A");
    Frame();
    // The set of "B" and the delete of "A" count as one pending change each.
    EXPECT_EQ(Prefs::PendingCount(), 2u);
    EXPECT_EQ(Prefs::GetInt("B"), 2);  // visible before the commit
    Prefs::commitInterval = 0;
    Frame();
    EXPECT_EQ(Prefs::PendingCount(), 0u);
}

// A child process writes, lets one frame commit and saves, then dies by SIGKILL: every
// committed or saved value is in the file, a write still waiting for its commit is not.
TEST_F(PrefsTest, AKilledProcessKeepsWhatWasCommittedAndSaved) {
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFd[0]);
        // The child reports through this one byte, since a gtest failure recorded in the child
        // would not reach the parent.
        char ok = Prefs::Open(dir) ? '1' : '0';
        Prefs::SetInt("Coins", 250);
        Prefs::SetString("FirstRun", "True");
        Frame();
        Prefs::SetFloat("MainVol", 0.5f);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        Frame();  // more than the 50 ms interval later: commits
        if (Prefs::PendingCount() != 0) ok = '0';
        Prefs::SetInt("Coins", 5250);
        Prefs::Save();
        // Set after Save, so that the next frame is not due and "Uncommitted" stays in memory.
        Prefs::commitInterval = 3600;
        Prefs::SetInt("Uncommitted", 1);
        Frame();
        if (write(pipeFd[1], &ok, 1) != 1) _exit(1);
        // The child must not exit by itself: a normal exit could run cleanup that closes the store
        // and commits the last value.
        for (;;) pause();
    }
    // The parent has to drop its own write end. If the child dies early, read then returns 0 and
    // the test fails instead of waiting forever.
    close(pipeFd[1]);
    char ok = 0;
    ASSERT_EQ(read(pipeFd[0], &ok, 1), 1);
    close(pipeFd[0]);
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone before the parent opens the same store.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_EQ(ok, '1') << "the child could not open the store or commit";

    ASSERT_TRUE(Prefs::Open(dir));
    EXPECT_EQ(Prefs::Entries(),
              (std::vector<PrefEntry>{
                  {"Coins", 5250}, {"FirstRun", std::string("True")}, {"MainVol", 0.5f}}));
}

TEST_F(PrefsTest, ADamagedStoreIsMovedAsideAndAFreshOneStarts) {
    const std::string path = dir + "/prefs.db";
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"garbage bytes",
         [&] { ASSERT_TRUE(WholeFile::Write(path, std::string(5000, '\x5a') + "not a db")); }},
        {"torn pages",
         [&] {
             ASSERT_TRUE(Prefs::Open(dir));
             for (int i = 0; i < 500; ++i)
                 Prefs::SetString("Key" + std::to_string(i), std::string(100, 'x'));
             Prefs::Close();
             // Opening with both in and out keeps the contents; out alone would empty the file.
             // The write replaces bytes 4096 to 12287 and leaves the beginning as it was.
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(4096);
             f << std::string(8192, '\x11');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the folder, or the store moved aside by the previous case would be among the
        // files searched below.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        c.damage();
        std::string damaged;
        // Takes the damaged bytes before Open, which moves the file away.
        ASSERT_TRUE(WholeFile::Read(path, damaged));
        Log::Clear();

        ASSERT_TRUE(Prefs::Open(dir));
        EXPECT_TRUE(Log::Contains("moved the damaged store to " + path + ".corrupt-"));
        EXPECT_TRUE(Prefs::Entries().empty());
        std::string aside;
        for (const auto& name : Files()) {
            // A "-wal" companion may be moved aside as well; only the main file is compared.
            if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal")) {
                ASSERT_TRUE(WholeFile::Read(dir + "/" + name, aside));
            }
        }
        EXPECT_EQ(aside, damaged);  // kept as it was, for whoever wants to look at it

        Prefs::SetInt("Coins", 9);
        Reopen();
        EXPECT_EQ(Prefs::GetInt("Coins"), 9);
        Prefs::Close();
    }
}

TEST_F(PrefsTest, AStoreThatCannotBeOpenedIsLeftAloneAndMemoryServes) {
    std::filesystem::create_directory(dir + "/prefs.db");  // not a file at all
    EXPECT_FALSE(Prefs::Open(dir));
    EXPECT_TRUE(Log::Contains("progress is kept in memory only"));
    EXPECT_FALSE(Prefs::IsOpen());
    Prefs::SetInt("Coins", 4);
    EXPECT_EQ(Prefs::GetInt("Coins"), 4);
    // The directory keeps its name and nothing is put beside it: what cannot be opened is neither
    // moved nor replaced.
    EXPECT_EQ(Files(), std::vector<std::string>{"prefs.db"});
}

}  // namespace
}  // namespace engine::test
