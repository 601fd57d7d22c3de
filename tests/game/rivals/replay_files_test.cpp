// Replay records as JSON text and files: round trips, the files' places, atomic
// replacement, and broken files that read as "no record" without touching anything.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <random>
#include <sstream>

#include "engine/storage/json_file.h"
#include "engine/storage/json_writer.h"
#include "game/rivals/rv_car_data.h"
#include "game/rivals/rv_extensions.h"
#include "game/rivals/rv_input_data.h"
#include "game/rivals/rv_replay_files.h"
#include "tests/game/rivals/rivals_fixture.h"

namespace game::test {
namespace {

using engine::Quat;

// Turns pose and input records into text and files and back, and compares the results by value, by
// bit or byte by byte. Small hand-made records serve the plain round trips, while generated ones
// with chosen list lengths reach the code that writes long records in pieces. A second writer,
// built on the engine's generic one, gives the expected text. The file tests then take the same
// records through direct writes, postponed writes and reads made ahead, and check that a failed
// read changes neither the caller's record nor the file.
RV_CarData TwoSamples() {
    RV_CarData d;
    d.frameInterval = 0.1f;
    d.carBodyMaterial = "Cherry Red";
    d.frontWheelSprite = "wheel4";
    d.rearWheelSprite = "wheel5";
    d.carRootPosition = {15, 2.5f};
    d.level = 4;
    d.selectedCharacterIndex = 1;
    d.selectedCarIndex = 5;
    d.startTime = 0.6f;
    // Every list gets one entry per pass, which the sample count relies on: a list left out would
    // bring it down to 0. The second pass puts the body at 15.37, with the wheels 0.86 ahead and
    // 0.82 behind.
    for (int i = 0; i < 2; ++i) {
        const float x = 15.f + 0.37f * static_cast<float>(i);
        d.carBodyPosition.push_back({x, 2.1f});
        d.carBodyRotation.push_back(Quat::FromAngle(3.3f * static_cast<float>(i)));
        d.frontWheelPosition.push_back({x + 0.86f, 1.7f});
        d.frontWheelRotation.push_back(Quat::FromAngle(-40.f * static_cast<float>(i)));
        d.rearWheelPosition.push_back({x - 0.82f, 1.7f});
        d.rearWheelRotation.push_back(Quat::FromAngle(-41.f * static_cast<float>(i)));
        for (auto* joint :
             {&d.hip, &d.head, &d.shoulder, &d.elbow, &d.wrist, &d.thigh, &d.knee, &d.foot})
            joint->push_back(Quat::FromAngle(1.f + static_cast<float>(i)));
    }
    return d;
}

RV_InputData ThreeEvents() {
    RV_InputData r;
    r.selectedCharacterIndex = 2;
    r.selectedCarIndex = 5;
    // The event lists run in parallel, three entries each, while the last moments are a separate
    // pair of lists with a length of their own.
    r.inputInterval = {0.5f, 1.25f, 0.1f};
    r.distance = 412;
    r.currentVelocity = {{0, 0}, {7.5f, 0.25f}, {9, -1}};
    r.currentAngularVelocity = {0, 12.5f, -30};
    r.methodName = {"Acceleration", "Brake", "GasBrakeRelease"};
    r.currentPosition = {{15, 2}, {30, 3}, {44.5f, 1}};
    r.currentRotation = {Quat::FromAngle(0), Quat::FromAngle(10), Quat::FromAngle(355)};
    r.lastMomentPosition = {{400, 4}, {401, 4}};
    r.lastMomentRotation = {Quat::FromAngle(2), Quat::FromAngle(3)};
    // Three different values, so that two indices swapped by the writer or the reader would show.
    r.frontWheelIndex = 21;
    r.backWheelIndex = 22;
    r.materialIndex = 23;
    return r;
}

TEST(ReplayRecordTest, EmptyRecordsWriteEveryListAsEmptyAndReadBackEqual) {
    // The ordered kind keeps keys as they stand in the text; the default JSON type sorts them by
    // name, and the order check below would mean nothing.
    nlohmann::ordered_json pose, input;
    ASSERT_TRUE(engine::JsonFile::Parse(RV_CarData{}.ToJson(), pose));
    ASSERT_TRUE(engine::JsonFile::Parse(RV_InputData{}.ToJson(), input));
    // Fields in declaration order, each list as [].
    const std::vector<std::string> poseKeys = {"frameInterval",
                                               "carBodyMaterial",
                                               "frontWheelSprite",
                                               "rearWheelSprite",
                                               "carRootPosition",
                                               "carBodyPosition",
                                               "carBodyRotation",
                                               "frontWheelPosition",
                                               "frontWheelRotation",
                                               "rearWheelPosition",
                                               "rearWheelRotation",
                                               "hip",
                                               "head",
                                               "shoulder",
                                               "elbow",
                                               "wrist",
                                               "thigh",
                                               "knee",
                                               "foot",
                                               "level",
                                               "selectedCharacterIndex",
                                               "selectedCarIndex",
                                               "startTime"};
    std::vector<std::string> keys;
    for (const auto& [k, v] : pose.items()) keys.push_back(k);
    EXPECT_EQ(keys, poseKeys);
    EXPECT_FLOAT_EQ(pose["frameInterval"].get<float>(), 0.1f);
    EXPECT_EQ(pose["carBodyPosition"], nlohmann::ordered_json::array());
    EXPECT_EQ(pose["foot"], nlohmann::ordered_json::array());
    EXPECT_EQ(pose["carBodyMaterial"], "");
    // Where, in what and from when the run was driven: not said (-1) in a new record.
    EXPECT_EQ(pose["level"], -1);
    EXPECT_EQ(pose["selectedCarIndex"], -1);
    // Whole-number fields must be written without a decimal part, so that a parser sees integers
    // and not floats.
    EXPECT_TRUE(pose["selectedCharacterIndex"].is_number_integer());
    EXPECT_EQ(input.begin().key(), "selectedCharacterIndex");
    EXPECT_EQ(input["methodName"], nlohmann::ordered_json::array());
    EXPECT_TRUE(input["materialIndex"].is_number_integer());

    RV_CarData poseBack;
    RV_InputData inputBack;
    ASSERT_TRUE(RV_CarData::FromJson(RV_CarData{}.ToJson(), poseBack));
    ASSERT_TRUE(RV_InputData::FromJson(RV_InputData{}.ToJson(), inputBack));
    // A new record must equal a default one after the trip, so the reader has to accept empty
    // lists and the -1 fields.
    EXPECT_EQ(poseBack, RV_CarData{});
    EXPECT_EQ(inputBack, RV_InputData{});
}

TEST(ReplayRecordTest, FilledRecordsComeBackBitForBit) {
    const RV_CarData pose = TwoSamples();
    const RV_InputData input = ThreeEvents();
    RV_CarData poseBack;
    RV_InputData inputBack;
    ASSERT_TRUE(RV_CarData::FromJson(pose.ToJson(), poseBack));
    ASSERT_TRUE(RV_InputData::FromJson(input.ToJson(), inputBack));
    // Values such as 0.37f or a rotation's sine have no short exact decimal form, so equality
    // holds only if the text carries enough digits. This compares with ==, which takes 0 and -0 as
    // equal; the stricter check is ExpectSameBits.
    EXPECT_EQ(poseBack, pose);
    EXPECT_EQ(inputBack, input);
    EXPECT_EQ(poseBack.SampleCount(), 2u);
}

/// Floats a formatter gets wrong: both zeros, the ends of the range, subnormals, numbers
/// that need all nine digits, whole numbers past 2^24, and fractions on either side of where
/// a shortest text turns to an exponent.
const float kAwkwardFloats[] = {0.f,
                                -0.f,
                                0.1f,
                                -0.3f,
                                1.f / 3.f,
                                16777217.f,
                                123456789.f,
                                1e10f,
                                -1e-5f,
                                1.5e-4f,
                                0.001f,
                                std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::lowest(),
                                std::numeric_limits<float>::min(),
                                std::numeric_limits<float>::denorm_min(),
                                -std::numeric_limits<float>::denorm_min(),
                                std::nextafter(1.f, 2.f),
                                std::nextafter(0.1f, 0.f),
                                9.999999e-5f,
                                -2147483648.f};

/// The record as engine::JsonWriter writes it: the generic writer every other file of the
/// game goes through, field by field in declaration order.
std::string GenericText(const RV_CarData& d) {
    std::string text;
    engine::JsonWriter w(text);
    auto vec = [&](Vec2 v) {
        w.BeginObject();
        w.Key("x");
        w.Number(v.x);
        w.Key("y");
        w.Number(v.y);
        w.EndObject();
    };
    auto quat = [&](Quat q) {
        w.BeginObject();
        // The first pair names the type, from which the braces after it are built.
        for (auto [k, v] : {std::pair{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}) {
            w.Key(k);
            w.Number(v);
        }
        w.EndObject();
    };
    auto vecs = [&](const char* key, const std::vector<Vec2>& list) {
        w.Key(key);
        w.BeginArray();
        for (Vec2 v : list) vec(v);
        w.EndArray();
    };
    auto quats = [&](const char* key, const std::vector<Quat>& list) {
        w.Key(key);
        w.BeginArray();
        for (Quat q : list) quat(q);
        w.EndArray();
    };
    // The order of the calls from here on is the expected file format, the same as the key list in
    // the test of empty records. A field added to the pose record needs its call at the matching
    // place, or the byte comparison fails.
    w.BeginObject();
    w.Key("frameInterval");
    w.Number(d.frameInterval);
    w.Key("carBodyMaterial");
    w.String(d.carBodyMaterial);
    w.Key("frontWheelSprite");
    w.String(d.frontWheelSprite);
    w.Key("rearWheelSprite");
    w.String(d.rearWheelSprite);
    w.Key("carRootPosition");
    vec(d.carRootPosition);
    vecs("carBodyPosition", d.carBodyPosition);
    quats("carBodyRotation", d.carBodyRotation);
    vecs("frontWheelPosition", d.frontWheelPosition);
    quats("frontWheelRotation", d.frontWheelRotation);
    vecs("rearWheelPosition", d.rearWheelPosition);
    quats("rearWheelRotation", d.rearWheelRotation);
    for (auto [key, list] : {std::pair{"hip", &d.hip},
                             {"head", &d.head},
                             {"shoulder", &d.shoulder},
                             {"elbow", &d.elbow},
                             {"wrist", &d.wrist},
                             {"thigh", &d.thigh},
                             {"knee", &d.knee},
                             {"foot", &d.foot}})
        quats(key, *list);
    w.Key("level");
    w.Integer(d.level);
    w.Key("selectedCharacterIndex");
    w.Integer(d.selectedCharacterIndex);
    w.Key("selectedCarIndex");
    w.Integer(d.selectedCarIndex);
    w.Key("startTime");
    w.Number(d.startTime);
    w.EndObject();
    return text;
}

/// A record whose lists hold `lengths[i]` entries each (in declaration order), filled with
/// random floats of every size and sign, the awkward ones at the start, around entry 1000
/// and at the end of every list.
RV_CarData RecordOfLengths(const std::vector<size_t>& lengths, bool withNonFinite) {
    // A fixed seed gives the same record on every run, so a failure can be repeated.
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> gameSized(-2000.f, 2000.f);
    auto any = [&] {
        // Random bits make every exponent and sign; those that are no number are redrawn.
        // One in three is of the size a race's positions and turns are.
        if (rng() % 3 == 0) return gameSized(rng);
        // A float whose eight exponent bits are all ones is an infinity or no number, so about one
        // draw in 256 is repeated.
        for (;;)
            if (const float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
                std::isfinite(f))
                return f;
    };
    // Counts on through all lists without a restart, so the awkward values land on different
    // fields and components from one list to the next.
    size_t awkward = 0;
    auto next = [&](size_t i, size_t n) {
        // Entries 998 to 1001 lie around the place where a long list is split. The last test is
        // written as an addition because n is unsigned, and n - 2 would wrap round to a huge
        // number for a list of one.
        const bool edge = i < 3 || (i >= 998 && i <= 1001) || i + 2 >= n;
        return edge ? kAwkwardFloats[awkward++ % std::size(kAwkwardFloats)] : any();
    };
    RV_CarData d = TwoSamples();
    // A quote, a line break, a backslash and a letter outside ASCII, which the two writers must
    // treat alike.
    d.carBodyMaterial = "Cherry \"Red\"\n\\ ü";
    d.frameInterval = 1.f / 30.f;
    d.startTime = -0.f;
    d.level = 23;
    d.selectedCharacterIndex = -999999999;  // the largest whole numbers the reader takes
    d.selectedCarIndex = 999999999;
    d.carRootPosition = {-0.f, std::numeric_limits<float>::denorm_min()};
    std::vector<Vec2>* vectors[] = {&d.carBodyPosition, &d.frontWheelPosition,
                                    &d.rearWheelPosition};
    std::vector<Quat>* rotations[] = {&d.carBodyRotation,
                                      &d.frontWheelRotation,
                                      &d.rearWheelRotation,
                                      &d.hip,
                                      &d.head,
                                      &d.shoulder,
                                      &d.elbow,
                                      &d.wrist,
                                      &d.thigh,
                                      &d.knee,
                                      &d.foot};
    // Runs on from the vectors to the rotations and wraps round the given lengths. With five
    // lengths the three vector lists take the first three, the first two rotation lists the fourth
    // and fifth, and the next begins again at the first.
    size_t li = 0;
    for (auto* list : vectors) {
        const size_t n = lengths[li++ % lengths.size()];
        list->clear();
        // A braced list is evaluated from left to right, so x draws its number before y and the
        // record stays the same from run to run.
        for (size_t i = 0; i < n; ++i) list->push_back({next(i, n), next(i, n)});
    }
    for (auto* list : rotations) {
        const size_t n = lengths[li++ % lengths.size()];
        list->clear();
        for (size_t i = 0; i < n; ++i)
            list->push_back({next(i, n), next(i, n), next(i, n), next(i, n)});
    }
    if (withNonFinite) {
        // The first hip and the last body position must exist, so the lengths given with this flag
        // may not leave either list empty. With {2, 1500} both lists hold 2.
        d.hip.front().z = std::numeric_limits<float>::quiet_NaN();
        d.carBodyPosition.back().x = -std::numeric_limits<float>::infinity();
    }
    return d;
}

/// Same bits in every float (a -0 read back as 0 is a fault; == would not see it).
void ExpectSameBits(const RV_CarData& a, const RV_CarData& b) {
    // Comparing the bits as integers tells -0 from 0, which a float comparison does not.
    auto same = [](float x, float y) {
        return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y);
    };
    EXPECT_TRUE(same(a.frameInterval, b.frameInterval));
    EXPECT_TRUE(same(a.startTime, b.startTime));
    EXPECT_TRUE(same(a.carRootPosition.x, b.carRootPosition.x) &&
                same(a.carRootPosition.y, b.carRootPosition.y));
    auto vecs = [&](const std::vector<Vec2>& p, const std::vector<Vec2>& q, const char* what) {
        // An assertion inside a lambda leaves only the lambda. The first wrong entry ends its own
        // list, without thousands of further messages, and the remaining lists are still compared.
        ASSERT_EQ(p.size(), q.size()) << what;
        for (size_t i = 0; i < p.size(); ++i)
            ASSERT_TRUE(same(p[i].x, q[i].x) && same(p[i].y, q[i].y)) << what << " " << i;
    };
    auto quats = [&](const std::vector<Quat>& p, const std::vector<Quat>& q, const char* what) {
        ASSERT_EQ(p.size(), q.size()) << what;
        for (size_t i = 0; i < p.size(); ++i)
            ASSERT_TRUE(same(p[i].x, q[i].x) && same(p[i].y, q[i].y) && same(p[i].z, q[i].z) &&
                        same(p[i].w, q[i].w))
                << what << " " << i;
    };
    vecs(a.carBodyPosition, b.carBodyPosition, "carBodyPosition");
    vecs(a.frontWheelPosition, b.frontWheelPosition, "frontWheelPosition");
    vecs(a.rearWheelPosition, b.rearWheelPosition, "rearWheelPosition");
    quats(a.carBodyRotation, b.carBodyRotation, "carBodyRotation");
    quats(a.frontWheelRotation, b.frontWheelRotation, "frontWheelRotation");
    quats(a.rearWheelRotation, b.rearWheelRotation, "rearWheelRotation");
    quats(a.hip, b.hip, "hip");
    quats(a.foot, b.foot, "foot");
    // Adds what the bits above leave out, by value: the texts, the whole numbers and the joints
    // between hip and foot.
    EXPECT_EQ(a, b);
}

/// Decimal commas and digit groups, as a player's language may set them.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with the value 3, not the digit: groups of three, so 1234.5 prints as 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};

struct LengthsCase {
    const char* what;
    std::vector<size_t> lengths;
    // Puts one NaN and one infinity into the record. Such a record is only written and parsed as
    // JSON, not read back.
    bool withNonFinite;
};

TEST(ReplayRecordTest, ThePoseRecordsTextIsTheGenericWritersByteForByte) {
    // Short and long (a long record is made in pieces on several threads): lists that end
    // on a piece's edge or just past it, an empty one, lists of different lengths.
    const LengthsCase cases[] = {
        {"short", {1, 2, 3}, false},
        {"an empty list among short ones", {0, 5, 1}, false},
        {"pieces' edges", {999, 1000, 1001, 2000, 2001}, false},
        {"a long run", {6000, 6001, 5999, 4000, 4500}, false},
        {"a long run with an empty list", {6000, 0, 3000}, false},
        {"no numbers written as null", {2, 1500}, true},
    };
    for (const LengthsCase& c : cases) {
        SCOPED_TRACE(c.what);
        const RV_CarData d = RecordOfLengths(c.lengths, c.withNonFinite);
        const std::string text = d.ToJson();
        const std::string generic = GenericText(d);
        // Equal sizes come first, since the loop below indexes both texts with one counter.
        ASSERT_EQ(text.size(), generic.size());
        // Compared one character at a time so that a failure shows 80 characters around the first
        // difference, starting up to 40 before it, and not two whole texts with thousands of
        // entries.
        for (size_t i = 0; i < text.size(); ++i)
            ASSERT_EQ(text[i], generic[i])
                << "at " << i << ": ..." << generic.substr(i < 40 ? 0 : i - 40, 80);
        // The overload with a callback hands the text out in pieces; they are appended as they
        // come, so a piece out of order would show.
        std::string streamed;
        d.ToJson([&](std::string_view piece) { streamed += piece; });
        EXPECT_EQ(streamed, text) << "the pieces in order are the whole text";
        // Any JSON parser takes it.
        nlohmann::ordered_json j;
        ASSERT_TRUE(engine::JsonFile::Parse(text, j));
        EXPECT_EQ(j["hip"].size(), d.hip.size());
        if (c.withNonFinite) {
            // JSON has no way to write NaN or infinity, so both writers put null there, and the
            // parser must find it at the two places that were set.
            EXPECT_TRUE(j["hip"][0]["z"].is_null());
            EXPECT_TRUE(j["carBodyPosition"].back()["x"].is_null());
            continue;
        }
        RV_CarData back;
        ASSERT_TRUE(RV_CarData::FromJson(text, back));
        ExpectSameBits(back, d);
    }
    // A global locale with decimal commas changes nothing.
    const RV_CarData d = RecordOfLengths({1200, 30}, false);
    const std::string before = d.ToJson();
    // The locale takes over the facet made with new and deletes it with its last copy, so nothing
    // here has to free it.
    const std::locale old =
        std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    // A stream takes the global locale when it is made, so the probe has to be created after the
    // change.
    std::ostringstream probe;
    probe << 1234.5;
    const std::string during = d.ToJson();
    // Set back before the checks, so that neither their messages nor later tests run with decimal
    // commas.
    std::locale::global(old);
    // Without this proof that the commas were active, two equal texts would say nothing.
    EXPECT_EQ(probe.str(), "1.234,5") << "the locale is in force";
    EXPECT_EQ(during, before);
}

TEST(ReplayRecordTest, ReadersAcceptAnyNumberAndAForeignSpriteReference) {
    // An exponent, a whole number where a float is expected, a sprite given as an object, and most
    // fields absent; the absent ones keep their defaults.
    const std::string text = R"({"frameInterval": 1e-1, "frontWheelSprite": {"instanceID": 4242},
        "carBodyPosition": [{"x": 1, "y": 2.5}], "selectedCharacterIndex": 1})";
    RV_CarData pose;
    ASSERT_TRUE(RV_CarData::FromJson(text, pose));
    EXPECT_FLOAT_EQ(pose.frameInterval, 0.1f);
    EXPECT_EQ(pose.frontWheelSprite, "");  // the ghost keeps its own wheel
    EXPECT_EQ(pose.carBodyPosition, (std::vector<Vec2>{{1, 2.5f}}));
    RV_InputData input;
    ASSERT_TRUE(RV_InputData::FromJson(R"({"distance": 120, "frontWheelIndex": 3.0})", input));
    // A copy, because the values read into the first record are checked afterwards. Of the two
    // intervals 3e38 still fits a float, whose limit is about 3.4e38, and 4e38 does not; one bad
    // entry refuses the whole text.
    RV_InputData huge = input;
    EXPECT_FALSE(RV_InputData::FromJson(R"({"inputInterval": [3e38, 4e38]})", huge))
        << "past the float range: refused, not read as infinity";
    EXPECT_EQ(input.distance, 120.f);
    EXPECT_EQ(input.frontWheelIndex, 3);
    // A number no float holds is refused, as in the pose record (it would be written back as
    // infinity, which is no JSON number).
    for (const char* tooLarge : {R"({"distance": 1e39})",
                                 R"({"lastMomentRotation": [{"x": 0, "y": 5e94, "z": 0, "w": 1}]})",
                                 R"({"currentPosition": [{"x": -1e300, "y": 0}]})"})
        EXPECT_FALSE(RV_InputData::FromJson(tooLarge, input)) << tooLarge;
}

