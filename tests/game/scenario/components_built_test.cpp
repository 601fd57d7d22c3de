// Every component type of the game is created by some scene, template or game code: a
// component only tests create is a feature no player can reach. The sources are read as
// text, as a reviewer would: a class is a component when it derives (directly or through
// another component) from Component, and it counts as built when a file outside tests/
// calls AddComponent<T> (or AddComponent of a class derived from it).
//
// The few exceptions are listed below with their reason. The list must stay short and
// true: an exception that is built by now, or names no component, fails the test too.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/application.h"

namespace {

namespace fs = std::filesystem;

/// Component types no scene creates, and why.
const std::map<std::string, std::string>& Exceptions() {
    static const std::map<std::string, std::string> list = {
        // Alternative ground streamers kept beside the one in use: the levels use the road
        // generator (Environment2D) and the background layers.
        {"SequencialTerrain", "an alternative ground streamer; levels use the road generator"},
        {"TerrainSpawnerNew", "an alternative ground streamer; levels use the road generator"},
        {"Terrain2DEndless", "an alternative ground streamer; levels use the background layers"},
        // Panels the game's own screens replace.
        {"UIController", "a tabbed panel controller; the race uses LevelCanvasControl"},
        {"IAPurchaseMenu", "the store's empty purchase-menu template; the coin store is built"},
        {"LeaderboardItem", "a leaderboard row; the service's own screen shows the lists"},
    };
    return list;
}

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct SourceScan {
    std::map<std::string, std::set<std::string>> bases;  ///< class → its base names
    std::map<std::string, std::string> where;            ///< class → file that declares it
    std::set<std::string> built;                         ///< AddComponent<T> outside tests
};

SourceScan Scan(const fs::path& root) {
    static const std::regex classRe(
        R"(\b(?:class|struct)\s+([A-Z][A-Za-z0-9_]*)\s*(?:final\s*)?:\s*([^{;]*)\{)");
    static const std::regex nameRe(R"((?:[A-Za-z_][A-Za-z0-9_]*::)*([A-Za-z_][A-Za-z0-9_]*))");
    static const std::regex addRe(
        R"(AddComponent\s*<\s*(?:[A-Za-z_][A-Za-z0-9_]*::)*([A-Za-z_][A-Za-z0-9_]*)\s*>)");
    SourceScan scan;
    for (const char* dir : {"engine", "game", "content", "app"}) {
        if (!fs::is_directory(root / dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() ||
                (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".cc"))
                continue;
            if (entry.path().filename().string().ends_with("_test.cpp")) continue;
            const std::string text = Read(entry.path());
            for (std::sregex_iterator m(text.begin(), text.end(), classRe), end; m != end; ++m) {
                const std::string cls = (*m)[1];
                const std::string list = (*m)[2];
                for (std::sregex_iterator n(list.begin(), list.end(), nameRe); n != end; ++n) {
                    const std::string base = (*n)[1];
                    if (base != "public" && base != "protected" && base != "private")
                        scan.bases[cls].insert(base);
                }
                scan.where.emplace(cls, fs::relative(entry.path(), root).string());
            }
            for (std::sregex_iterator m(text.begin(), text.end(), addRe), end; m != end; ++m)
                scan.built.insert((*m)[1]);
        }
    }
    return scan;
}

TEST(ComponentsBuiltTest, EveryComponentTypeIsCreatedBySomeSceneTemplateOrGameCode) {
    // The assets folder of the source tree; the sources sit beside it.
    const fs::path root = fs::path(engine::Application::AssetsPath()).parent_path();
    ASSERT_TRUE(fs::is_directory(root / "game")) << root;
    const SourceScan scan = Scan(root);

    std::set<std::string> components;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [cls, bases] : scan.bases) {
            if (components.count(cls)) continue;
            for (const std::string& b : bases)
                if (b == "Component" || components.count(b)) {
                    components.insert(cls);
                    grew = true;
                    break;
                }
        }
    }
    ASSERT_GT(components.size(), 100u);  // the scan found the game's components at all

    // Built: created itself, or through a component derived from it.
    std::function<bool(const std::string&, int)> isBuilt = [&](const std::string& c, int depth) {
        if (scan.built.count(c)) return true;
        if (depth > 20) return false;
        for (const std::string& d : components) {
            auto it = scan.bases.find(d);
            if (it != scan.bases.end() && it->second.count(c) && isBuilt(d, depth + 1)) return true;
        }
        return false;
    };

    std::string unbuilt;
    for (const std::string& c : components)
        if (!isBuilt(c, 0) && !Exceptions().count(c))
            unbuilt += "\n  " + c + "  (" + scan.where.at(c) + ")";
    EXPECT_TRUE(unbuilt.empty())
        << "component types no scene, template or game code creates (build them where a "
           "player reaches them, or list them with a reason):"
        << unbuilt;

    std::string stale;
    for (const auto& [c, why] : Exceptions()) {
        if (!components.count(c))
            stale += "\n  " + c + ": no such component any more";
        else if (isBuilt(c, 0))
            stale += "\n  " + c + ": built by now; take it off the list";
    }
    EXPECT_TRUE(stale.empty()) << "exceptions that no longer hold:" << stale;
    EXPECT_LE(Exceptions().size(), 20u) << "keep the list of exceptions short";
}

}  // namespace
