#include "game/rivals/rv_car_data.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <type_traits>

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
using engine::Quat;
using engine::Vec2;

/// A piece of the record's text written straight into a buffer sized for the longest text
/// it can be: each step is a copy of a fixed text or one std::to_chars, with no check, stream
/// or allocation per number (a 10-minute run holds 300 000 numbers). The text is the one
/// engine::JsonWriter makes of the same values, byte for byte: compact, floats in the
/// shortest form that reads back to the same float, null for what JSON cannot hold.
class RecordText {
  public:
    explicit RecordText(size_t capacity) : buffer_(new char[capacity]), p_(buffer_.get()) {}

    template <size_t N>
    void Put(const char (&piece)[N]) {
        std::memcpy(p_, piece, N - 1);
        p_ += N - 1;
    }
    void Put(std::string_view piece) {
        std::memcpy(p_, piece.data(), piece.size());
        p_ += piece.size();
    }
    void Number(float v) {
        if (!std::isfinite(v)) {
            Put("null");  // JSON has no NaN or infinity
            return;
        }
        p_ = std::to_chars(p_, p_ + kMaxNumber, v).ptr;
    }
    void Integer(int v) { p_ = std::to_chars(p_, p_ + kMaxNumber, v).ptr; }
    void Value(Vec2 v) {
        Put("{\"x\":");
        Number(v.x);
        Put(",\"y\":");
        Number(v.y);
        Put("}");
    }
    void Value(Quat q) {
        Put("{\"x\":");
        Number(q.x);
        Put(",\"y\":");
        Number(q.y);
        Put(",\"z\":");
        Number(q.z);
        Put(",\"w\":");
        Number(q.w);
        Put("}");
    }
    /// Entries [begin, end) of `list` under `key`: `,"key":[` before entry 0, a comma
    /// between entries (and before `begin` when it is not 0), `]` after the last one. The
    /// pieces of a list in order make `,"key":[...]`.
    template <class T>
    void Entries(std::string_view key, const std::vector<T>& list, size_t begin, size_t end) {
        if (begin == 0) {
            Put(",\"");
            Put(key);
            Put("\":[");
        }
        for (size_t i = begin; i < end; ++i) {
            if (i > 0) Put(",");
            Value(list[i]);
        }
        if (end == list.size()) Put("]");
    }

    std::string_view text() const {
        return {buffer_.get(), static_cast<size_t>(p_ - buffer_.get())};
    }

    /// The longest a float or an int can be as text ("-1.1754944e-38", "-2147483648"), or null.
    static constexpr size_t kMaxNumber = 16;
    /// The longest text of one list entry: the fixed pieces, the numbers and a comma.
    static constexpr size_t kMaxVector = 12 + 2 * kMaxNumber;
    static constexpr size_t kMaxRotation = 22 + 4 * kMaxNumber;
    static constexpr size_t MaxEntry(const Vec2*) { return kMaxVector; }
    static constexpr size_t MaxEntry(const Quat*) { return kMaxRotation; }

  private:
    std::unique_ptr<char[]> buffer_;  // not cleared: every byte of text() is written first
    char* p_;
};

/// A text as a JSON string, quoted and escaped.
std::string Quoted(std::string_view s) {
    std::string out;
    engine::JsonWriter(out).String(s);
    return out;
}

