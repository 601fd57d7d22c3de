#include "engine/storage/json_file.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/whole_file.h"

namespace engine {

namespace {

/// Position of the first bracket that opens deeper than `limit`, or npos. Brackets inside
/// strings do not count. Walks the text once, so a hostile file costs no more than reading.
size_t TooDeepAt(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

bool JsonFile::Parse(std::string_view text, nlohmann::ordered_json& out, std::string* error) {
    // The parser itself keeps its own stack, but what is done with a parsed value (dump,
    // compare, walk) recurses; nothing we read is anywhere near this deep.
    if (size_t at = TooDeepAt(text, kMaxDepth); at != std::string_view::npos) {
        if (error)
            *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels at byte " +
                     std::to_string(at);
        return false;
    }
    try {
        out = nlohmann::ordered_json::parse(text);
        return true;
    } catch (const nlohmann::ordered_json::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

bool JsonFile::Parse(std::string_view text, nlohmann::json& out, std::string* error) {
    nlohmann::ordered_json j;
    if (!Parse(text, j, error)) return false;
    out = nlohmann::json(std::move(j));
    return true;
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
