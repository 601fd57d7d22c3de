/*
 * Maps value types to words and back, and renders a stored value as text by switching on the type
 * its variant currently holds.
 */
#include "engine/storage/pref_value.h"

#include <charconv>

namespace engine {

const char* PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "?";
}

bool ParsePrefType(std::string_view name, PrefType& out) {
    // Comparing against PrefTypeName keeps both directions in step; the match is case-sensitive,
    // so "Int" fails and leaves `out` untouched.
    for (PrefType t : {PrefType::Int, PrefType::Float, PrefType::String}) {
        if (name == PrefTypeName(t)) {
            out = t;
            return true;
        }
    }
    return false;
}

std::string PrefValueText(const PrefValue& value) {
    switch (TypeOf(value)) {
        case PrefType::Int:
            return std::to_string(std::get<int>(value));
        case PrefType::Float: {
            char buf[32];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::get<float>(value));
            // to_chars writes no terminating NUL, so the string is built from the range up to
            // `end`.
            return ec == std::errc() ? std::string(buf, end) : std::string("nan");
        }
        case PrefType::String:
            return std::get<std::string>(value);
    }
    return {};
}

}  // namespace engine
