// Replay records as JSON text and files: round trips, the files' places, atomic
// replacement, and broken files that read as "no record" without touching anything.

#include <gtest/gtest.h>

#include "engine/storage/json_file.h"
#include "game/rivals/rv_car_data.h"
#include "game/rivals/rv_extensions.h"
#include "game/rivals/rv_input_data.h"
#include "game/rivals/rv_replay_files.h"
#include "tests/game/rivals/rivals_fixture.h"

namespace game::test {
namespace {

using engine::Quat;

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
    r.inputInterval = {0.5f, 1.25f, 0.1f};
    r.distance = 412;
    r.currentVelocity = {{0, 0}, {7.5f, 0.25f}, {9, -1}};
    r.currentAngularVelocity = {0, 12.5f, -30};
    r.methodName = {"Acceleration", "Brake", "GasBrakeRelease"};
    r.currentPosition = {{15, 2}, {30, 3}, {44.5f, 1}};
    r.currentRotation = {Quat::FromAngle(0), Quat::FromAngle(10), Quat::FromAngle(355)};
    r.lastMomentPosition = {{400, 4}, {401, 4}};
    r.lastMomentRotation = {Quat::FromAngle(2), Quat::FromAngle(3)};
    r.frontWheelIndex = 21;
    r.backWheelIndex = 22;
    r.materialIndex = 23;
    return r;
}

TEST(ReplayRecordTest, EmptyRecordsWriteEveryListAsEmptyAndReadBackEqual) {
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
    EXPECT_TRUE(pose["selectedCharacterIndex"].is_number_integer());
    EXPECT_EQ(input.begin().key(), "selectedCharacterIndex");
    EXPECT_EQ(input["methodName"], nlohmann::ordered_json::array());
    EXPECT_TRUE(input["materialIndex"].is_number_integer());

    RV_CarData poseBack;
    RV_InputData inputBack;
    ASSERT_TRUE(RV_CarData::FromJson(RV_CarData{}.ToJson(), poseBack));
    ASSERT_TRUE(RV_InputData::FromJson(RV_InputData{}.ToJson(), inputBack));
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
    EXPECT_EQ(poseBack, pose);
    EXPECT_EQ(inputBack, input);
    EXPECT_EQ(poseBack.SampleCount(), 2u);
}

TEST(ReplayRecordTest, ReadersAcceptAnyNumberAndAForeignSpriteReference) {
    const std::string text = R"({"frameInterval": 1e-1, "frontWheelSprite": {"instanceID": 4242},
        "carBodyPosition": [{"x": 1, "y": 2.5}], "selectedCharacterIndex": 1})";
    RV_CarData pose;
    ASSERT_TRUE(RV_CarData::FromJson(text, pose));
    EXPECT_FLOAT_EQ(pose.frameInterval, 0.1f);
    EXPECT_EQ(pose.frontWheelSprite, "");  // the ghost keeps its own wheel
    EXPECT_EQ(pose.carBodyPosition, (std::vector<Vec2>{{1, 2.5f}}));
    RV_InputData input;
    ASSERT_TRUE(RV_InputData::FromJson(R"({"distance": 120, "frontWheelIndex": 3.0})", input));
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
    other["note"] = {{"by", "another tool"}, {"list", {1, 2, {{"deep", nullptr}}}}};
    for (auto it = j.rbegin(); it != j.rend(); ++it) other[it.key()] = it.value();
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
        RV_InputData out = ThreeEvents();
        std::string error;
        EXPECT_FALSE(RV_InputData::FromJson(text, out, &error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out, ThreeEvents()) << "a refused record leaves the old one as it was";
    }
    RV_InputData edge;
    ASSERT_TRUE(RV_InputData::FromJson(R"({"distance": 3.4e38})", edge))
        << "the largest floats read";
    RV_InputData back;
    EXPECT_TRUE(RV_InputData::FromJson(edge.ToJson(), back));
}

TEST(ReplayRecordTest, SampleCountIsTheShortestList) {
    RV_CarData d = TwoSamples();
    d.knee.pop_back();
    EXPECT_EQ(d.SampleCount(), 1u);
}

