// DataFolder: --data-dir, then $HILLVEX_DATA_DIR, then $XDG_DATA_HOME/hillvex, then
// ~/.local/share/hillvex; the folder is created.

#include "engine/storage/data_folder.h"

#include <cstdlib>
#include <fstream>
#include <optional>

#include "tests/engine/storage/storage_fixture.h"

namespace engine::test {
namespace {

/// Sets or unsets environment variables for one scope and puts the old values back.
class EnvGuard {
  public:
    void Set(const char* name, std::optional<std::string> value) {
        // The old value is copied before the change, because setenv may invalidate the pointer
        // that getenv returned. A variable that was not set is saved as nullopt, so it is later
        // unset again and not left empty.
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        Apply(name, value);
    }
    ~EnvGuard() {
        // Undone last to first, so a name set twice ends at its first saved value: x changed to 1
        // and then 2 saves x, 1 and restores 1, then x.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Apply(it->first, it->second);
    }

  private:
    static void Apply(const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    }
    // Names are kept as bare pointers, so they must outlive the guard; string literals do.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

using DataFolderTest = StorageTest;

TEST_F(DataFolderTest, TheFirstGivenPlaceWinsAndIsCreated) {
    using Opt = std::optional<std::string>;
    struct Case {
        const char* name;
        std::string cli;
        Opt hillvex, xdg;
        // The hillvex subfolder is added under the XDG and home places, but a folder given by flag
        // or HILLVEX_DATA_DIR is used as it is.
        std::string want;  // relative to the test folder
    };
    const std::string d = dir;
    const Case cases[] = {
        {"flag first", d + "/cli", d + "/env", d + "/xdg", "cli"},
        {"then HILLVEX_DATA_DIR", "", d + "/env", d + "/xdg", "env"},
        {"then XDG_DATA_HOME", "", std::nullopt, d + "/xdg", "xdg/hillvex"},
        {"empty variables count as unset", "", "", "", "home/.local/share/hillvex"},
        {"a relative XDG_DATA_HOME is ignored", "", std::nullopt, "rel",
         "home/.local/share/hillvex"},
        {"else the home folder", "", std::nullopt, std::nullopt, "home/.local/share/hillvex"},
        {"a trailing slash is dropped", d + "/cli2/", std::nullopt, std::nullopt, "cli2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so each case starts from the original environment.
        EnvGuard env;
        env.Set("HILLVEX_DATA_DIR", c.hillvex);
        env.Set("XDG_DATA_HOME", c.xdg);
        // Keeps the fallback cases from creating folders in the real home.
        env.Set("HOME", d + "/home");
        std::string got = DataFolder::Resolve(c.cli);
        EXPECT_EQ(got, d + "/" + c.want);
        EXPECT_TRUE(std::filesystem::is_directory(got));
    }
}

TEST_F(DataFolderTest, AFolderThatCannotBeCreatedGivesEmptyAndALogLine) {
    // A plain file stands where a parent folder is needed, so creating anything below it must
    // fail.
    std::ofstream(dir + "/file") << "x";
    EXPECT_EQ(DataFolder::Resolve(dir + "/file/sub"), "");
    EXPECT_TRUE(Log::Contains("Data folder: cannot create " + dir + "/file/sub"));
}

}  // namespace
}  // namespace engine::test
