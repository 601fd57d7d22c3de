/*
 * Keeps bools and arrays in Prefs, which is used here only for ints and strings: a bool becomes
 * the int 1 or 0, an array becomes JSON text under one key. Both array getters go through
 * ReadArray, which picks the Element overload by T to check and convert each entry. Reading is all
 * or nothing, so one bad entry makes the whole array come back empty.
 */
#include "engine/storage/array_prefs.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/storage/json_file.h"
#include "engine/storage/prefs.h"

namespace engine {
namespace {

bool Element(const nlohmann::ordered_json& j, int& out) {
    // Strict: 2.5 or 3000000000 would otherwise be cut silently to some other int.
    if (!j.is_number_integer()) return false;
    auto v = j.get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool Element(const nlohmann::ordered_json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

/// The JSON array stored under `key`; empty when absent, not a string or not an array of T.
template <class T>
std::vector<T> ReadArray(std::string_view key, const char* what) {
    // A key of another type gives an empty array with no warning; only text that fails to read as
    // T's is logged.
    if (Prefs::GetType(key) != PrefType::String) return {};
    nlohmann::ordered_json j;
    std::string error = "not an array";
    if (JsonFile::Parse(Prefs::GetString(key), j, &error) && j.is_array()) {
        std::vector<T> out(j.size());
        size_t i = 0;
        while (i < j.size() && Element(j[i], out[i])) ++i;
        // The loop stops at the first entry refused: [1, 2.5, 3] read as ints ends with i = 1 and
        // logs entry 1. A stored [] passes here at once, without a warning.
        if (i == j.size()) return out;
        error = Str("entry ", i, " is ", JsonFile::Dump(j[i], -1));
    }
    Log::Warning(Str("Prefs: \"", key, "\" is not ", what, " (", error, "); reading it as empty"));
    return {};
}

}  // namespace

void ArrayPrefs::SetBool(std::string_view key, bool value) { Prefs::SetInt(key, value ? 1 : 0); }

bool ArrayPrefs::GetBool(std::string_view key, bool defaultValue) {
    if (Prefs::GetType(key) != PrefType::Int) return defaultValue;
    // An int other than 1 reads as false, not as defaultValue.
    return Prefs::GetInt(key) == 1;
}

void ArrayPrefs::SetIntArray(std::string_view key, const std::vector<int>& values) {
    Prefs::SetString(key, JsonFile::Dump(nlohmann::ordered_json(values), -1));
}

std::vector<int> ArrayPrefs::GetIntArray(std::string_view key) {
    return ReadArray<int>(key, "an int array");
}

void ArrayPrefs::SetStringArray(std::string_view key, const std::vector<std::string>& values) {
    Prefs::SetString(key, JsonFile::Dump(nlohmann::ordered_json(values), -1));
}

std::vector<std::string> ArrayPrefs::GetStringArray(std::string_view key) {
    return ReadArray<std::string>(key, "a string array");
}

}  // namespace engine
