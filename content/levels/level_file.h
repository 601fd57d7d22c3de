#pragma once
// Reading and writing level files (assets/levels/LevelN.json), and the stand-in road used
// when a file is missing or broken.

#include <nlohmann/json.hpp>
#include <string>

#include "content/levels/level_data.h"

namespace content {

class LevelFile {
  public:
    /// Number of levels of the game ("Level0" ... "Level23").
    static constexpr int kLevelCount = 24;
    static constexpr int kLevelsPerTheme = 6;
    static constexpr int kFormat = 1;

    /// "levels/Level<level>.json" under the assets folder.
    static std::string PathOf(int level);

    /// Reads and checks the file of `level`. False (with `error` saying what is wrong)
    /// when it is missing, not JSON or fails the checks of Parse.
    static bool Load(int level, LevelData& out, std::string* error = nullptr);
    /// Reads and checks a level document. Checks: format, at least 3 pieces, positive
    /// piece width, every surface spanning the piece from x = 0 to its width with x
    /// increasing, neighbouring pieces meeting at the same height. `out` is only written
    /// on success.
    static bool Parse(const nlohmann::ordered_json& doc, LevelData& out,
                      std::string* error = nullptr);
    /// The document of `level` data; Dump writes it with one piece per line.
    static nlohmann::ordered_json ToJson(const LevelData& level);
    static std::string Dump(const LevelData& level);

    /// A flat road of `pieceCount` pieces with a finish marker and no checkpoint layout
    /// yet (the builder runs the layout step on it): what the game lays when a level file
    /// cannot be used.
    static LevelData Fallback(int level, int pieceCount = 10);
};

}  // namespace content
