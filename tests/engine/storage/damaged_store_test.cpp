// The store against damage: a changed byte is noticed by the row checksums, a damaged file
// is moved aside and what still reads is salvaged into the new one, a store of the older
// two-column shape is upgraded in place, and a save that fails for want of disk space is
// reported and committed at the next start.

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/prefs.h"
#include "engine/storage/whole_file.h"
#include "tests/engine/storage/storage_fixture.h"

namespace engine::test {
namespace {

using DamagedStoreTest = StorageTest;

/// Replaces the first `from` in the file with `to` (same length); false when not found.
bool Patch(const std::string& path, const std::string& from, const std::string& to) {
    std::string bytes;
    if (!WholeFile::Read(path, bytes)) return false;
    const size_t at = bytes.find(from);
    if (at == std::string::npos || from.size() != to.size()) return false;
    bytes.replace(at, from.size(), to);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

std::string AsideFile(const std::string& dir) {
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal")) return name;
    }
    return "";
}

/// Runs SQL on the file directly, as another tool would.
void Sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << err;
    sqlite3_free(err);
    sqlite3_close(db);
}

TEST_F(DamagedStoreTest, AChangedByteIsNoticedAndTheOtherRowsAreSalvaged) {
    const std::string path = dir + "/prefs.db";
    // Coins = 0x12345678 is stored as the four bytes 12 34 56 78.
    struct Case {
        const char* name;
        std::string from, to;
        const char* damagedKey;
    } cases[] = {
        {"a flipped bit in an integer", "\x12\x34\x56\x78", "\x12\x34\x56\x79", "Coins"},
        {"a changed letter of a string", "Ab3Village", "Ab3Villagf", "ThemeUnlocked"},
        {"a changed letter of a key", "ThemeUnlocked", "ThemeUnlockee", "ThemeUnlockee"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        ASSERT_TRUE(Prefs::Open(dir));
        Prefs::SetInt("Coins", 0x12345678);
        Prefs::SetString("ThemeUnlocked", "Ab3Village");
        Prefs::SetFloat("MainVol", 0.5f);
        for (int i = 0; i < 40; ++i) Prefs::SetInt("Level" + std::to_string(i), 5);
        Prefs::Close();
        ASSERT_TRUE(Patch(path, c.from, c.to)) << "the fixture's bytes are not in the file";
        Log::Clear();

        ASSERT_TRUE(Prefs::Open(dir));
        EXPECT_TRUE(Log::Contains(Str("the row \"", c.damagedKey, "\" of ", path, " is damaged")))
            << Log::Recent().back();
        EXPECT_TRUE(Log::Contains("moved the damaged store to " + path + ".corrupt-"));
        EXPECT_TRUE(Log::Contains("salvaged 42 row(s)"));
        // The damaged value is not taken for a real one; every other row is there.
        EXPECT_FALSE(Prefs::HasKey(c.damagedKey));
        if (std::string(c.damagedKey) != "Coins") {
            EXPECT_EQ(Prefs::GetInt("Coins"), 0x12345678);
        } else {
            EXPECT_EQ(Prefs::GetString("ThemeUnlocked"), "Ab3Village");
        }
        EXPECT_EQ(Prefs::GetFloat("MainVol"), 0.5f);
        EXPECT_EQ(Prefs::GetInt("Level39"), 5);
        EXPECT_FALSE(AsideFile(dir).empty());
        // The salvaged rows are in the new file, not only in memory.
        Reopen();
        EXPECT_EQ(Prefs::GetInt("Level0"), 5);
        EXPECT_FALSE(Log::Contains("is damaged (1 damaged row"));
        Prefs::Close();
    }
}

TEST_F(DamagedStoreTest, RowsOnPagesThatStillReadAreSalvagedFromATornFile) {
    const std::string path = dir + "/prefs.db";
    ASSERT_TRUE(Prefs::Open(dir));
    for (int i = 0; i < 400; ++i)
        Prefs::SetString(Str("Key", 1000 + i), std::string(100, static_cast<char>('a' + i % 26)));
    Prefs::Close();
    // Tear one page in the middle of the file: the table's root and most leaves survive.
    const auto size = std::filesystem::file_size(path);
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(size / 2 / 4096 * 4096 + 8));
        f << std::string(4000, '\x11');
    }
    Log::Clear();
    ASSERT_TRUE(Prefs::Open(dir));
    EXPECT_TRUE(Log::Contains("moved the damaged store to"));
    const auto entries = Prefs::Entries();
    EXPECT_GT(entries.size(), 300u) << "most rows live on pages that were not torn";
    EXPECT_LT(entries.size(), 400u);
    for (const auto& e : entries) {
        const int i = std::stoi(e.key.substr(3)) - 1000;
        EXPECT_EQ(e.value, PrefValue(std::string(100, static_cast<char>('a' + i % 26)))) << e.key;
    }
}