TEST(ReplayRecordTest, ExtensionsConvertBetween2DAnd3D) {
    const std::vector<Vec3> v3 = {{1, 2, 3}, {-4, 5, 6}};
    EXPECT_EQ(RV_Extensions::toVector2Array(v3), (std::vector<Vec2>{{1, 2}, {-4, 5}}));
    EXPECT_EQ(RV_Extensions::toVector3Array({{1, 2}}), (std::vector<Vec3>{{1, 2, 0}}));
    EXPECT_EQ(RV_Extensions::getV2fromV3({7, 8, 9}), Vec2(7, 8));
    EXPECT_EQ(RV_Extensions::getV3fromV2({7, 8}), Vec3(7, 8, 0));
}

class ReplayFileTest : public RivalsTest {};

TEST_F(ReplayFileTest, FilesLiveInTheDataFolderUnderTheirThemeNames) {
    EXPECT_EQ(RV_ReplayFiles::PoseRecordPath(0), dir.string() + "/Level0_player.replay");
    EXPECT_EQ(RV_ReplayFiles::PoseRecordPath(23), dir.string() + "/Level23_player.replay");
    EXPECT_EQ(RV_ReplayFiles::PoseRecordPath(-1), "");
    EXPECT_EQ(RV_ReplayFiles::LegacyPoseRecordPath(), dir.string() + "/player.replay");
    const char* names[] = {"VillageTheme", "TownTheme", "JungleTheme", "HillsTheme"};
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(RV_ReplayFiles::InputRecordPath(level),
                  dir.string() + "/AI/" + names[level] + "_player.replay");
    for (int level : {-1, 4, 5, 23}) EXPECT_EQ(RV_ReplayFiles::InputRecordPath(level), "");
    engine::Application::persistentDataPath.clear();
    EXPECT_EQ(RV_ReplayFiles::PoseRecordPath(0), "");
    EXPECT_EQ(RV_ReplayFiles::LegacyPoseRecordPath(), "");
    EXPECT_FALSE(RV_ReplayFiles::Write(RV_ReplayFiles::PoseRecordPath(0), RV_CarData{}));
}

TEST_F(ReplayFileTest, ASecondSaveReplacesTheFirstWholly) {
    const std::string path = RV_ReplayFiles::PoseRecordPath(0);
    RV_CarData first = TwoSamples(), second;
    second.carBodyMaterial = "second";
    ASSERT_TRUE(RV_ReplayFiles::Write(path, first));
    ASSERT_TRUE(RV_ReplayFiles::Write(path, second));
    RV_CarData back;
    ASSERT_TRUE(RV_ReplayFiles::Read(path, back));
    EXPECT_EQ(back, second);
    // No temporary file is left next to it.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

struct BrokenFile {
    const char* what;
    std::string text;
};

class BrokenReplayTest : public ReplayFileTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenReplayTest, ReadsAsNoRecordWithALogLineAndStaysUntouched) {
    const fs::path path = dir / "player.replay";
    WriteFile(path, GetParam().text);
    WriteFile(dir / "AI" / "VillageTheme_player.replay", ThreeEvents().ToJson());
    RV_CarData out = TwoSamples();
    EXPECT_FALSE(RV_ReplayFiles::Read(path.string(), out));
    EXPECT_EQ(out, TwoSamples()) << "a failed read leaves the record as it was";
    EXPECT_TRUE(engine::Log::Contains("replay " + path.string() + " is broken"));
    EXPECT_EQ(ReadFile(path), GetParam().text);
    RV_InputData other;
    EXPECT_TRUE(RV_ReplayFiles::Read((dir / "AI" / "VillageTheme_player.replay").string(), other));
}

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
        std::string n = info.param.what;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(ReplayFileTest, AMissingFileReadsAsNoRecordQuietly) {
    RV_CarData out;
    EXPECT_FALSE(RV_ReplayFiles::Read(RV_ReplayFiles::PoseRecordPath(0), out));
    EXPECT_FALSE(engine::Log::Contains("broken"));
    EXPECT_FALSE(engine::Log::Contains("cannot be read"));
}

}  // namespace
}  // namespace game::test
