#pragma once
// A stand-in's own state as a JSON file in the data folder ("games_service.json",
// "store.json", ...), as the service would keep it in its own storage on a phone.
// A file that cannot be read as the expected object is kept beside as "<name>.broken",
// with an error line in the log, and the stand-in starts afresh; nothing is overwritten
// that could still be looked at.

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class StateFile {
  public:
    /// The file's path in the data folder; "" without a data folder.
    static std::string PathOf(const std::string& fileName);
    /// Reads the JSON object in `fileName`. False, with `out` an empty object, when there is
    /// no data folder, no file, or the file is broken (then moved aside and logged).
    static bool Load(const std::string& fileName, nlohmann::ordered_json& out);
    /// Moves `fileName` aside as "<name>.broken" (replacing an older one) with one error line
    /// naming it and `why`: for a file that reads as an object but whose fields are damaged,
    /// before the stand-in writes a fresh one. False when there is nothing to move.
    static bool KeepAside(const std::string& fileName, const std::string& why);
    /// Replaces the file atomically; false (logged) when it cannot be written or there is no
    /// data folder.
    static bool Save(const std::string& fileName, const nlohmann::ordered_json& value);
};

}  // namespace engine
