#include "game/rivals/rv_car_data.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/storage/json_reader.h"
#include "engine/storage/json_writer.h"
#include "game/rivals/rv_json.h"

namespace game {

using rv_json::SameRotations;

size_t RV_CarData::SampleCount() const {
    size_t n = carBodyPosition.size();
    for (size_t s :
         {carBodyRotation.size(), frontWheelPosition.size(), frontWheelRotation.size(),
          rearWheelPosition.size(), rearWheelRotation.size(), hip.size(), head.size(),
          shoulder.size(), elbow.size(), wrist.size(), thigh.size(), knee.size(), foot.size()})
        n = std::min(n, s);
    return n;
}

float RV_CarData::StartTime() const {
    const size_t n = SampleCount();
    if (n == 0) return 0;
    const float last = static_cast<float>(n - 1) * frameInterval;
    if (startTime >= 0) return std::min(startTime, last);
    // Older records: the car stood at the lights (it may have dropped onto the road, which
    // moves it up and down only) until the player drove off.
    constexpr float kMoved = 0.25f;  // m along the road
    const float x0 = carBodyPosition.front().x;
    size_t i = 0;
    while (i + 1 < n && std::fabs(carBodyPosition[i + 1].x - x0) < kMoved) ++i;
    return static_cast<float>(i) * frameInterval;
}

RV_CarData::SamplePoint RV_CarData::PointAt(double seconds) const {
    const size_t n = SampleCount();
    if (n < 2) return {};
    const size_t lastSegment = n - 2;
    if (std::isnan(seconds) || seconds < 0) return {0, 0};
    if (!(frameInterval > 0)) return {lastSegment, 1};  // every sample at the first's time
    double at = seconds / static_cast<double>(frameInterval);
    // A moment within rounding of a sample's (0.3 s is not a whole number of 0.1f) is on it.
    if (const double whole = std::round(at); std::fabs(at - whole) < 1e-6) at = whole;
    // Compared as doubles before the cast: a time far past the end must not overflow it.
    if (!(at < static_cast<double>(n - 1))) return {lastSegment, 1};
    const size_t i = static_cast<size_t>(at);
    return {i, static_cast<float>(std::clamp(at - static_cast<double>(i), 0.0, 1.0))};
}

namespace {

using engine::JsonReader;
using engine::JsonWriter;
using engine::Quat;
using engine::Vec2;

void Write(JsonWriter& w, Vec2 v) {
    w.BeginObject();
    w.Key("x");
    w.Number(v.x);
    w.Key("y");
    w.Number(v.y);
    w.EndObject();
}

void Write(JsonWriter& w, Quat q) {
    w.BeginObject();
    w.Key("x");
    w.Number(q.x);
    w.Key("y");
    w.Number(q.y);
    w.Key("z");
    w.Number(q.z);
    w.Key("w");
    w.Number(q.w);
    w.EndObject();
}

template <class T>
void Write(JsonWriter& w, const char* key, const std::vector<T>& list) {
    w.Key(key);
    w.BeginArray();
    for (const T& v : list) Write(w, v);
    w.EndArray();
}

/// A finite JSON number as a float (as nlohmann's get<double> then a cast would give).
bool ReadFloat(JsonReader& r, float& out) {
    double d = 0;
    if (!r.ReadNumber(d)) return false;
    out = static_cast<float>(d);
    return std::isfinite(out) || r.Fail("a number out of the float range");
}

/// An object with numeric "x", "y" (and "z", "w" for a quaternion) in any order; other keys
/// are skipped. False when one is missing or not a number.
template <int N>
bool ReadComponents(JsonReader& r, float (&c)[N]) {
    static const char* kNames[4] = {"x", "y", "z", "w"};
    if (r.Peek() != JsonReader::Kind::Object) return false;
    r.BeginObject();
    bool seen[N] = {};
    std::string key;
    while (r.NextKey(key)) {
        int i = 0;
        while (i < N && !(key.size() == 1 && key[0] == kNames[i][0])) ++i;
        if (i == N) {
            if (!r.Skip()) return false;
            continue;
        }
        if (r.Peek() != JsonReader::Kind::Number || !ReadFloat(r, c[i])) return false;
        seen[i] = true;
    }
    if (!r.ok()) return false;
    for (bool s : seen)
        if (!s) return false;
    return true;
}

bool ReadValue(JsonReader& r, Vec2& out) {
    float c[2];
    if (!ReadComponents(r, c)) return false;
    out = {c[0], c[1]};
    return true;
}

bool ReadValue(JsonReader& r, Quat& out) {
    float c[4];
    if (!ReadComponents(r, c)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

/// A JSON number that is a whole number of a sane size (ids and levels).
bool ReadInt(JsonReader& r, int& out) {
    double d = 0;
    if (r.Peek() != JsonReader::Kind::Number || !r.ReadNumber(d)) return false;
    if (!(std::fabs(d) < 1e9) || d != std::floor(d)) return false;
    out = static_cast<int>(d);
    return true;
}

bool FieldFails(JsonReader& r, const std::string& key, const char* what) {
    // A syntax error found on the way says more than the field's shape.
    if (!r.ok()) return false;
    return r.Fail("field \"" + key + "\" " + what);
}

template <class T>
bool ReadList(JsonReader& r, const std::string& key, std::vector<T>& out) {
    if (r.Peek() != JsonReader::Kind::Array) return FieldFails(r, key, "is not a list");
    r.BeginArray();
    std::vector<T> list;
    while (r.NextElement()) {
        T value{};
        if (!ReadValue(r, value)) return FieldFails(r, key, "holds an entry of the wrong kind");
        list.push_back(value);
    }
    if (!r.ok()) return false;
    out = std::move(list);
    return true;
}

}  // namespace

std::string RV_CarData::ToJson() const {
    std::string text;
    // About 40 bytes a vector and 60 a quaternion: one allocation for a long run.
    text.reserve(256 + SampleCount() * (3 * 40 + 11 * 60));
    JsonWriter w(text);
    w.BeginObject();
    w.Key("frameInterval");
    w.Number(frameInterval);
    w.Key("carBodyMaterial");
    w.String(carBodyMaterial);
    w.Key("frontWheelSprite");
    w.String(frontWheelSprite);
    w.Key("rearWheelSprite");
    w.String(rearWheelSprite);
    w.Key("carRootPosition");
    Write(w, carRootPosition);
    Write(w, "carBodyPosition", carBodyPosition);
    Write(w, "carBodyRotation", carBodyRotation);
    Write(w, "frontWheelPosition", frontWheelPosition);
    Write(w, "frontWheelRotation", frontWheelRotation);
    Write(w, "rearWheelPosition", rearWheelPosition);
    Write(w, "rearWheelRotation", rearWheelRotation);
    Write(w, "hip", hip);
    Write(w, "head", head);
    Write(w, "shoulder", shoulder);
    Write(w, "elbow", elbow);
    Write(w, "wrist", wrist);
    Write(w, "thigh", thigh);
    Write(w, "knee", knee);
    Write(w, "foot", foot);
    w.Key("level");
    w.Integer(level);
    w.Key("selectedCharacterIndex");
    w.Integer(selectedCharacterIndex);
    w.Key("selectedCarIndex");
    w.Integer(selectedCarIndex);
    w.Key("startTime");
    w.Number(startTime);
    w.EndObject();
    return text;
}

bool RV_CarData::FromJson(const std::string& text, RV_CarData& out, std::string* error) {
    JsonReader r(text);
    RV_CarData rec;
    auto fail = [&]() {
        if (error) *error = r.error();
        return false;
    };
    if (r.Peek() != JsonReader::Kind::Object) {
        if (r.Peek() == JsonReader::Kind::End || r.Peek() == JsonReader::Kind::Invalid || !r.ok()) {
            // Not JSON at all: say where, as a parser would.
            r.Skip();
            if (!r.ok()) return fail();
        }
        r.Fail("the record is not a JSON object");
        return fail();
    }
    r.BeginObject();
    std::vector<Vec2>* vectors[] = {&rec.carBodyPosition, &rec.frontWheelPosition,
                                    &rec.rearWheelPosition};
    static const char* kVectorKeys[] = {"carBodyPosition", "frontWheelPosition",
                                        "rearWheelPosition"};
    std::vector<Quat>* rotations[] = {&rec.carBodyRotation,
                                      &rec.frontWheelRotation,
                                      &rec.rearWheelRotation,
                                      &rec.hip,
                                      &rec.head,
                                      &rec.shoulder,
                                      &rec.elbow,
                                      &rec.wrist,
                                      &rec.thigh,
                                      &rec.knee,
                                      &rec.foot};
    static const char* kRotationKeys[] = {"carBodyRotation",
                                          "frontWheelRotation",
                                          "rearWheelRotation",
                                          "hip",
                                          "head",
                                          "shoulder",
                                          "elbow",
                                          "wrist",
                                          "thigh",
                                          "knee",
                                          "foot"};
    std::string key;
    while (r.NextKey(key)) {
        bool done = false;
        for (size_t i = 0; i < std::size(kVectorKeys) && !done; ++i)
            if (key == kVectorKeys[i]) {
                if (!ReadList(r, key, *vectors[i])) return fail();
                done = true;
            }
        for (size_t i = 0; i < std::size(kRotationKeys) && !done; ++i)
            if (key == kRotationKeys[i]) {
                if (!ReadList(r, key, *rotations[i])) return fail();
                done = true;
            }
        if (done) continue;
        if (key == "frameInterval") {
            if (r.Peek() != JsonReader::Kind::Number || !ReadFloat(r, rec.frameInterval)) {
                FieldFails(r, key, "is not a number");
                return fail();
            }
        } else if (key == "carBodyMaterial") {
            const JsonReader::Kind k = r.Peek();
            if (k == JsonReader::Kind::Null) {
                r.ReadNull();
            } else if (k != JsonReader::Kind::String || !r.ReadString(rec.carBodyMaterial)) {
                FieldFails(r, key, "is not a text");
                return fail();
            }
        } else if (key == "frontWheelSprite" || key == "rearWheelSprite") {
            // A wheel sprite by name; any other form (an object reference of another engine)
            // is a sprite that cannot be resolved, so the ghost keeps its own wheels.
            std::string& name = key[0] == 'f' ? rec.frontWheelSprite : rec.rearWheelSprite;
            name.clear();
            if (r.Peek() == JsonReader::Kind::String) {
                if (!r.ReadString(name)) return fail();
            } else if (!r.Skip()) {
                return fail();
            }
        } else if (key == "level" || key == "selectedCharacterIndex" || key == "selectedCarIndex") {
            int& field = key == "level"                    ? rec.level
                         : key == "selectedCharacterIndex" ? rec.selectedCharacterIndex
                                                           : rec.selectedCarIndex;
            if (!ReadInt(r, field)) {
                FieldFails(r, key, "is not a whole number");
                return fail();
            }
        } else if (key == "startTime") {
            if (r.Peek() != JsonReader::Kind::Number || !ReadFloat(r, rec.startTime)) {
                FieldFails(r, key, "is not a number");
                return fail();
            }
        } else if (key == "carRootPosition") {
            if (!ReadValue(r, rec.carRootPosition)) {
                FieldFails(r, key, "is not an {x, y} vector");
                return fail();
            }
        } else if (!r.Skip()) {
            return fail();
        }
    }
    if (!r.ok()) return fail();
    if (!r.AtEnd()) {
        r.Fail("not JSON: text after the record");
        return fail();
    }
    // A zero or negative interval would make the playback divide by zero.
    if (!(rec.frameInterval > 0)) {
        r.Fail("field \"frameInterval\" is not above 0");
        return fail();
    }
    out = std::move(rec);
    return true;
}

bool RV_CarData::operator==(const RV_CarData& o) const {
    return frameInterval == o.frameInterval && carBodyMaterial == o.carBodyMaterial &&
           frontWheelSprite == o.frontWheelSprite && rearWheelSprite == o.rearWheelSprite &&
           carRootPosition == o.carRootPosition && carBodyPosition == o.carBodyPosition &&
           SameRotations(carBodyRotation, o.carBodyRotation) &&
           frontWheelPosition == o.frontWheelPosition &&
           SameRotations(frontWheelRotation, o.frontWheelRotation) &&
           rearWheelPosition == o.rearWheelPosition &&
           SameRotations(rearWheelRotation, o.rearWheelRotation) && SameRotations(hip, o.hip) &&
           SameRotations(head, o.head) && SameRotations(shoulder, o.shoulder) &&
           SameRotations(elbow, o.elbow) && SameRotations(wrist, o.wrist) &&
           SameRotations(thigh, o.thigh) && SameRotations(knee, o.knee) &&
           SameRotations(foot, o.foot) && level == o.level &&
           selectedCharacterIndex == o.selectedCharacterIndex &&
           selectedCarIndex == o.selectedCarIndex && startTime == o.startTime;
}

}  // namespace game
