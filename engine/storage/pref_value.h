#pragma once
// The typed values the key-value store holds, and how they read as text.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

/// The three value types of the store. The numbers are the variant's indices.
enum class PrefType { Int = 0, Float = 1, String = 2 };

/// One stored value: a 32-bit integer, a 32-bit float or a string (any bytes).
using PrefValue = std::variant<int, float, std::string>;

/// "int", "float" or "string".
const char* PrefTypeName(PrefType type);
/// The inverse of PrefTypeName; false for any other word.
bool ParsePrefType(std::string_view name, PrefType& out);

inline PrefType TypeOf(const PrefValue& value) { return static_cast<PrefType>(value.index()); }

/// The value as plain text: "250", "0.74" (shortest text that reads back as the same
/// float), or the string itself.
std::string PrefValueText(const PrefValue& value);

/// One key of the store with its value (enumeration for reports and the command line).
struct PrefEntry {
    std::string key;
    PrefValue value;
    PrefType type() const { return TypeOf(value); }
    bool operator==(const PrefEntry&) const = default;
};

/// Hashing that lets maps keyed by std::string be searched with a string_view.
struct PrefKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class V>
using PrefKeyMap = std::unordered_map<std::string, V, PrefKeyHash, std::equal_to<>>;

}  // namespace engine
