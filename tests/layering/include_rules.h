#pragma once
// The layering rules, read from the source files' #include lines.
//
//   engine/   never includes game/, content/ or app/
//   game/     never includes content/ or app/, nor SDL, Box2D, OpenAL or SQLite headers
//   content/  never includes app/
//   a public engine header includes none of those libraries (its .cpp or internal/ does)
//   outside engine/, nothing includes an engine-internal header (engine/<module>/internal/)
//   no include path climbs with ".."
//   between game/ folders, an include that closes a cycle of folders is refused unless the
//   folder pair is on the known list (the cycles the game had when this rule came in)

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace layering {

struct Violation {
    std::string file;  ///< relative to the root, with '/'
    int line = 0;
    std::string include;
    std::string rule;
};

/// game/ folder pairs ("race", "world") allowed to include each other in a cycle.
using FolderEdges = std::set<std::pair<std::string, std::string>>;

/// Every rule broken by the .h and .cpp files under root/{engine,game,content,app}.
std::vector<Violation> CheckIncludes(const std::filesystem::path& root, const FolderEdges& known);

/// "file:line: include "x" (rule)" for a failure message.
std::string Describe(const std::vector<Violation>& violations);

}  // namespace layering