TEST(ReplayRecordTest, APoseRecordFromAnyJsonWriterReadsTheSame) {
    // Another writer: indented, keys in another order, a field this game does not know,
    // escapes in the texts, and numbers printed with all their digits.
    const RV_CarData pose = TwoSamples();
    nlohmann::ordered_json j;
    ASSERT_TRUE(engine::JsonFile::Parse(pose.ToJson(), j));
    nlohmann::ordered_json other;
    // The unknown field holds an object, a list and a null nested in each other, so the reader
    // must skip a whole value and not just a single word.
    other["note"] = {{"by", "another tool"}, {"list", {1, 2, {{"deep", nullptr}}}}};
    // Written from the last key to the first, which shows that the reader goes by name and not by
    // position.
    for (auto it = j.rbegin(); it != j.rend(); ++it) other[it.key()] = it.value();
    // The key exists already, so this replaces its value in place; the quotes come out escaped in
    // the dumped text.
    other["carBodyMaterial"] = "Cherry \"Red\"";
    RV_CarData back;
    ASSERT_TRUE(RV_CarData::FromJson(other.dump(4), back));
    RV_CarData expected = pose;
    expected.carBodyMaterial = "Cherry \"Red\"";
    EXPECT_EQ(back, expected);
    // And what this game writes, any JSON parser reads with the same numbers.
    EXPECT_EQ(j["carBodyPosition"][1]["x"].get<float>(), pose.carBodyPosition[1].x);
    EXPECT_EQ(j["hip"][1]["w"].get<float>(), pose.hip[1].w);
}

