// The layers the build keeps: each rule fires on a deliberate bad include in a small tree,
// and the real tree keeps every rule.

#include "tests/layering/include_rules.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

namespace layering {
namespace {

namespace fs = std::filesystem;

// game/ folder pairs that already include each other in cycles. The list only shrinks:
// an include that adds a cycle moves the shared piece down instead of adding a row here.
const FolderEdges kKnownGameCycles = {
    {"progress", "rivals"},  {"progress", "services"}, {"progress", "shell"},
    {"progress", "vehicle"}, {"race", "progress"},     {"race", "rivals"},
    {"race", "services"},    {"race", "shell"},        {"race", "vehicle"},
    {"race", "world"},       {"rivals", "progress"},   {"rivals", "race"},
    {"rivals", "services"},  {"rivals", "vehicle"},    {"services", "progress"},
    {"services", "race"},    {"services", "shell"},    {"shell", "progress"},
    {"shell", "race"},       {"vehicle", "progress"},  {"vehicle", "race"},
    {"vehicle", "rivals"},   {"vehicle", "world"},     {"world", "progress"},
    {"world", "race"},       {"world", "rivals"},      {"world", "shell"},
    {"world", "vehicle"},
};

// Runs the checker over the real source root with the accepted cycles passed in, so a cycle made
// only of listed pairs passes while one that needs another pair does not. A failure prints the
// whole violation list through Describe.
TEST(IncludeRules, TheTreeKeepsItsLayers) {
    const auto violations = CheckIncludes(HILLVEX_SOURCE_DIR, kKnownGameCycles);
    EXPECT_TRUE(violations.empty()) << Describe(violations);
}

// Gives each test its own temporary source root. Tests fill it with Write and pass `root` to
// CheckIncludes, so no violation leaks from one test into another.
class SmallTree : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the template must be a writable string, and
        // `root` can take its value only after the call.
        std::string pattern = (fs::temp_directory_path() / "hillvex-layers-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& file, const std::string& text) {
        // ofstream creates no folders, so the parents come first. This also brings `root` back
        // after a test has removed it.
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << "#pragma once\n" << text << "\n";
    }
    fs::path root;
};

struct BadInclude {
    const char* file;
    const char* line;
    const char* rule;  ///< a piece of the rule's text
};

// Each case is a tree of one file with one include, so the rule that fires can come from nowhere
// else. The third case has spaces around the `#`, which is still a valid directive and must be
// caught.
TEST_F(SmallTree, EachRuleRefusesItsBadInclude) {
    const BadInclude cases[] = {
        {"engine/core/a.cpp", "#include \"game/race/game_manager.h\"",
         "engine never includes game/"},
        {"engine/ui/b.h", "#include \"content/scenes.h\"", "engine never includes content/"},
        {"engine/core/c.cpp", "  #  include \"app/run_report.h\"", "engine never includes app/"},
        {"game/race/d.cpp", "#include \"content/race/race_hud.h\"", "game never includes content/"},
        {"game/world/e.h", "#include \"app/options.h\"", "game never includes app/"},
        {"content/f.cpp", "#include \"app/run_report.h\"", "content never includes app/"},
        {"game/vehicle/g.cpp", "#include <box2d/box2d.h>", "engine layer only"},
        {"game/shell/h.cpp", "#include <SDL.h>", "engine layer only"},
        {"game/progress/i.cpp", "#include <sqlite3.h>", "engine layer only"},
        {"game/rivals/j.cpp", "#include <AL/al.h>", "engine layer only"},
        {"content/k.cpp", "#include \"engine/physics/internal/shape_builder.h\"",
         "engine-internal"},
        {"app/l.cpp", "#include \"engine/audio/internal/openal_audio_backend.h\"",
         "engine-internal"},
        {"engine/physics/m.h", "#include <box2d/box2d.h>", "public engine header"},
        {"game/race/n.cpp", "#include \"../world/road.h\"", "never .."},
    };
    for (const BadInclude& c : cases) {
        SCOPED_TRACE(c.line);
        // Clears the previous case's file. Without this the second case would report two
        // violations and fail the size check.
        fs::remove_all(root);
        Write(c.file, c.line);
        const auto violations = CheckIncludes(root, {});
        // A fatal assertion, because the checks below index violations[0], which does not exist
        // when the list is empty.
        ASSERT_EQ(violations.size(), 1u) << Describe(violations);
        // The case's path is relative, so the checker must report files relative to the root it
        // was given, not as absolute temporary paths.
        EXPECT_EQ(violations[0].file, c.file);
        EXPECT_EQ(violations[0].line, 2);
        // Only a fragment of the rule is matched, so the rest of its wording may change without
        // touching this table.
        EXPECT_NE(violations[0].rule.find(c.rule), std::string::npos) << violations[0].rule;
    }
}

// The counterpart of the bad cases: all these files share one tree and must yield no violation at
// all. Most included headers are never written, so the checker has to judge the include text and
// not need the target to exist.
TEST_F(SmallTree, TheAllowedDirectionsPass) {
    Write("engine/physics/x.cpp", "#include <box2d/box2d.h>\n#include \"engine/core/world.h\"");
    Write("engine/physics/internal/y.h", "#include <box2d/box2d.h>");
    // The same kind of internal include that is refused from content/ and app/ passes here,
    // because the including file is itself in engine/.
    Write("engine/physics/z.cpp", "#include \"engine/physics/internal/y.h\"");
    Write("game/race/a.cpp", "#include \"engine/core/world.h\"\n#include \"game/world/road.h\"");
    // SDL is refused in game/ but allowed in content/.
    Write("content/b.cpp", "#include \"game/race/a.h\"\n#include <SDL.h>");
    Write("app/c.cpp", "#include \"content/b.h\"\n#include \"game/race/a.h\"");
    const auto violations = CheckIncludes(root, {});
    EXPECT_TRUE(violations.empty()) << Describe(violations);
}

// Builds the cycle one edge at a time, so the same files are first accepted as a chain, then
// refused once the last edge closes the loop, then accepted again when the edges are listed as
// known.
TEST_F(SmallTree, ANewCycleBetweenGameFoldersIsRefusedUnlessKnown) {
    Write("game/race/a.cpp", "#include \"game/world/b.h\"");
    Write("game/world/b.h", "#include \"game/vehicle/c.h\"");
    EXPECT_TRUE(CheckIncludes(root, {}).empty()) << "a chain is no cycle";
    Write("game/vehicle/c.h",
          "#include \"game/race/d.h\"");  // closes race -> world -> vehicle -> race
    const auto violations = CheckIncludes(root, {});
    ASSERT_FALSE(violations.empty());
    EXPECT_NE(violations[0].rule.find("new cycle"), std::string::npos) << Describe(violations);
    // Pairs read as {including folder, included folder}, so direction matters: the list names the
    // three edges exactly as the files above create them.
    const FolderEdges known = {{"race", "world"}, {"world", "vehicle"}, {"vehicle", "race"}};
    EXPECT_TRUE(CheckIncludes(root, known).empty()) << "the known cycles pass";
}

}  // namespace
}  // namespace layering