TEST_F(DamagedStoreTest, TheSchemaIsCheckedAndAnOlderStoreIsUpgradedInPlace) {
    const std::string path = dir + "/prefs.db";
    // A store of the earlier shape: two columns and no sums. Its rows are kept as they are.
    Sql(path,
        "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) "
        "WITHOUT ROWID; INSERT INTO prefs VALUES ('Coins', 305419896), ('FirstRun', 'True');");
    ASSERT_TRUE(Prefs::Open(dir));
    EXPECT_EQ(Prefs::GetInt("Coins"), 0x12345678);
    EXPECT_EQ(Prefs::GetString("FirstRun"), "True");
    EXPECT_TRUE(AsideFile(dir).empty());
    Prefs::Close();
    // From now on its rows have sums: a changed byte is noticed.
    ASSERT_TRUE(Patch(path, "\x12\x34\x56\x78", "\x12\x34\x56\x70"));
    ASSERT_TRUE(Prefs::Open(dir));
    EXPECT_TRUE(Log::Contains("the row \"Coins\""));
    EXPECT_FALSE(Prefs::HasKey("Coins"));
    EXPECT_EQ(Prefs::GetString("FirstRun"), "True");
    Prefs::Close();

    // A table of another shape is not our store: moved aside, nothing taken from it.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    Sql(path, "CREATE TABLE prefs (name TEXT, amount REAL, extra BLOB)");
    Log::Clear();
    ASSERT_TRUE(Prefs::Open(dir));
    EXPECT_TRUE(Log::Contains("the table prefs has the columns (name,amount,extra)"));
    EXPECT_FALSE(AsideFile(dir).empty());
    EXPECT_TRUE(Prefs::Entries().empty());
}

/// Runs `body` in a child process whose files may not grow past their present size (as on
/// a full disk) and returns its exit code. The child never returns into the test runner.
int WithFullDisk(const std::string& dir, const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
        // The next commit appends to the write-ahead log; the reserve beside the store was
        // allocated before and is written in place.
        std::error_code ec;
        uintmax_t largest = std::filesystem::file_size(dir + "/prefs.db", ec);
        if (auto wal = std::filesystem::file_size(dir + "/prefs.db-wal", ec); !ec)
            largest = std::max(largest, wal);
        rlimit limit{static_cast<rlim_t>(largest), static_cast<rlim_t>(largest)};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(DamagedStoreTest, ASaveThatFailsOnAFullDiskIsReportedAndDoneAtTheNextStart) {
    struct Case {
        const char* name;
        bool killed;  ///< the run dies instead of closing the store
    } cases[] = {{"the run ends", false}, {"the run is killed", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        ASSERT_TRUE(Prefs::Open(dir));
        Prefs::SetInt("Coins", 100);
        Prefs::SetString("ThemeUnlocked", "VALLEY THEME");
        ASSERT_TRUE(Prefs::Save());
        const int rc = WithFullDisk(dir, [&] {
            Prefs::SetInt("Coins", 777);  // the run's earnings
            Prefs::DeleteKey("ThemeUnlocked");
            Prefs::commitInterval = 0;
            Prefs::CommitIfDue();  // fails: kept beside the store
            if (Prefs::PendingCount() == 0) return 3;
            if (c.killed) raise(SIGKILL);
            const bool saved = Prefs::Close();
            if (saved) return 4;
            return Log::Contains("the final save to " + dir + "/prefs.db failed") &&
                           Log::Contains("2 change(s) are kept in " + dir +
                                         "/prefs.db.unsaved and will be saved at the next start")
                       ? 0
                       : 5;
        });
        EXPECT_EQ(rc, c.killed ? 128 + SIGKILL : 0);
        // The parent's own view of the store is stale: start again from the file.
        Prefs::commitInterval = 0.05;
        Prefs::Close();
        Log::Clear();
        ASSERT_TRUE(Prefs::Open(dir));
        EXPECT_TRUE(Log::Contains("saved 2 change(s) that the last run could not save"));
        EXPECT_EQ(Prefs::GetInt("Coins"), 777);
        EXPECT_FALSE(Prefs::HasKey("ThemeUnlocked"));
        Log::Clear();
        Reopen();  // done once: the reserve is empty again
        EXPECT_EQ(Prefs::GetInt("Coins"), 777);
        EXPECT_FALSE(Log::Contains("could not save"));
        Prefs::Close();
    }
}

TEST_F(DamagedStoreTest, TheUnsavedListRefusesAnythingButACompleteList) {
    bool wipe = false;
    PrefKeyMap<std::optional<PrefValue>> changes;
    const std::string good =
        "hillvex unsaved changes 1\nwipe\n436f696e73 i 777\n4d61696e566f6c f 1056964608\n"
        "54 s 00ff\n58 d\nend\n";
    ASSERT_TRUE(Prefs::DecodeUnsaved(good + std::string(10, '\0') + "junk", wipe, changes));
    EXPECT_TRUE(wipe);
    EXPECT_EQ(changes.at("Coins"), PrefValue(777));
    EXPECT_EQ(changes.at("MainVol"), PrefValue(0.5f));
    EXPECT_EQ(changes.at("T"), PrefValue(std::string("\0\xff", 2)));
    EXPECT_EQ(changes.at("X"), std::nullopt);
    const char* bad[] = {
        "",
        "hillvex unsaved changes 1\n436f696e73 i 777\n",               // torn: no end
        "hillvex unsaved changes 1\n436f696e73 i 777\nend",            // torn last line
        "hillvex unsaved changes 2\nend\n",                            // unknown version
        "hillvex unsaved changes 1\n436f696e7 i 777\nend\n",           // odd hex
        "hillvex unsaved changes 1\n436f696e73 i 99999999999\nend\n",  // not an int
        "hillvex unsaved changes 1\n436f696e73 q 1\nend\n",            // unknown type
        "hillvex unsaved changes 1\n436f696e73 f -1\nend\n",           // not float bits
    };
    for (const char* text : bad) EXPECT_FALSE(Prefs::DecodeUnsaved(text, wipe, changes)) << text;
}

}  // namespace
}  // namespace engine::test