TEST(ReplayRecordTest, AnInputRecordWithANumberNoFloatHoldsIsRefused) {
    // The first is what the fuzz target found: it read as infinity and wrote back as null.
    const char* bad[] = {
        R"({"distance": 812, "currentAngularVelocity": [0, 1211111111111111111111111111111111111111111111111.5, -20]})",
        R"({"distance": 1e39})",
        R"({"inputInterval": [0.5, -4e38]})",
        R"({"currentVelocity": [{"x": 3, "y": 1e300}]})",
    };
    for (const char* text : bad) {
        // Starts out filled, so a reader that stored fields before it met the bad number would be
        // caught by the comparison below.
        RV_InputData out = ThreeEvents();
        std::string error;
        EXPECT_FALSE(RV_InputData::FromJson(text, out, &error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out, ThreeEvents()) << "a refused record leaves the old one as it was";
    }
    RV_InputData edge;
    ASSERT_TRUE(RV_InputData::FromJson(R"({"distance": 3.4e38})", edge))
        << "the largest floats read";
    // Written out and read again, because a value this close to the limit must not be rounded up
    // past it in the text.
    RV_InputData back;
    EXPECT_TRUE(RV_InputData::FromJson(edge.ToJson(), back));
}

TEST(ReplayRecordTest, SampleCountIsTheShortestList) {
    RV_CarData d = TwoSamples();
    // One knee is left beside two of everything else, so just one sample is complete.
    d.knee.pop_back();
    EXPECT_EQ(d.SampleCount(), 1u);
}

TEST(ReplayRecordTest, ExtensionsConvertBetween2DAnd3D) {
    const std::vector<Vec3> v3 = {{1, 2, 3}, {-4, 5, 6}};
    // Going to two dimensions drops z and coming back sets it to 0, so (1, 2, 3) would return as
    // (1, 2, 0).
    EXPECT_EQ(RV_Extensions::toVector2Array(v3), (std::vector<Vec2>{{1, 2}, {-4, 5}}));
    EXPECT_EQ(RV_Extensions::toVector3Array({{1, 2}}), (std::vector<Vec3>{{1, 2, 0}}));
    EXPECT_EQ(RV_Extensions::getV2fromV3({7, 8, 9}), Vec2(7, 8));
    EXPECT_EQ(RV_Extensions::getV3fromV2({7, 8}), Vec3(7, 8, 0));
}

class ReplayFileTest : public RivalsTest {};

TEST_F(ReplayFileTest, FilesLiveInTheDataFolderUnderTheirThemeNames) {
    EXPECT_EQ(RV_ReplayFiles::PoseRecordPath(0), dir.string() + "/Level0_player.replay");
    EXPECT_EQ(RV_ReplayFiles::PoseRecordPath(23), dir.string() + "/Level23_player.replay");
    // An empty path stands for no file: a negative level has no pose record, and input records
    // exist for levels 0 to 3 only.
    EXPECT_EQ(RV_ReplayFiles::PoseRecordPath(-1), "");
    EXPECT_EQ(RV_ReplayFiles::LegacyPoseRecordPath(), dir.string() + "/player.replay");
    const char* names[] = {"VillageTheme", "TownTheme", "JungleTheme", "HillsTheme"};
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(RV_ReplayFiles::InputRecordPath(level),
                  dir.string() + "/AI/" + names[level] + "_player.replay");
    for (int level : {-1, 4, 5, 23}) EXPECT_EQ(RV_ReplayFiles::InputRecordPath(level), "");
    // With no data folder the paths come out empty as well, and a write to an empty path must
    // report failure.
    engine::Application::persistentDataPath.clear();
    EXPECT_EQ(RV_ReplayFiles::PoseRecordPath(0), "");
    EXPECT_EQ(RV_ReplayFiles::LegacyPoseRecordPath(), "");
    EXPECT_FALSE(RV_ReplayFiles::Write(RV_ReplayFiles::PoseRecordPath(0), RV_CarData{}));
}

TEST_F(ReplayFileTest, ASecondSaveReplacesTheFirstWholly) {
    const std::string path = RV_ReplayFiles::PoseRecordPath(0);
    // The second record is far shorter than the first. Written over the old bytes in place, it
    // would leave the tail of the first behind it.
    RV_CarData first = TwoSamples(), second;
    second.carBodyMaterial = "second";
    ASSERT_TRUE(RV_ReplayFiles::Write(path, first));
    ASSERT_TRUE(RV_ReplayFiles::Write(path, second));
    RV_CarData back;
    ASSERT_TRUE(RV_ReplayFiles::Read(path, back));
    EXPECT_EQ(back, second);
    // No temporary file is left next to it.
    int files = 0;
    // Adds 1 for each regular file directly in the folder; files in subfolders are not counted.
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(ReplayFileTest, ALongRecordComesBackFromItsFileBitForBitWrittenNowOrLater) {
    const std::string path = RV_ReplayFiles::PoseRecordPath(3);
    const RV_CarData d = RecordOfLengths({6000, 6003, 5100}, false);
    ASSERT_TRUE(RV_ReplayFiles::Write(path, d));
    RV_CarData back;
    ASSERT_TRUE(RV_ReplayFiles::Read(path, back));
    ExpectSameBits(back, d);
    // Checks the bytes in the file itself, so that a writer and a reader sharing the same mistake
    // would not pass.
    EXPECT_EQ(ReadFile(path), GenericText(d));

    RV_CarData later = d;
    // Shortens one list from 6000 to 4321 and empties another, so the postponed record cannot be
    // mistaken for the one already in the file.
    later.carBodyPosition.resize(4321);
    later.foot.clear();
    RV_ReplayFiles::WriteLater(path, later);
    // Nothing waits between the postponed write and this read, so Read itself must give the record
    // just handed over and not the older file.
    ASSERT_TRUE(RV_ReplayFiles::Read(path, back));
    ExpectSameBits(back, later);
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1) << "no temporary file left beside it";
}

struct BrokenFile {
    const char* what;
    std::string text;
};

class BrokenReplayTest : public ReplayFileTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenReplayTest, ReadsAsNoRecordWithALogLineAndStaysUntouched) {
    const fs::path path = dir / "player.replay";
    WriteFile(path, GetParam().text);
    // A sound record in another file, which must stay readable whatever happens to the broken one.
    WriteFile(dir / "AI" / "VillageTheme_player.replay", ThreeEvents().ToJson());
    for (const bool ahead : {false, true}) {  // read as the race load reads the ghost's, too
        // The log is emptied on each pass, or the message from the plain read would also satisfy
        // the pass that reads ahead.
        engine::Log::Clear();
        if (ahead) RV_ReplayFiles::ReadAhead(path.string());
        // Filled beforehand, so that a partly stored result would show.
        RV_CarData out = TwoSamples();
        EXPECT_FALSE(RV_ReplayFiles::Read(path.string(), out)) << ahead;
        EXPECT_EQ(out, TwoSamples()) << "a failed read leaves the record as it was";
        EXPECT_TRUE(engine::Log::Contains("replay " + path.string() + " is broken")) << ahead;
        EXPECT_EQ(ReadFile(path), GetParam().text);
        RV_InputData other;
        EXPECT_TRUE(
            RV_ReplayFiles::Read((dir / "AI" / "VillageTheme_player.replay").string(), other));
    }
}

