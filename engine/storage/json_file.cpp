#include "engine/storage/json_file.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/whole_file.h"

namespace engine {

bool JsonFile::Parse(std::string_view text, nlohmann::ordered_json& out, std::string* error) {
    try {
        out = nlohmann::ordered_json::parse(text);
        return true;
    } catch (const nlohmann::ordered_json::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

bool JsonFile::Read(const std::string& path, nlohmann::ordered_json& out, std::string* error) {
    std::string text, why;
    if (!WholeFile::Read(path, text, &why)) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) Log::Warning(Str("JSON file not read: ", why));
        if (error) *error = why;
        return false;
    }
    if (!Parse(text, out, &why)) {
        Log::Warning(Str("JSON file ", path, " is malformed: ", why));
        if (error) *error = why;
        return false;
    }
    return true;
}

std::string JsonFile::Dump(const nlohmann::ordered_json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool JsonFile::Write(const std::string& path, const nlohmann::ordered_json& value, int indent,
                     std::string* error) {
    return WholeFile::Write(path, Dump(value, indent) + "\n", error);
}

}  // namespace engine
