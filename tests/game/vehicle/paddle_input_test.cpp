// The two paddles: what each press and release does to the car, and presses made before
// the run goes live.

#include "tests/game/vehicle/vehicle_fixture.h"

namespace game::test {
namespace {

class PaddleTest : public VehicleTest {
  protected:
    void SetUp() override {
        VehicleTest::SetUp();
        FlatGround();
        car = SpawnPlayer();
        Frames(40);  // settle on the ground
    }
    /// "G" throttle pressed, "g" released, "B" brake pressed, "b" released.
    void Play(const std::string& presses) {
        for (char p : presses) {
            switch (p) {
                case 'G':
                    input->Gas();
                    break;
                case 'g':
                    input->ReleaseAccelerate();
                    break;
                case 'B':
                    input->Brake();
                    break;
                case 'b':
                    input->ReleaseGasBrake();
                    break;
            }
        }
    }
    CarController* car = nullptr;
};

TEST_F(PaddleTest, PressesAndReleasesFollowThePaddleTable) {
    struct Row {
        const char* presses;
        float horiTemp;
        bool motorOn;
        const char* situation;
    } rows[] = {
        {"G", 1, true, "throttle pressed"},
        {"B", -1, true, "brake pressed"},
        {"GBb", 1, true, "brake released while the throttle is held"},
        {"Bb", 0, false, "brake released, throttle not held"},
        {"GBg", -1, true, "throttle released after a later brake press"},
        {"Gg", 0, false, "throttle released alone"},
        {"BGg", 0, false, "throttle released while an earlier brake is held"},
        {"GB", -1, true, "the later press decides"},
        {"BG", 1, true, "the later press decides"},
    };
    manager->gameStarted = true;
    for (const Row& row : rows) {
        Play("gb");  // both paddles up
        Play(row.presses);
        EXPECT_EQ(car->HoriTemp, row.horiTemp) << row.presses << ": " << row.situation;
        EXPECT_EQ(car->motorWheel->useMotor(), row.motorOn) << row.presses << ": " << row.situation;
    }
}

TEST_F(PaddleTest, BrakeOnTheGroundStopsTheSpinAndDrivesTheWheelBackwards) {
    manager->gameStarted = true;
    car->rb->SetAngularVelocity(50);
    input->Brake();
    EXPECT_EQ(car->rb->angularVelocity(), 0);
    Frames(30);
    // Full motor power backwards: positive motor speed turns the wheel counter-clockwise.
    EXPECT_GT(car->motorWheel->motorSpeed(), 0.9f * car->powerTemp);
}

TEST_F(PaddleTest, ThrottleHeldThroughTheStartLightsDrivesOffWhenTheRunGoesLive) {
    const float x0 = car->transform().position().x;
    input->Gas();  // the lights are still on
    Frames(60);
    EXPECT_TRUE(input->accelerateOn);
    EXPECT_EQ(car->HoriTemp, 0);
    EXPECT_FALSE(car->motorWheel->useMotor());
    EXPECT_NEAR(car->transform().position().x, x0, 0.05f);

    manager->StartFuelCalculation();  // the lights go out
    EXPECT_EQ(car->HoriTemp, 1);
    EXPECT_TRUE(car->motorWheel->useMotor());
    Frames(60);
    EXPECT_GT(car->transform().position().x, x0 + 1.f);
    EXPECT_TRUE(car->gameStarted);
}

}  // namespace
}  // namespace game::test
