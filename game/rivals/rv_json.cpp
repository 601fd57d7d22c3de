/*
 * Converts the records' values to and from JSON. The Of overloads build the JSON; the Read
 * overloads look the key up, leave the caller's value alone when it is absent, and check a value's
 * type before extracting it, since the library's get throws on a mismatch. Lists share ReadList,
 * which takes the check for a single element as a function, and refusals go through Fail, which
 * names the field and returns false for the caller to pass on.
 */
#include "game/rivals/rv_json.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::rv_json {

using engine::Quat;
using engine::Vec2;

namespace {

bool Fail(std::string& error, const char* key, const char* what) {
    error = std::string("field \"") + key + "\" " + what;
    return false;
}

/// A JSON number that is a finite float (1e48 is a finite double but no float).
bool Number(const Json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // A number past the float range would come back as infinity (and the cast is undefined),
    // which the record can neither use nor write out again (JSON has no infinity).
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return std::isfinite(out);
}

// Other members are ignored. `out.x` is already set when y is refused, whereas QuatOf gathers its
// four numbers before touching `out`.
bool VecOf(const Json& v, Vec2& out) {
    if (!v.is_object()) return false;
    auto x = v.find("x"), y = v.find("y");
    return x != v.end() && y != v.end() && Number(*x, out.x) && Number(*y, out.y);
}

bool QuatOf(const Json& v, Quat& out) {
    if (!v.is_object()) return false;
    float c[4];
    const char* names[4] = {"x", "y", "z", "w"};
    for (int i = 0; i < 4; ++i) {
        auto it = v.find(names[i]);
        if (it == v.end() || !Number(*it, c[i])) return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

template <class T, class F>
bool ReadList(const Json& record, const char* key, std::vector<T>& out, std::string& error,
              F&& element) {
    auto it = record.find(key);
    if (it == record.end()) return true;
    if (!it->is_array()) return Fail(error, key, "is not a list");
    // Filled on the side, so a refused entry leaves `out` whole; an empty array is accepted and
    // does replace it with an empty list.
    std::vector<T> list;
    list.reserve(it->size());
    for (const Json& v : *it) {
        T value{};
        if (!element(v, value)) return Fail(error, key, "holds an entry of the wrong kind");
        list.push_back(value);
    }
    out = std::move(list);
    return true;
}

}  // namespace

// The four-iterator form also compares the lengths. A quaternion and its negative turn alike but
// count as different here.
bool SameRotations(const std::vector<Quat>& a, const std::vector<Quat>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](Quat p, Quat q) {
        return p.x == q.x && p.y == q.y && p.z == q.z && p.w == q.w;
    });
}

Json Of(Vec2 v) { return Json{{"x", v.x}, {"y", v.y}}; }
Json Of(Quat q) { return Json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }

// Starting from array() makes an empty list come out as [] rather than null, which ReadList would
// refuse.
Json Of(const std::vector<Vec2>& list) {
    Json a = Json::array();
    for (Vec2 v : list) a.push_back(Of(v));
    return a;
}
Json Of(const std::vector<Quat>& list) {
    Json a = Json::array();
    for (Quat q : list) a.push_back(Of(q));
    return a;
}
Json Of(const std::vector<float>& list) {
    Json a = Json::array();
    for (float f : list) a.push_back(f);
    return a;
}
Json Of(const std::vector<std::string>& list) {
    Json a = Json::array();
    for (const auto& s : list) a.push_back(s);
    return a;
}

bool Read(const Json& record, const char* key, int& out, std::string& error) {
    auto it = record.find(key);
    if (it == record.end()) return true;
    float f = 0;
    // The range is tested before the int is extracted, so 3000000000 is refused. An integer is
    // then read again from the JSON, because float holds whole numbers exactly only up to 2^24:
    // 16777217 would come back as 16777216. A number written as 3.0 takes the cast.
    if (!Number(*it, f) || std::fabs(f) > static_cast<float>(std::numeric_limits<int>::max() / 2))
        return Fail(error, key, "is not a whole number");
    out = it->is_number_integer() ? it->get<int>() : static_cast<int>(f);
    return true;
}

bool Read(const Json& record, const char* key, float& out, std::string& error) {
    auto it = record.find(key);
    if (it == record.end()) return true;
    return Number(*it, out) ? true : Fail(error, key, "is not a number");
}

bool Read(const Json& record, const char* key, std::string& out, std::string& error) {
    auto it = record.find(key);
    // An explicit null counts as a missing text and keeps `out`.
    if (it == record.end() || it->is_null()) return true;
    if (!it->is_string()) return Fail(error, key, "is not a text");
    out = it->get<std::string>();
    return true;
}

bool Read(const Json& record, const char* key, Vec2& out, std::string& error) {
    auto it = record.find(key);
    if (it == record.end()) return true;
    return VecOf(*it, out) ? true : Fail(error, key, "is not an {x, y} vector");
}

bool Read(const Json& record, const char* key, std::vector<Vec2>& out, std::string& error) {
    return ReadList(record, key, out, error, VecOf);
}
bool Read(const Json& record, const char* key, std::vector<Quat>& out, std::string& error) {
    return ReadList(record, key, out, error, QuatOf);
}
bool Read(const Json& record, const char* key, std::vector<float>& out, std::string& error) {
    return ReadList(record, key, out, error, Number);
}
bool Read(const Json& record, const char* key, std::vector<std::string>& out, std::string& error) {
    return ReadList(record, key, out, error, [](const Json& v, std::string& s) {
        // Within a list a null entry is refused, unlike in the single text above.
        if (!v.is_string()) return false;
        s = v.get<std::string>();
        return true;
    });
}

}  // namespace game::rv_json
