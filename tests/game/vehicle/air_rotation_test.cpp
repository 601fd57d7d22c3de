// Turning the car in the air with the paddles, in both control layouts.

#include "game/progress/keys.h"
#include "tests/game/vehicle/vehicle_fixture.h"

namespace game::test {
namespace {

class AirRotationTest : public VehicleTest {
  protected:
    void SetUp() override {
        VehicleTest::SetUp();
        FlatGround();
        manager->gameStarted = true;
    }
};

TEST_F(AirRotationTest, PaddlesTurnTheCarByLayout) {
    struct Row {
        int layoutAtCreation;
        int layoutLater;
        char paddle;  // 'G' throttle, 'B' brake, '-' none
        int turn;     // +1 counter-clockwise (nose up), -1 nose down, 0 none
        const char* what;
    } rows[] = {
        {0, 0, 'G', +1, "standard: throttle lifts the nose"},
        {0, 0, 'B', -1, "standard: brake drops the nose"},
        {1, 1, 'G', -1, "swapped: throttle drops the nose"},
        {1, 1, 'B', +1, "swapped: brake lifts the nose"},
        {0, 0, '-', 0, "no paddle, no torque"},
        {0, 1, 'G', +1, "a layout change waits for the next car"},
    };
    for (const Row& row : rows) {
        Keys::SwipeControl.Set(row.layoutAtCreation);
        CarController* car = SpawnPlayer(0, {0, 40});
        Keys::SwipeControl.Set(row.layoutLater);
        Frames(2);
        ASSERT_FALSE(car->isGrounded) << row.what;
        const float before = car->rb->angularVelocity();
        const float motorBefore = car->motorWheel->motorSpeed();
        if (row.paddle == 'G') input->Gas();
        if (row.paddle == 'B') input->Brake();
        Frames(5);
        const float change = car->rb->angularVelocity() - before;
        if (row.turn == 0)
            EXPECT_NEAR(change, 0, 1.f) << row.what;
        else
            EXPECT_GT(change * static_cast<float>(row.turn), 10.f) << row.what;
        // In the air the paddles only turn the car; the motor keeps its setting.
        EXPECT_EQ(car->motorWheel->motorSpeed(), motorBefore) << row.what;
        input->ReleaseAccelerate();
        input->ReleaseGasBrake();
        engine::Destroy(car->transform().parent() ? &car->transform().parent()->gameObject()
                                                  : &car->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace game::test
