/*
 * Maps state names to files in the data folder, reads and writes them through JsonFile, and
 * renames a damaged file away so that the next save does not overwrite it.
 */
#include "engine/platform/state_file.h"

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/storage/json_file.h"

namespace engine {

std::string StateFile::PathOf(const std::string& fileName) {
    const std::string& data = Application::persistentDataPath;
    return data.empty() ? "" : data + "/" + fileName;
}

bool StateFile::Load(const std::string& fileName, nlohmann::ordered_json& out) {
    out = nlohmann::ordered_json::object();
    const std::string path = PathOf(fileName);
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return false;
    // Parsed into a local first, so a failed or non-object read leaves `out` the empty object set
    // above.
    nlohmann::ordered_json j;
    std::string error;
    if (JsonFile::Read(path, j, &error) && j.is_object()) {
        out = std::move(j);
        return true;
    }
    // No message from the reader means the file parsed but holds something else, such as an array.
    if (error.empty()) error = "not a JSON object";
    Log::Error(path + " is not readable (" + error + "); kept as " + path +
               ".broken, starting afresh");
    std::filesystem::rename(path, path + ".broken", ec);
    return false;
}

bool StateFile::KeepAside(const std::string& fileName, const std::string& why) {
    const std::string path = PathOf(fileName);
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return false;
    // Renamed before logging, since the message reports whether the move worked. The error_code
    // overload reports a failure there instead of throwing.
    std::filesystem::rename(path, path + ".broken", ec);
    Log::Error(path + " is damaged (" + why + "); kept as " + path + ".broken" +
               (ec ? " failed: " + ec.message() : std::string()) + ", starting afresh");
    return !ec;
}

bool StateFile::Save(const std::string& fileName, const nlohmann::ordered_json& value) {
    const std::string path = PathOf(fileName);
    if (path.empty()) return false;
    std::string error;
    if (JsonFile::Write(path, value, 2, &error)) return true;
    Log::Warning(path + " not saved: " + error);
    return false;
}

}  // namespace engine
