/*
 * Reads the source folders line by line, checks each include on its own against the layer rules,
 * then looks for cycles between game/ subfolders. CheckIncludes drives both passes over one list
 * of includes, which stays alive and unchanged because the folder graph points into it. An include
 * that breaks a layer rule is reported at once and adds no edge to the graph, so the cycle pass
 * sees only those that passed. Cycle violations therefore follow all the layer violations in the
 * result.
 */
#include "tests/layering/include_rules.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace layering {
namespace {

namespace fs = std::filesystem;

struct Include {
    std::string file;  ///< relative, '/'
    int line;
    std::string path;
    bool angled;
};

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

/// The top folder of a path ("game/race/x.h" -> "game").
std::string Layer(const std::string& path) { return path.substr(0, path.find('/')); }

/// The game/ folder of a path ("game/race/x.h" -> "race"), or "" outside game/ subfolders.
std::string GameFolder(const std::string& path) {
    if (!StartsWith(path, "game/")) return "";
    // The search starts at 5, just past "game/". A file directly in game/, such as "game/x.h", has
    // no second slash and gives "", which keeps it out of the folder graph.
    const size_t end = path.find('/', 5);
    return end == std::string::npos ? "" : path.substr(5, end - 5);
}

std::vector<Include> ReadIncludes(const fs::path& root) {
    // Group 1 is the opening delimiter, which sets `angled`, and group 2 is the path. This matches
    // text without preprocessing, so includes in inactive #if branches count too, while a line
    // starting with // does not match.
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    for (const char* top : {"engine", "game", "content", "app"}) {
        const fs::path dir = root / top;
        // A missing folder is skipped, so a root that holds none of the four yields an empty list
        // and no error.
        if (!fs::exists(dir)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                files.push_back(entry.path());
        }
        // Directory iteration order is unspecified. Sorting keeps the report stable, and also
        // which include stands for a folder edge.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file);
            const std::string rel = fs::relative(file, root).generic_string();
            std::string text;
            int n = 0;
            std::smatch m;
            while (std::getline(in, text)) {
                ++n;
                if (std::regex_search(text, m, kInclude))
                    out.push_back({rel, n, m[2], m[1] == "<"});
            }
        }
    }
    return out;
}

// Plain prefixes, so "SDL" covers both "SDL.h" and "SDL2/SDL.h".
bool ThirdPartyEngineLibrary(const std::string& path) {
    return StartsWith(path, "SDL") || StartsWith(path, "box2d/") || StartsWith(path, "AL/") ||
           StartsWith(path, "sqlite3");
}

bool Internal(const std::string& path) {
    return StartsWith(path, "engine/") && path.find("/internal/") != std::string::npos;
}

// The rule a single include breaks, or "".
std::string LayerRule(const Include& inc) {
    const std::string from = Layer(inc.file);
    if (inc.path.find("..") != std::string::npos)
        return "include paths start at the root, never ..";
    // Must come before the angled exit below, since library headers are often included with angle
    // brackets and would pass unchecked.
    if (ThirdPartyEngineLibrary(inc.path)) {
        if (from == "game")
            return "game talks to the engine layer only (no SDL, Box2D, OpenAL or SQLite)";
        if (from == "engine" && StartsWith(inc.file, "engine/") && inc.file.size() > 2 &&
            inc.file.substr(inc.file.size() - 2) == ".h" && !Internal(inc.file))
            return "a public engine header keeps its library to itself (include it in the .cpp or "
                   "an internal/ header)";
        return "";
    }
    if (inc.angled) return "";
    const std::string to = Layer(inc.path);
    if (from == "engine" && (to == "game" || to == "content" || to == "app"))
        return "engine never includes " + to + "/";
    if (from == "game" && (to == "content" || to == "app"))
        return "game never includes " + to + "/";
    if (from == "content" && to == "app") return "content never includes app/";
    if (from != "engine" && Internal(inc.path))
        return "engine-internal headers stay inside engine/";
    return "";
}

}  // namespace

std::vector<Violation> CheckIncludes(const fs::path& root, const FolderEdges& known) {
    const std::vector<Include> includes = ReadIncludes(root);
    std::vector<Violation> out;
    // Folder graph of game/, with the first include that made each edge.
    std::map<std::pair<std::string, std::string>, const Include*> edges;
    for (const Include& inc : includes) {
        if (std::string rule = LayerRule(inc); !rule.empty()) {
            out.push_back({inc.file, inc.line, inc.path, rule});
            continue;
        }
        const std::string a = GameFolder(inc.file), b = GameFolder(inc.path);
        // try_emplace keeps the first include seen for a folder pair, so a cycle is reported once
        // per edge, at that include.
        if (!inc.angled && !a.empty() && !b.empty() && a != b) edges.try_emplace({a, b}, &inc);
    }
    std::map<std::string, std::set<std::string>> next;
    for (const auto& [edge, inc] : edges) next[edge.first].insert(edge.second);
    // Depth-first walk over folder edges; `seen` stops it from looping forever on a cycle. Known
    // edges are walked too, so they can still complete a cycle for another edge.
    auto reaches = [&](const std::string& from, const std::string& to) {
        std::set<std::string> seen{from};
        std::vector<std::string> todo{from};
        while (!todo.empty()) {
            const std::string at = todo.back();
            todo.pop_back();
            if (at == to) return true;
            for (const std::string& n : next[at])
                if (seen.insert(n).second) todo.push_back(n);
        }
        return false;
    };
    for (const auto& [edge, inc] : edges) {
        // An edge a -> b lies on a cycle when b reaches a. With race -> world, world -> ui and ui
        // -> race, all three are reported. The known list is directional: listing {race, world}
        // excuses that edge alone, and the other two still fail.
        if (known.count(edge) || !reaches(edge.second, edge.first)) continue;
        out.push_back({inc->file, inc->line, inc->path,
                       "new cycle between game/ folders: game/" + edge.first + " -> game/" +
                           edge.second + " while game/" + edge.second + " already reaches game/" +
                           edge.first +
                           " (move the shared piece down, or into the folder that "
                           "uses it)"});
    }
    return out;
}

// One line per violation, in the order given; an empty list gives an empty string.
std::string Describe(const std::vector<Violation>& violations) {
    std::ostringstream s;
    for (const Violation& v : violations)
        s << v.file << ":" << v.line << ": include \"" << v.include << "\" (" << v.rule << ")\n";
    return s.str();
}

}  // namespace layering
