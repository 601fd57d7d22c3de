#pragma once
// Reading fields of JSON that came from outside (asset files, state files, records) without
// ever throwing: a missing field or one of the wrong type gives the caller's default.
// nlohmann's own `value()` and `get<T>()` throw on a wrong type, and a const `operator[]`
// on a missing key is undefined behaviour; loaders use these instead.
//
//   const std::string file = JsonString(entry, "file");
//   const int page = JsonInt(entry, "page", 0, 0, 63);        // out of range: the default
//   const double x = JsonAsNumber(array[0], 0.0);               // the same for a value
//   if (const auto* rect = JsonArray(entry, "rect", 4)) ...   // exactly four elements

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// The field `key` of `object`; nullptr when `object` is not an object or has no such key.
template <class J>
const J* JsonField(const J& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

/// A string field, or `def`.
template <class J>
std::string JsonString(const J& object, const char* key, std::string def = {}) {
    const J* f = JsonField(object, key);
    return f && f->is_string() ? f->template get<std::string>() : def;
}

/// A finite number (integer or not), or `def`.
template <class J>
double JsonAsNumber(const J& value, double def) {
    if (!value.is_number()) return def;
    const double d = value.template get<double>();
    return std::isfinite(d) ? d : def;
}
template <class J>
double JsonNumber(const J& object, const char* key, double def) {
    const J* f = JsonField(object, key);
    return f ? JsonAsNumber(*f, def) : def;
}

/// An integer-valued number within [lo, hi], or `def` (a fraction, or a value out of the
/// range, is not silently cut to fit).
template <class J>
long long JsonAsInt(const J& value, long long def, long long lo = std::numeric_limits<int>::min(),
                    long long hi = std::numeric_limits<int>::max()) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto u = value.template get<unsigned long long>();
            return u <= static_cast<unsigned long long>(hi) && static_cast<long long>(u) >= lo
                       ? static_cast<long long>(u)
                       : def;
        }
        const auto v = value.template get<long long>();
        return v >= lo && v <= hi ? v : def;
    }
    if (value.is_number_float()) {
        const double d = value.template get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(lo) ||
            d > static_cast<double>(hi))
            return def;
        return static_cast<long long>(d);
    }
    return def;
}
template <class J>
long long JsonInt(const J& object, const char* key, long long def,
                  long long lo = std::numeric_limits<int>::min(),
                  long long hi = std::numeric_limits<int>::max()) {
    const J* f = JsonField(object, key);
    return f ? JsonAsInt(*f, def, lo, hi) : def;
}

/// A boolean field, or `def`.
template <class J>
bool JsonBool(const J& object, const char* key, bool def) {
    const J* f = JsonField(object, key);
    return f && f->is_boolean() ? f->template get<bool>() : def;
}

/// An array field (with exactly `size` elements when `size` >= 0); nullptr otherwise.
template <class J>
const J* JsonArray(const J& object, const char* key, long long size = -1) {
    const J* f = JsonField(object, key);
    if (!f || !f->is_array()) return nullptr;
    if (size >= 0 && f->size() != static_cast<size_t>(size)) return nullptr;
    return f;
}

/// An object field; nullptr otherwise.
template <class J>
const J* JsonObject(const J& object, const char* key) {
    const J* f = JsonField(object, key);
    return f && f->is_object() ? f : nullptr;
}

/// True when `array` holds `size` finite numbers.
template <class J>
bool JsonNumbers(const J& array, size_t size) {
    if (!array.is_array() || array.size() != size) return false;
    for (const J& v : array)
        if (!v.is_number() || !std::isfinite(v.template get<double>())) return false;
    return true;
}

}  // namespace engine
