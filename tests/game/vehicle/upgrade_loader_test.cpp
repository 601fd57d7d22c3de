// The car's loader: stored upgrade levels into the controller, stored and random looks,
// live upgrades, and stored indices outside their tables.

#include <set>

#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "game/progress/keys.h"
#include "game/vehicle/car_customization_loader.h"
#include "game/vehicle/car_movement_limitation.h"
#include "game/vehicle/upgrade_loader_ui.h"
#include "tests/game/vehicle/vehicle_fixture.h"

namespace game::test {
namespace {

// Checks how a car picks up its upgrades and looks. A test writes the stored keys first and then
// spawns a car through the fixture, because the loader reads the keys while the car is being set
// up. It then compares controller fields with the catalogue tables of that car. Looks are checked
// backwards: the picture or material on the car is searched in the loader's lists and turned into
// an index. The last two tests use the plain fixture, as they build a preview car and a blocking
// volume instead of a driven car.
class UpgradeLoaderTest : public VehicleTest {
  protected:
    static const content::CarData& Data(int c) { return *content::CarCatalogue::Get().Hero(c); }
    static CarCustomizationLoader* LooksOf(CarController* cc) {
        return cc->GetComponentInParent<CarCustomizationLoader>(true);
    }
    /// Index of the back wheel's picture in the loader's wheel list.
    static int WheelIndex(CarController* cc) {
        // The list entries are resolved to sprites before they are compared. The first match wins,
        // and -1 means the wheel shows a picture from outside the list.
        const auto& list = LoaderOf(cc)->wheelUpgrade;
        const engine::Sprite& shown = LooksOf(cc)->BackWheel->sprite;
        for (size_t i = 0; i < list.size(); ++i)
            if (engine::Sprites::Get(list[i]) == shown) return static_cast<int>(i);
        return -1;
    }
    // Same search for the body, but the list already holds the materials, so entries are compared
    // directly. -1 again means no match.
    static int PaintIndex(CarController* cc) {
        const auto& list = LoaderOf(cc)->bodyUpgrade;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == LooksOf(cc)->Body->material) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(UpgradeLoaderTest, StoredLevelsPickTheirTableEntries) {
    // No key at all is level 0.
    CarController* fresh = SpawnPlayer(0);
    Frames(2);
    EXPECT_EQ(fresh->motorPower, Data(0).engineUpgrade[0]);
    EXPECT_EQ(fresh->maxSpeed, Data(0).speedUpgrade[0]);
    EXPECT_EQ(fresh->RotateForce, Data(0).rotateUpgrade[0]);
    EXPECT_EQ(manager->FuelTime, Data(0).fuelUpgrade[0]);

    // Four different levels, so a value read through the wrong key or from the wrong table would
    // show up.
    Keys::Engine(5).Set(2);
    Keys::Speed(5).Set(3);
    Keys::Suspension(5).Set(1);
    Keys::Fuel(5).Set(4);
    // Spawned 20 m along the road to keep it clear of the first car.
    CarController* upgraded = SpawnPlayer(5, {20, 1.2f});
    Frames(2);
    EXPECT_EQ(upgraded->motorPower, Data(5).engineUpgrade[2]);
    EXPECT_EQ(upgraded->maxSpeed, Data(5).speedUpgrade[3]);
    EXPECT_EQ(upgraded->RotateForce, Data(5).rotateUpgrade[1]);
    // The fuel time lives on the shared race manager, so the car spawned last has replaced the
    // value checked for the first one.
    EXPECT_EQ(manager->FuelTime, Data(5).fuelUpgrade[4]);
}

TEST_F(UpgradeLoaderTest, LaterLevelsStrengthenTheMotorButNotTheTopSpeed) {
    Keys::SelectedLevel.Set(10);
    CarController* car = SpawnPlayer(0);
    Frames(2);
    // With level 10 selected the base power is 1.5 times the table entry. The top speed below must
    // still equal its entry exactly.
    EXPECT_FLOAT_EQ(car->powerTemp, Data(0).engineUpgrade[0] * 1.5f);
    EXPECT_EQ(car->maxSpeed, Data(0).speedUpgrade[0]);
}

TEST_F(UpgradeLoaderTest, StoredLooksOfTheHeroAndRivalGroups) {
    // The look keys count cars from 1, so car 3 uses key 4. The upgrade level keys use the car
    // index itself.
    Keys::WheelID(4).Set(14);  // car 3
    Keys::CarColorID(4).Set(13);
    Keys::MgwWheelID(4).Set(1);
    Keys::MgwCarColorID(4).Set(20);
    CarController* hero = SpawnPlayer(3);
    EXPECT_EQ(WheelIndex(hero), 14);
    EXPECT_EQ(PaintIndex(hero), 13);
    // Must be stored before the next spawn. The car template stays the same, so only the driver
    // can explain the different looks.
    Keys::CharacterID.Set(3);  // a rival-group driver reads the "Mgw" keys
    CarController* rivalDriven = SpawnPlayer(3, {20, 1.2f});
    EXPECT_EQ(WheelIndex(rivalDriven), 1);
    EXPECT_EQ(PaintIndex(rivalDriven), 20);
}

TEST_F(UpgradeLoaderTest, AFriendsCarDrivesWithThePlayersLevelsAndRandomLooksOfItsCar) {
    Keys::Engine(3).Set(2);
    std::set<int> wheels, paints;
    // Enough draws for each of the three values to turn up. The fixture seeds the random
    // generator, which makes the outcome repeatable.
    for (int i = 0; i < 40; ++i) {
        CarController* friendCar = SpawnComputer(Control::AI, {10.f * i, 1.2f}, 3);
        LoaderOf(friendCar)->LoadUpgradesRand(3);
        EXPECT_EQ(friendCar->motorPower, Data(3).engineUpgrade[2]);
        wheels.insert(WheelIndex(friendCar));
        paints.insert(PaintIndex(friendCar));
    }
    // The looks of car c start at 4 * c, here 4 * 3 = 12. The random choice covers 12 to 14, and
    // 15 is not drawn.
    EXPECT_EQ(wheels, (std::set<int>{12, 13, 14}));
    EXPECT_EQ(paints, (std::set<int>{12, 13, 14}));

    std::set<int> lastCar;
    for (int i = 0; i < 30; ++i) {
        CarController* friendCar = SpawnComputer(Control::AI, {10.f * i, 20}, 12);
        LoaderOf(friendCar)->LoadUpgradesRand(12);
        lastCar.insert(WheelIndex(friendCar));
    }
    // Car 12 starts at 4 * 12 = 48 and draws from four wheels, 48 to 51, one more than car 3.
    EXPECT_EQ(lastCar, (std::set<int>{48, 49, 50, 51}));
}

TEST_F(UpgradeLoaderTest, TheRivalCarAlwaysGetsWheelZeroAndOneOfTheFirst27Paints) {
    std::set<int> paints;
    for (int i = 0; i < 200; ++i) {
        CarController* rival = SpawnComputer(Control::ENEMY, {10.f * i, 1.2f}, 0, true);
        LoaderOf(rival)->LoadUpgradesRand(18);
        EXPECT_EQ(WheelIndex(rival), 0);
        paints.insert(PaintIndex(rival));
    }
    // The set is sorted, so its two ends bound all the paints drawn. A paint missing from the list
    // would enter as -1 and fail here.
    EXPECT_EQ(*paints.begin(), 0);
    EXPECT_EQ(*paints.rbegin(), 26);
}

TEST_F(UpgradeLoaderTest, LiveEngineUpgradeOnlyAboveTheStoredLevelAndInsideTheTable) {
    const auto& table = Data(0).engineUpgrade;
    struct Row {
        int stored, id;
        float motorPower;
    } rows[] = {
        {2, 2, table[2]},                               // not above the stored level: unchanged
        {1, 2, table[2]},                               // a better engine for this run
        {1, static_cast<int>(table.size()), table[1]},  // beyond the table: ignored
        {0, -1, table[0]},
    };
    for (const Row& row : rows) {
        Keys::Engine(0).Set(row.stored);
        CarController* car = SpawnPlayer(0);
        // Time is stopped so that the check below can tell whether the call started it again. It
        // happens after the spawn, which runs at normal speed.
        engine::Time::timeScale = 0;
        LoaderOf(car)->LiveCarEngineUpgrade(row.id);
        // No frame runs between the call and this check, so the value is what the call itself left
        // behind.
        EXPECT_EQ(car->motorPower, row.motorPower) << row.stored << " -> " << row.id;
        EXPECT_EQ(Keys::Engine(0).Get(), row.stored);  // the stored level stays
        // Only the row {1, 2} passes both tests: 2 is above 1 and inside the table. The other rows
        // must leave the time scale at 0.
        const bool applied = row.id > row.stored && row.id < static_cast<int>(table.size());
        EXPECT_EQ(engine::Time::timeScale, applied ? 1.f : 0.f);
        engine::Time::timeScale = 1;
    }
}

TEST_F(UpgradeLoaderTest, LiveEngineUpgradeLastsBeyondTheNextFrame) {
    Keys::Engine(0).Set(0);
    CarController* car = SpawnPlayer(0);
    Frames(2);  // started: the motor power is rebuilt from its base every frame
    const float before = car->motorPower;
    LoaderOf(car)->LiveCarEngineUpgrade(2);
    Frames(3);
    EXPECT_GT(car->motorPower, before);
    // The upgrade has to reach powerTemp, the base of the per-frame rebuild. Written to motorPower
    // alone, it would be gone after one frame.
    EXPECT_FLOAT_EQ(car->motorPower, car->powerTemp);
}

TEST_F(UpgradeLoaderTest, LiveSpeedUpgradeRaisesTheTopSpeedForThisRun) {
    Keys::Speed(0).Set(1);
    CarController* car = SpawnPlayer(0);
    // Level 3 is above the stored 1. The stored level must survive, since the upgrade is meant for
    // this run only.
    LoaderOf(car)->LiveCarSpeedUpgrade(3);
    EXPECT_EQ(car->maxSpeed, Data(0).speedUpgrade[3]);
    EXPECT_EQ(Keys::Speed(0).Get(), 1);
}

TEST_F(UpgradeLoaderTest, TheWheelListCountsOnlyWithFourOrMoreRenderers) {
    // One count below the threshold of four and one exactly on it.
    for (int count : {2, 4}) {
        CarController* car = SpawnComputer(Control::AI, {0, 1.2f}, 1);
        CarCustomizationLoader* looks = LooksOf(car);
        std::vector<engine::Ref<engine::SpriteRenderer>> listed;
        for (int i = 0; i < count; ++i)
            listed.emplace_back(SceneObject::Create("Listed", &car->transform())
                                    ->AddComponent<engine::SpriteRenderer>());
        looks->wheels = listed;
        LoaderOf(car)->LoadUpgradesRand(1);
        const engine::Sprite& shown = looks->BackWheel->sprite;
        // The new renderers start without a picture. If the wheel had none either, the comparison
        // below would see them as equal and prove nothing.
        ASSERT_TRUE(shown);
        for (auto& r : listed) EXPECT_EQ(r->sprite == shown, count >= 4) << count << " renderers";
        // The car's own two wheels are dressed in both cases, whatever the length of the list.
        EXPECT_EQ(looks->FrontWheel->sprite, shown);
    }
}

TEST_F(UpgradeLoaderTest, StoredIndicesOutsideTheTablesAreLoggedAndReplaced) {
    Keys::Engine(0).Set(50);
    Keys::Suspension(0).Set(-3);
    Keys::WheelID(1).Set(99);
    Keys::CarColorID(1).Set(500);
    CarController* car = SpawnPlayer(0);
    // Levels go to the nearest end of their table: 50 becomes the last entry and -3 the first.
    EXPECT_EQ(car->motorPower, Data(0).engineUpgrade.back());
    EXPECT_EQ(car->RotateForce, Data(0).rotateUpgrade.front());
    // Looks do not go to the nearest end. Both 99 and 500 fall back to index 0.
    EXPECT_EQ(WheelIndex(car), 0);
    EXPECT_EQ(PaintIndex(car), 0);
    EXPECT_TRUE(engine::Log::Contains("Engine level of car 0 50 is outside its table"));
    EXPECT_TRUE(engine::Log::Contains("Wheel of car 0"));
}

TEST_F(UpgradeLoaderTest, AReplayRecordDressesTheCar) {
    CarController* car = SpawnComputer(Control::AI, {0, 1.2f}, 2);
    // Three different indices, so that front wheel, back wheel and paint cannot be mixed up
    // unnoticed.
    LoaderOf(car)->LoadUpgrades(
        R"({"frontWheelIndex": 9, "backWheelIndex": 10, "materialIndex": 11})");
    const auto& wheels = LoaderOf(car)->wheelUpgrade;
    // Front and back are compared separately, because WheelIndex looks at the back wheel only.
    EXPECT_EQ(LooksOf(car)->FrontWheel->sprite, engine::Sprites::Get(wheels[9]));
    EXPECT_EQ(LooksOf(car)->BackWheel->sprite, engine::Sprites::Get(wheels[10]));
    EXPECT_EQ(PaintIndex(car), 11);
    LoaderOf(car)->LoadUpgrades("not json");  // logged, nothing changes
    EXPECT_EQ(PaintIndex(car), 11);
    EXPECT_TRUE(engine::Log::Contains("LoadUpgrades"));
}

TEST_F(VehicleTest, PreviewCarsShowTheStoredLooksOfTheirDriverGroup) {
    Keys::WheelID(4).Set(13);  // hero car 3
    Keys::CarColorID(4).Set(15);
    Keys::MgwWheelID(1).Set(2);  // the rival group's preview reads look 1
    Keys::MgwCarColorID(1).Set(9);
    struct Row {
        int character;
        int car;
        bool rivalGroup;
        int wheel, paint;  // -1: left as built
    } rows[] = {
        {0, 3, false, 13, 15},
        {3, 0, true, 2, 9},     // the preview with carID 7 (rival-group car 0)
        {3, 3, false, -1, -1},  // other previews stay as they are for the rival group
    };
    for (const Row& row : rows) {
        // Stored before the preview is created: it dresses itself during Instantiate, and the
        // checks follow without a frame in between.
        Keys::CharacterID.Set(row.character);
        SceneObject* preview =
            engine::Instantiate(content::PreviewCarTemplate(row.car, row.rivalGroup));
        auto* ui = preview->GetComponent<UpgradeLoaderUI>();
        auto* looks = preview->GetComponent<CarCustomizationLoader>();
        // A preview carries separate lists for the two driver groups, and an index only has
        // meaning within its own list.
        const auto& wheels = row.rivalGroup ? ui->mogwitsWheelUpgrade : ui->wheelUpgrade;
        const auto& paints = row.rivalGroup ? ui->mogwitsBodyUpgrade : ui->bodyUpgrade;
        // A preview left as built shows entry 0 of its lists, so -1 turns into an expected index
        // of 0.
        const int wheel = row.wheel < 0 ? 0 : row.wheel;
        const int paint = row.paint < 0 ? 0 : row.paint;
        const engine::Sprite shown = engine::Sprites::Get(wheels[static_cast<size_t>(wheel)]);
        EXPECT_EQ(looks->BackWheel->sprite, shown) << row.character;
        EXPECT_EQ(looks->FrontWheel->sprite, shown) << row.character;
        EXPECT_EQ(looks->Body->material, paints[static_cast<size_t>(paint)]) << row.character;
        engine::Destroy(preview);
        Frames(1);
    }
}

TEST_F(VehicleTest, TheBlockingVolumeTrailsAtMost50MetresBehind) {
    SceneObject* volume = SceneObject::Create("BlockVolume");
    volume->transform().SetPosition({-10, 0, 0});
    SceneObject* car = SceneObject::Create("Car");
    car->AddComponent<CarMovementLimitation>()->BlockVolume = volume;
    Frames(2);
    struct Row {
        // The volume keeps its place from row to row, so the order matters. At 30 the gap is 40
        // and nothing moves; at 60 it is 70, so the volume goes to 60 - 50 = 10. Driving back from
        // 120 to 90 leaves it at 70, as it does not move backwards.
        float carX;
        float volumeX;
    } rows[] = {{30, -10}, {60, 10}, {100, 50}, {120, 70}, {90, 70}};
    for (const Row& row : rows) {
        car->transform().SetPosition({row.carX, 3, 0});
        // 31 frames of 1/60 s are about 0.517 s, just long enough to contain one check.
        Frames(31);  // one check every 0.5 s
        // The car is at height 3 while the volume stays at 0: only x follows.
        EXPECT_EQ(volume->transform().position(), (Vec3{row.volumeX, 0, 0})) << row.carX;
    }
}

}  // namespace
}  // namespace game::test
