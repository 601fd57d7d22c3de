// The 24 level roads as stored in assets/levels, what a broken file does, and the road
// world a race scene gets from them.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "content/levels/level_world.h"
#include "engine/core/application.h"
#include "engine/render/particle_system.h"
#include "engine/storage/json_file.h"
#include "game/world/child_component_collector.h"
#include "game/world/environment_2d.h"
#include "game/world/smooth_follow_2d.h"
#include "tests/game/world/world_fixture.h"

namespace game::test {
namespace {

using content::LevelData;
using content::LevelFile;

// The fixture adds a loader that reads a stored level straight from its file, so the tests can
// measure the data itself or compare it with the world built from it.
class LevelDataTest : public WorldTest {
  protected:
    // Returns a value, so it can use EXPECT but not ASSERT, which needs a void function. A failed
    // load is reported with the loader's reason, and the calling test goes on with what d holds.
    static LevelData Level(int level) {
        LevelData d;
        std::string error;
        EXPECT_TRUE(LevelFile::Load(level, d, &error)) << error;
        return d;
    }
};

// Checks each stored road against the numbering the layout step uses: odd pieces carry
// checkpoints, multiples of 7 carry fuel, and the last piece alone carries the finish.
TEST_F(LevelDataTest, EveryLevelHasItsCheckpointsFuelAndFinishWhereTheRaceExpectsThem) {
    // Carried from level to level. Equal lengths pass, but a level shorter than the one before it
    // fails.
    float previousLength = 0;
    for (int l = 0; l < LevelFile::kLevelCount; ++l) {
        SCOPED_TRACE("Level" + std::to_string(l));
        const LevelData d = Level(l);
        // An ASSERT, because front() and back() below need pieces to exist. Three is also the
        // least that the parser and the road generator accept.
        ASSERT_GE(d.pieces.size(), 3u);
        EXPECT_EQ(d.level, l);
        EXPECT_FLOAT_EQ(d.pieceWidth, 100.f);
        EXPECT_GE(d.Length(), previousLength);  // roads grow level by level
        previousLength = d.Length();
        // The generator lays the last piece to the left of piece 0 at the start and goes on with
        // piece 0 past the end, so a height difference here would be a step in the road.
        EXPECT_NEAR(d.pieces.front().surface.front().y, d.pieces.back().surface.back().y, 0.05f)
            << "the last piece joins piece 0";
        for (size_t i = 0; i < d.pieces.size(); ++i) {
            const content::PieceData& p = d.pieces[i];
            const bool odd = i % 2 == 1;
            // Must stop the test on a mismatch: the block below dereferences p.checkpoint, which
            // is undefined on an empty optional.
            ASSERT_EQ(p.checkpoint.has_value(), odd) << "piece " << i;
            if (odd) {
                // Piece 5 gives k = (5 + 1) / 2 = 3, so its label is "600" and 500 + checkpointX
                // must lie within 10 m of 600.
                const int k = static_cast<int>(i + 1) / 2;
                EXPECT_EQ(p.checkpoint->triggerID, k);
                EXPECT_EQ(p.checkpoint->label, std::to_string(200 * k));
                EXPECT_NEAR(100.f * static_cast<float>(i) + p.checkpointX, 200.f * k, 10.f);
            }
            // A revived car is dropped at x = 200 k: the road there is level.
            if (odd && i + 1 < d.pieces.size()) {
                // The drop point is the joint between two pieces, so the heights 8 m before and
                // after it are compared. For piece 1 that is x = 192 and x = 208 around the drop
                // at 200. The last piece has no next one and is skipped.
                const content::PieceData& next = d.pieces[i + 1];
                EXPECT_NEAR(p.HeightAt(92.f), next.HeightAt(8.f), 0.3f) << "drop point " << i;
            }
            // The fuel flag and the list of cans are separate data: the flag is set on pieces 7,
            // 14, 21 and so on, while the list must be filled on every piece, flagged or not.
            EXPECT_EQ(p.fuel, i != 0 && i % 7 == 0) << "piece " << i;
            EXPECT_FALSE(p.fuelCans.empty()) << "piece " << i;
            EXPECT_EQ(p.finish.has_value(), i + 1 == d.pieces.size()) << "piece " << i;
        }
        EXPECT_GT(d.FinishX(), d.Length() - 100.f);
        // Counted over the whole road, so each level needs at least one kill zone and one crash
        // point, wherever they stand.
        int kills = 0, crashes = 0;
        for (const auto& p : d.pieces) {
            kills += static_cast<int>(p.killZones.size());
            crashes += static_cast<int>(p.crashPoints.size());
        }
        EXPECT_GE(kills, 1) << "a careless run can die";
        EXPECT_GE(crashes, 1);
    }
    EXPECT_NEAR(Level(0).Length(), 1000.f, 100.f);
    EXPECT_NEAR(Level(23).Length(), 5000.f, 200.f);
}

// Slides a 3 m window along each road and limits its climb, leaving out the windows that touch a
// pit. The difference is signed, so steep descents pass.
TEST_F(LevelDataTest, EveryClimbCanBeDrivenAndEveryWallIsAPitsSide) {
    for (int l = 0; l < LevelFile::kLevelCount; ++l) {
        const LevelData d = Level(l);
        std::vector<std::pair<float, float>> pits;  // world x spans of the kill zones
        for (size_t i = 0; i < d.pieces.size(); ++i)
            for (const auto& k : d.pieces[i].killZones) {
                // Boxes are stored relative to their piece, hence the 100 m per piece. The span
                // gets 1 m more on each side to take in the walls: a 10 m box centred at 40 on
                // piece 6 gives 634 to 646.
                const float x = 100.f * static_cast<float>(i) + k.box.center.x;
                pits.push_back({x - k.box.size.x * 0.5f - 1.f, x + k.box.size.x * 0.5f + 1.f});
            }
        auto height = [&](float x) {
            // The clamp matters at the very end: on a 10-piece road x = 1000 divides to index 10,
            // which does not exist, and is read as local x = 100 on piece 9.
            const size_t i = std::min(d.pieces.size() - 1, static_cast<size_t>(x / 100.f));
            return d.pieces[i].HeightAt(x - 100.f * static_cast<float>(i));
        };
        // Over any 3 m the road climbs less than 0.8 m per metre: sustained slopes stay
        // below 31°, kickers are steeper only at their lips, walls stand at pits alone.
        constexpr float kWindow = 3.f;
        // Half-metre steps make the windows overlap, so a climb cannot hide between two of them.
        for (float x = 0; x + kWindow <= d.Length(); x += 0.5f) {
            bool atPit = false;
            // True when the window and the span overlap or touch. A pit from 634 to 646 rules out
            // the windows that start from 631 to 646.
            for (const auto& [a, b] : pits) atPit = atPit || (x + kWindow >= a && x <= b);
            if (atPit) continue;
            // The limit amounts to a rise of less than 2.4 m across the window.
            EXPECT_LT((height(x + kWindow) - height(x)) / kWindow, 0.8f)
                << "Level" << l << " at x = " << x;
        }
    }
}

// Samples three levels and compares their height range or pit count, so that a change to the
// stored roads cannot quietly make the themes alike.
TEST_F(LevelDataTest, ThemesHaveTheirOwnCharacter) {
    // Height between the lowest and highest surface vertex of the whole road, not of one piece.
    // The starting values lie far outside road heights, so the first vertex replaces both.
    auto range = [](const LevelData& d) {
        float lo = 1e9f, hi = -1e9f;
        for (const auto& p : d.pieces)
            for (Vec2 v : p.surface) lo = std::min(lo, v.y), hi = std::max(hi, v.y);
        return hi - lo;
    };
    auto pits = [](const LevelData& d) {
        int n = 0;
        for (const auto& p : d.pieces) n += static_cast<int>(p.killZones.size());
        return n;
    };
    EXPECT_LT(range(Level(0)), 15.f) << "gentle village hills";
    EXPECT_GT(range(Level(14)), 50.f) << "long mountain climbs";
    // A ratio and not a fixed count: with 3 pits on level 14, level 20 would need at least 7.
    EXPECT_GT(pits(Level(20)), 2 * pits(Level(14))) << "the jungle is full of pits";
}

// Collects the world x of everything that happens on a road, checks where the deadly things stand,
// then walks the sorted list looking for gaps of 300 m or more.
TEST_F(LevelDataTest, EveryRoadHasAnEventEveryFewHundredMetresAndItsPitsShowAboveTheGauges) {
    for (int l = 0; l < LevelFile::kLevelCount; ++l) {
        SCOPED_TRACE("Level" + std::to_string(l));
        const LevelData d = Level(l);
        auto height = [&](float x) {
            const size_t i = std::min(d.pieces.size() - 1, static_cast<size_t>(x / 100.f));
            return d.pieces[i].HeightAt(x - 100.f * static_cast<float>(i));
        };
        std::vector<float> events;  // world x of set pieces, kill zones and crash points
        for (size_t i = 0; i < d.pieces.size(); ++i) {
            const float base = 100.f * static_cast<float>(i);
            const content::PieceData& p = d.pieces[i];
            for (const auto& s : p.setPieces) events.push_back(base + s.position.x);
            for (const auto& c : p.crashPoints) {
                events.push_back(base + c.center.x);
                // A death before 500 m offers no revive: nothing there kills.
                EXPECT_GT(base + c.center.x, 500.f) << "rocks at " << base + c.center.x;
            }
            for (const auto& k : p.killZones) {
                const float x = base + k.box.center.x;
                events.push_back(x);
                EXPECT_GT(x, 500.f) << k.kind << " at " << x;
                // Its floor lies a few metres below the road on either side, so the water,
                // spikes or floor show above the gauges as the car comes near.
                const float half = 0.5f * k.box.size.x + 1.f;
                // The road is measured 1 m outside each edge of the box, since between the edges
                // it drops into the pit. The higher side is taken because the floor looks deepest
                // from there.
                const float road = std::max(height(x - half), height(x + half));
                // The bottom edge of the kill box stands for the floor. A box centred at y = -3
                // and 2 m high has its floor at -4, so with the road at y = 1 the depth is 5 m and
                // passes.
                const float floorY = k.box.center.y - 0.5f * k.box.size.y;
                EXPECT_LT(road - floorY, 6.f) << k.kind << " at " << x;
            }
        }
        // Needed because events were added by kind within each piece, not by position, and the gap
        // check relies on rising x.
        std::sort(events.begin(), events.end());
        float last = 15.f;  // where the car starts
        for (float x : events) {
            EXPECT_LT(x - last, 300.f) << "nothing from " << last << " to " << x;
            // The maximum keeps an event behind the start from moving the mark back: one at x = 5
            // leaves it at 15.
            last = std::max(last, x);
        }
        // The stretch after the last event counts too. On a road without events this compares the
        // finish with the start.
        EXPECT_LT(d.FinishX() - last, 300.f) << "nothing from " << last << " to the finish";
    }
}

TEST_F(LevelDataTest, LevelEightStartsUndergroundAndLevelZeroTeachesTilting) {
    const LevelData eight = Level(8);
    EXPECT_TRUE(eight.undergroundStart);
    EXPECT_FLOAT_EQ(eight.startDropHeight, -10.f);
    // The car starts at x = 15, so a floor below -12 leaves more than 2 m under the drop height of
    // -10.
    EXPECT_LT(eight.pieces[0].HeightAt(15.f), -12.f) << "the car is dropped above the cave floor";
    EXPECT_TRUE(eight.pieces[0].underground);
    // World x and flag of each underground zone, in piece order. The size is asserted before the
    // two entries are indexed: the first zone has its flag set, the second has it cleared.
    std::vector<std::pair<float, bool>> underground;
    for (size_t i = 0; i < eight.pieces.size(); ++i)
        for (const auto& z : eight.pieces[i].zones)
            if (z.kind == "underground")
                underground.push_back({100.f * static_cast<float>(i) + z.box.center.x, z.flag});
    ASSERT_EQ(underground.size(), 2u);
    EXPECT_LT(underground[0].first, 40.f);
    EXPECT_TRUE(underground[0].second);
    EXPECT_FALSE(underground[1].second);

    std::vector<bool> last;
    // The loop runs over a member of a temporary, which C++ keeps alive until the loop ends.
    // Comparing the whole vector also fixes the number of tutorial zones at two and their order.
    for (const auto& p : Level(0).pieces)
        for (const auto& z : p.zones)
            if (z.kind == "tiltTutorial") last.push_back(z.flag);
    EXPECT_EQ(last, (std::vector<bool>{false, true}));
}

// Every text is well-formed JSON, so it gets past JsonFile::Parse and it is LevelFile::Parse that
// has to refuse it.
TEST_F(LevelDataTest, ABrokenLevelDocumentIsRefusedWithTheReason) {
    // A flat piece that spans the full 100 m and meets its neighbours at height 0. The cases
    // surround one bad piece with it, so the expected reason is the only one that applies.
    const std::string piece = R"({"surface": [[0, 0], [100, 0]]})";
    auto doc = [&](const std::string& pieces,
                   const std::string& head = R"("format": 1, "level": 2)") {
        return "{" + head + R"(, "pieces": [)" + pieces + "]}";
    };
    // The reason is looked up as a substring of the error, so the message may hold more text
    // around it.
    struct Case {
        std::string text, reason;
    } cases[] = {
        {"[1, 2]", "not a JSON object"},
        {doc(piece + "," + piece + "," + piece, R"("format": 2, "level": 2)"), "format is not 1"},
        {doc(piece + "," + piece), "fewer than 3 pieces"},
        {doc(piece + "," + R"({"surface": [[0, 0], [60, 1], [50, 1], [100, 0]]})" + "," + piece),
         "piece 1: surface x does not increase"},
        {doc(piece + "," + R"({"surface": [[0, 0], [90, 0]]})" + "," + piece),
         "piece 1: surface does not span the piece"},
        {doc(piece + "," + R"({"surface": [[0, 3], [100, 3]]})" + "," + piece),
         "piece 1: does not meet the previous piece's height"},
        {doc(piece + "," + piece + "," +
             R"({"surface": [[0, 0], [100, 0]], "crashPoints": [[5, 1, 0, 1]]})"),
         "piece 2: crash point has no area"},
        {doc(piece + "," + R"({"surface": [[0, 0], [100, 0]], "checkpoint": {"triggerID": 0}})" +
             "," + piece),
         "piece 1: checkpoint has no triggerID"},
        // A vertex the physics engine cannot take (it asserts on shapes this large).
        {doc(piece + "," + R"({"surface": [[0, 0], [50, 1e38], [100, 0]]})" + "," + piece),
         "piece 1: surface is out of range"},
        {doc(piece + "," + piece + "," +
             R"({"surface": [[0, 0], [100, 0]], "coins": [[[5, -3e30]]]})"),
         "piece 2: coin group is out of range"},
    };
    for (const Case& c : cases) {
        nlohmann::ordered_json j;
        ASSERT_TRUE(engine::JsonFile::Parse(c.text, j)) << c.text;
        LevelData out;
        // A marker set beforehand: a refused document must leave the caller's data as it was, not
        // half filled.
        out.name = "untouched";
        std::string error;
        EXPECT_FALSE(LevelFile::Parse(j, out, &error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(out.name, "untouched");
    }
}

// Builds a level from a file that breaks off inside its pieces array, and expects a usable road of
// 10 flat pieces instead of a failure.
TEST_F(LevelDataTest, AMissingOrBrokenLevelFileGivesAFlatRoadWithTheCheckpointLayout) {
    const auto dir = std::filesystem::temp_directory_path() / "hillvex-levels-test";
    std::filesystem::create_directories(dir / "levels");
    std::ofstream(dir / "levels" / "Level3.json") << "{ \"format\": 1, \"level\": 3, \"pieces\": [";
    // The assets path is shared by the whole program. It is put back before the first ASSERT,
    // because a failed ASSERT leaves the test at once and later tests would look in the removed
    // folder.
    const std::string assets = engine::Application::AssetsPath();
    engine::Application::SetAssetsPath(dir.string());
    // Must match the level that is built: a road of any level but the selected one stays unlaid.
    Keys::SelectedLevel.Set(3);
    content::LevelWorld world;
    {
        engine::World::ConstructionScope scope;
        world = content::BuildLevelWorld(3);
    }
    engine::Application::SetAssetsPath(assets);
    std::filesystem::remove_all(dir);

    EXPECT_FALSE(world.loaded);
    EXPECT_TRUE(engine::Log::Contains("laying a flat stand-in road"));
    // Asserted because the loop below indexes ten pieces.
    ASSERT_EQ(world.pieceCount, 10);
    for (int i = 0; i < 10; ++i) {
        const auto& piece = world.road->terrains[static_cast<size_t>(i)];
        auto* trigger = piece->transform().Find("RoadObjects/HightScore/ParticleTrigger");
        EXPECT_EQ(trigger->gameObject().GetComponent<ParticleSpawner>()->triggerID,
                  i % 2 ? (i + 1) / 2 : 0);
    }
    EXPECT_TRUE(world.finishMarker);
    // The sky table is still complete.
    EXPECT_EQ(world.follow->themeColors.size(), 24u);
}

// Builds level 8 as a race does and compares the resulting objects with the same level read
// directly from its file.
TEST_F(LevelDataTest, TheRaceSceneGetsTheRoadItsTriggersAndEffects) {
    Keys::SelectedLevel.Set(8);
    const LevelData data = Level(8);
    content::LevelWorld world;
    {
        engine::World::ConstructionScope scope;
        world = content::BuildLevelWorld(8);
    }
    Frames(1);
    ASSERT_TRUE(world.loaded);
    EXPECT_EQ(SceneObject::FindWithTag("RoadSpawner"), world.mainTerrain.get());
    EXPECT_EQ(world.mainTerrain->name, "MainTerrain");
    EXPECT_EQ(world.road->thisTheme, 8);
    EXPECT_EQ(world.road->terrains.size(), data.pieces.size());
    // The terrains list holds every piece, but only the three in play are children of the road.
    EXPECT_EQ(world.road->transform().childCount(), 3) << "the road is laid";
    EXPECT_FLOAT_EQ(world.startDropHeight, -10.f);

    int kills = 0, crashes = 0, foundKills = 0, foundCrashes = 0;
    for (const auto& p : data.pieces) {
        kills += static_cast<int>(p.killZones.size());
        crashes += static_cast<int>(p.crashPoints.size());
    }
    // Goes through the terrains list and not the road's children, since the expected counts cover
    // the pieces outside the window as well.
    for (const auto& piece : world.road->terrains) {
        auto* hazards = piece->transform().Find("RoadObjects/Hazards");
        // Required on every piece, also on one with no hazards, and asserted because its children
        // are read next.
        ASSERT_NE(hazards, nullptr);
        for (engine::Transform* h : hazards->children()) {
            // CompareTag's bool adds 0 or 1, so a child with neither tag is not counted at all.
            foundKills += h->gameObject().CompareTag("DestroyZone");
            foundCrashes += h->gameObject().CompareTag("CrashPoint");
        }
        EXPECT_TRUE(piece->gameObject().CompareTag("Ground"));
        EXPECT_EQ(piece->gameObject().layer, content::kGroundLayer);
    }
    EXPECT_EQ(foundKills, kills);
    EXPECT_EQ(foundCrashes, crashes);

    EXPECT_EQ(world.finishMarker->name, "ThemeComplete");
    EXPECT_FLOAT_EQ(world.finishMarker->transform().position().x, data.FinishX());
    EXPECT_EQ(SceneObject::Find("ThemeComplete"), world.finishMarker.get());

    for (const char* path :
         {"FX/HighScoreFx", "FX/SamosaCollectFX", "FX/FuelCollectFx/Particle System"}) {
        auto* fx = world.loadObjs->transform().Find(path);
        ASSERT_NE(fx, nullptr) << path;
        EXPECT_NE(fx->gameObject().GetComponent<engine::ParticleSystem>(), nullptr) << path;
    }
    EXPECT_EQ(SceneObject::FindWithTag("LoadObjs"), world.loadObjs.get());

    ASSERT_NE(Environment2D::instance, nullptr);
    EXPECT_EQ(Environment2D::instance->mainTerrain.get(), world.road.get());
    EXPECT_EQ(Environment2D::instance->background->components.size(), 3u);
    // The background already has its three components, but no spawned layer may exist before there
    // is a car.
    EXPECT_TRUE(SceneObject::FindAllWithTag("BGSpawner").empty()) << "layers wait for the car";
    EXPECT_EQ(world.follow->themeColors.size(), 24u);
}

}  // namespace
}  // namespace game::test
