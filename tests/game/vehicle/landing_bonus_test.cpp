// What the car asks the race manager to pay when it lands: air time and flips.

#include "tests/game/vehicle/vehicle_fixture.h"

namespace game::test {
namespace {

class LandingTest : public VehicleTest {
  protected:
    void SetUp() override {
        VehicleTest::SetUp();
        FlatGround();
        car = SpawnPlayer();
        car->awardIfNotOut = [this](int coins, const std::string& txt, float delay) {
            calls.push_back({coins, txt, delay});
        };
        manager->gameStarted = true;
        Frames(40);
    }
    CarController* car = nullptr;
    std::vector<AwardCall> calls;
};

TEST_F(LandingTest, LandingPaysAirTimeAndWholeTurns) {
    struct Row {
        float airTime, onAir, speed, miles;
        int flips;
        std::vector<AwardCall> expected;
        const char* what;
    } rows[] = {
        {1.4f, 8, 8, 30, 0, {{5, "AirTime", 0}}, "a high jump of 1.4 s"},
        {1.4f, 8, 8, 30, 3, {{5, "AirTime", 1.5f}, {25, "GotRoll", 0}}, "with three half-turns"},
        {2.5f, 8, 8, 30, 0, {{10, "AirTime", 0}}, "2.5 s rounds to 2"},
        {3.5f, 8, 8, 30, 0, {{20, "AirTime", 0}}, "3.5 s rounds to 4"},
        {1.4f, 8, 7, 30, 0, {}, "speed 7 is not enough"},
        {1.4f, 8, 7, 30, 2, {{25, "GotRoll", 0}}, "flips still pay when slow"},
        {1.4f, 8, 8, 20, 3, {{25, "GotRoll", 0}}, "no air time in the first 20 m"},
        {1.4f, 0, 8, 30, 0, {}, "a jump lower than 7 m"},
        {0.4f, 8, 8, 30, 0, {}, "less than half a second"},
        {0.2f, 3, 3, 30, 1, {{0, "GotRoll", 0}}, "one half-turn pays 0 but still calls"},
    };
    for (const Row& row : rows) {
        calls.clear();
        // The landing step reads the speed measured in the step before it.
        car->rb->SetVelocity({row.speed, 0});
        Frames(1);
        ASSERT_TRUE(car->isGrounded);
        ASSERT_TRUE(calls.empty());
        car->airTime = row.airTime;
        car->onAir = row.onAir;
        car->flips = row.flips;
        manager->currentmiles = row.miles;
        car->rb->SetVelocity({row.speed, 0});
        Frames(1);
        EXPECT_EQ(calls, row.expected) << row.what;
        EXPECT_EQ(car->flips, 0) << row.what;
        EXPECT_EQ(car->airTime, 0) << row.what;
        EXPECT_EQ(car->onAir, 0) << row.what;
    }
}

TEST_F(LandingTest, AQualifyingLandingSetsTheTrickFlag) {
    manager->trickBonus = false;
    car->rb->SetVelocity({8, 0});
    Frames(1);
    car->airTime = 1.4f;
    car->onAir = 8;
    manager->currentmiles = 5;  // too early for coins, not for the flag
    Frames(1);
    EXPECT_TRUE(manager->trickBonus);
    EXPECT_TRUE(calls.empty());
}

TEST_F(LandingTest, ARealBackflipFromHighUpPaysAirTimeThenTheTurn) {
    // Dropped 14 m above the road with a backwards spin: in the air until the body is
    // 2.1 m above the road, sqrt(2 x 11.9 / 9.81) = 1.56 s, counted as 2 s.
    engine::Prefs::DeleteAll();
    Place(car, {10, 14});
    for (auto* body : car->transform().parent()->GetComponentsInChildren<engine::RigidBody>())
        body->SetVelocity({9, 0});
    car->rb->SetAngularVelocity(250);
    manager->currentmiles = 30;
    Frames(150);
    EXPECT_EQ(calls, (std::vector<AwardCall>{{10, "AirTime", 1.5f}, {25, "GotRoll", 0}}));
    EXPECT_GT(CarController::rv_totalAirTime(), 1.5f);
}

}  // namespace
}  // namespace game::test