/// make(0) .. make(count - 1) on `helpers` threads of their own (here when there are none),
/// and take(0) .. take(count - 1) in that order on this thread, each as soon as its make is
/// done.
template <class Make, class Take>
void MakeInOrder(size_t count, unsigned helpers, const Make& make, const Take& take) {
    enum : int { kFree, kClaimed, kMade };
    std::unique_ptr<std::atomic<int>[]> state(new std::atomic<int>[count]);
    for (size_t i = 0; i < count; ++i) state[i] = kFree;
    auto claim = [&](size_t i) {
        int expected = kFree;
        if (!state[i].compare_exchange_strong(expected, kClaimed)) return false;
        make(i);
        state[i] = kMade;
        state[i].notify_all();
        return true;
    };
    std::atomic<size_t> next = 0;
    auto help = [&] {
        for (size_t i; (i = next.fetch_add(1)) < count;) claim(i);
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers; ++t) {
        try {
            threads.emplace_back(help);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: fewer helpers
        }
    }
    // With helpers this thread only takes (its take, a file write, overlaps their making).
    for (size_t i = 0; i < count; ++i) {
        if (threads.empty()) claim(i);
        for (int s; (s = state[i].load()) != kMade;) state[i].wait(s);
        take(i);
    }
    for (std::thread& t : threads) t.join();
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

// A list as this file writes it (compact, keys in order), in one pass: rows of x, y (z, w).
bool ReadCompactList(JsonReader& r, std::vector<Vec2>& out) {
    static constexpr std::string_view kKeys[] = {"x", "y"};
    std::vector<float> f;
    if (!r.ReadCompactRows(kKeys, f)) return false;
    out.resize(f.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = {f[2 * i], f[2 * i + 1]};
    return true;
}

bool ReadCompactList(JsonReader& r, std::vector<Quat>& out) {
    static constexpr std::string_view kKeys[] = {"x", "y", "z", "w"};
    std::vector<float> f;
    if (!r.ReadCompactRows(kKeys, f)) return false;
    out.resize(f.size() / 4);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = {f[4 * i], f[4 * i + 1], f[4 * i + 2], f[4 * i + 3]};
    return true;
}

template <class T>
bool ReadList(JsonReader& r, const std::string& key, std::vector<T>& out) {
    if (r.Peek() != JsonReader::Kind::Array) return FieldFails(r, key, "is not a list");
    // A 10-minute record holds 300 000 numbers: its own form goes the quick way, any other
    // JSON of the same values (spaces, another key order, extra keys) entry by entry.
    if (ReadCompactList(r, out)) return true;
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
    ToJson([&](std::string_view piece) { text += piece; });
    return text;
}

void RV_CarData::ToJson(const std::function<void(std::string_view)>& out) const {
    // The fields before the lists.
    const std::string material = Quoted(carBodyMaterial), front = Quoted(frontWheelSprite),
                      rear = Quoted(rearWheelSprite);
    RecordText first(512 + material.size() + front.size() + rear.size());
    first.Put("{\"frameInterval\":");
    first.Number(frameInterval);
    first.Put(",\"carBodyMaterial\":");
    first.Put(material);
    first.Put(",\"frontWheelSprite\":");
    first.Put(front);
    first.Put(",\"rearWheelSprite\":");
    first.Put(rear);
    first.Put(",\"carRootPosition\":");
    first.Value(carRootPosition);

    // The lists, in pieces of up to kChunk entries. A long run's pieces are written on a
    // few threads at once: the shortest float texts are most of a save's time (9 ms of a
    // 10-minute run on one thread).
    struct Piece {
        std::string_view key;
        const std::vector<Vec2>* vectors;
        const std::vector<Quat>* rotations;
        size_t begin, end;
        std::optional<RecordText> text;
    };
    std::vector<Piece> pieces;
    constexpr size_t kChunk = 1000;
    auto add = [&](std::string_view key, const auto& list) {
        for (size_t begin = 0; begin == 0 || begin < list.size(); begin += kChunk) {
            Piece& p = pieces.emplace_back(
                Piece{key, nullptr, nullptr, begin, std::min(list.size(), begin + kChunk), {}});
            if constexpr (std::is_same_v<std::decay_t<decltype(list)>, std::vector<Vec2>>)
                p.vectors = &list;
            else
                p.rotations = &list;
        }
    };
    add("carBodyPosition", carBodyPosition);
    add("carBodyRotation", carBodyRotation);
    add("frontWheelPosition", frontWheelPosition);
    add("frontWheelRotation", frontWheelRotation);
    add("rearWheelPosition", rearWheelPosition);
    add("rearWheelRotation", rearWheelRotation);
    add("hip", hip);
    add("head", head);
    add("shoulder", shoulder);
    add("elbow", elbow);
    add("wrist", wrist);
    add("thigh", thigh);
    add("knee", knee);
    add("foot", foot);
    auto make = [&](size_t i) {
        Piece& p = pieces[i];
        auto entries = [&](const auto& list) {
            const size_t most =
                p.key.size() + 8 + (p.end - p.begin) * RecordText::MaxEntry(list.data());
            p.text.emplace(most).Entries(p.key, list, p.begin, p.end);
        };
        if (p.vectors)
            entries(*p.vectors);
        else
            entries(*p.rotations);
    };
    auto take = [&](size_t i) {
        out(pieces[i].text->text());
        pieces[i].text.reset();
    };
    // Helpers pay off from about a minute of driving; a short record is made here.
    const size_t cores = std::thread::hardware_concurrency();
    const unsigned helpers = static_cast<unsigned>(
        cores < 2 ? 0 : std::min<size_t>({SampleCount() / kChunk, cores - 1, 4}));
    out(first.text());
    MakeInOrder(pieces.size(), helpers, make, take);

    RecordText last(256);
    last.Put(",\"level\":");
    last.Integer(level);
    last.Put(",\"selectedCharacterIndex\":");
    last.Integer(selectedCharacterIndex);
    last.Put(",\"selectedCarIndex\":");
    last.Integer(selectedCarIndex);
    last.Put(",\"startTime\":");
    last.Number(startTime);
    last.Put("}");
    out(last.text());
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
