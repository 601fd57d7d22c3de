#pragma once
// Where the game keeps its data (store, replays, screenshots).

#include <string>

namespace engine {

class DataFolder {
  public:
    /// The data folder, first found of:
    ///   1. `cliValue` (the --data-dir flag) when not empty;
    ///   2. $HILLVEX_DATA_DIR when set and not empty;
    ///   3. $XDG_DATA_HOME/hillvex when XDG_DATA_HOME is an absolute path (the XDG rules
    ///      say to ignore a relative one);
    ///   4. $HOME/.local/share/hillvex (the account's home folder when HOME is unset).
    /// The folder and its parents are created when missing. Returns an absolute path, or
    /// an empty string, with an error logged, when it cannot be created.
    static std::string Resolve(const std::string& cliValue = "");
};

}  // namespace engine