// Some of these are not JSON at all, while others parse well but break a rule of the record: an
// interval of 0, a level of 1.5, a number as text, a vector or rotation with a part missing. They
// must end alike, with the whole record refused.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenReplayTest,
    ::testing::Values(
        BrokenFile{"empty", ""}, BrokenFile{"cut short", TwoSamples().ToJson().substr(0, 150)},
        BrokenFile{"not JSON", "\x01\x02garbage"}, BrokenFile{"not an object", "[1, 2, 3]"},
        BrokenFile{"a list of the wrong kind", R"({"carBodyPosition": [1, 2]})"},
        BrokenFile{"a rotation without w", R"({"hip": [{"x": 0, "y": 0, "z": 0}]})"},
        BrokenFile{"no interval", R"({"frameInterval": 0})"},
        BrokenFile{"a text for a number", R"({"frameInterval": "0.1"})"},
        BrokenFile{"text after the record", TwoSamples().ToJson() + "{}"},
        BrokenFile{"a vector without y", R"({"carRootPosition": {"x": 1}})"},
        BrokenFile{"a number too large", R"({"hip": [{"x": 0, "y": 0, "z": 1e39, "w": 1}]})"},
        BrokenFile{"a trailing comma", R"({"carBodyPosition": [{"x": 1, "y": 2},]})"},
        BrokenFile{"a level with a fraction", R"({"level": 1.5})"},
        BrokenFile{"a car index as text", R"({"selectedCarIndex": "3"})"},
        BrokenFile{"a start time as text", R"({"startTime": "soon"})"}),
    [](const auto& info) {
        // Test names allow just letters, digits and underscores, so "not JSON" becomes "not_JSON".
        // The cast is needed because isalnum is undefined for negative char values.
        std::string n = info.param.what;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(ReplayFileTest, AMissingFileReadsAsNoRecordQuietly) {
    for (const bool ahead : {false, true}) {
        if (ahead) RV_ReplayFiles::ReadAhead(RV_ReplayFiles::PoseRecordPath(0));
        RV_CarData out;
        EXPECT_FALSE(RV_ReplayFiles::Read(RV_ReplayFiles::PoseRecordPath(0), out)) << ahead;
        // A missing file is the normal state before a first run, so it must not be reported as a
        // fault, not even when it was asked for ahead.
        EXPECT_FALSE(engine::Log::Contains("broken"));
        EXPECT_FALSE(engine::Log::Contains("cannot be read"));
    }
}

// A record read ahead (the race load's ghost) is what Read gives; a record written after it
// was asked for, or a read of another file first, makes Read read the file as it is then.
TEST_F(ReplayFileTest, AReadMadeAheadNeverGivesAnOlderRecord) {
    const std::string a = RV_ReplayFiles::PoseRecordPath(2), b = RV_ReplayFiles::PoseRecordPath(5);
    const RV_CarData first = RecordOfLengths({3000, 3000, 3000}, false);
    RV_CarData second = TwoSamples();
    // The two records differ in every list's length, so a stale result cannot pass for a fresh
    // one.
    ASSERT_TRUE(RV_ReplayFiles::Write(a, first));
    ASSERT_TRUE(RV_ReplayFiles::Write(b, second));

    RV_CarData back;
    RV_ReplayFiles::ReadAhead(a);
    ASSERT_TRUE(RV_ReplayFiles::Read(a, back));
    ExpectSameBits(back, first);

    // The read ahead may already hold the first record when the postponed write comes, so that
    // write has to make it void.
    RV_ReplayFiles::ReadAhead(a);
    RV_ReplayFiles::WriteLater(a, second);  // a death's record, saved after the load began
    ASSERT_TRUE(RV_ReplayFiles::Read(a, back));
    EXPECT_EQ(back, second);

    // The same with a direct write, in the other direction: the file holds the second record when
    // it is read ahead, and Read must give the first.
    RV_ReplayFiles::ReadAhead(a);
    ASSERT_TRUE(RV_ReplayFiles::Write(a, first));
    ASSERT_TRUE(RV_ReplayFiles::Read(a, back));
    ExpectSameBits(back, first);

    RV_ReplayFiles::ReadAhead(a);
    ASSERT_TRUE(RV_ReplayFiles::Read(b, back)) << "another file read first";
    EXPECT_EQ(back, second);
    // Written past the replay functions, so no write tells them that the file changed. The read of
    // the other file before it must have dropped what was read ahead; otherwise the first record
    // would come back here.
    WriteFile(a, second.ToJson());  // changed by hand since the read made ahead
    ASSERT_TRUE(RV_ReplayFiles::Read(a, back));
    EXPECT_EQ(back, second);
}

}  // namespace
}  // namespace game::test
