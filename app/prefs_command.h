#pragma once
// `hillvex prefs list|get|set|delete`: reads and writes a data folder's store.

#include <string>
#include <vector>

namespace app {

/// Runs the prefs command. `args` are the words after `prefs`:
///   list                          one "key type value" line per key, sorted by key
///                                 (string values in JSON quotes, so each stays one line)
///   get KEY                       the value alone ("250", "0.74", the string as stored)
///   set KEY VALUE [--int|--float|--string]
///                                 without a type flag an existing key keeps its type
///   delete KEY
///   --data-dir DIR                the data folder (default: see engine::DataFolder)
/// Returns 0 on success, 1 when the key is missing or the store cannot be used, 2 on a
/// usage error (with the usage on stderr).
int PrefsCommand(const std::vector<std::string>& args);

}  // namespace app
