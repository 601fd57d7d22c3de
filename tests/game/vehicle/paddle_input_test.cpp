// The two paddles: what each press and release does to the car, and presses made before
// the run goes live.

#include "engine/ui/image.h"
#include "game/progress/keys.h"
#include "game/vehicle/switch_control.h"
#include "tests/game/vehicle/vehicle_fixture.h"

namespace game::test {
namespace {

// Presses the paddles through the input object and checks the controller's HoriTemp and the drive
// wheel's motor. In a live run a press acts at once; before that a held throttle is only
// remembered, and StartFuelCalculation applies it. The fixture therefore leaves gameStarted alone
// and each paddle test decides when the run begins. The last test needs no car: it covers the
// settings screen that stores the paddle layout.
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
        // The letters are applied in order with no frame between them, so the table checks what
        // the calls do by themselves.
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
    // A release is not symmetrical. GBg goes 1, -1 and stays at -1, because the brake was pressed
    // last; BGg goes -1, 1 and then 0 with the motor off, although the brake is still held.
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
        // The rows share one car, and a row such as "G" ends with its paddle held. Releasing both
        // gives the next row a clean start.
        Play("gb");  // both paddles up
        Play(row.presses);
        EXPECT_EQ(car->HoriTemp, row.horiTemp) << row.presses << ": " << row.situation;
        EXPECT_EQ(car->motorWheel->useMotor(), row.motorOn) << row.presses << ": " << row.situation;
    }
}

TEST_F(PaddleTest, BrakeOnTheGroundStopsTheSpinAndDrivesTheWheelBackwards) {
    manager->gameStarted = true;
    // A spin to cancel: the check after Brake() comes before any frame, so the press itself must
    // zero it.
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
    // The press is remembered in accelerateOn but does not reach the motor yet.
    EXPECT_EQ(car->HoriTemp, 0);
    EXPECT_FALSE(car->motorWheel->useMotor());
    EXPECT_NEAR(car->transform().position().x, x0, 0.05f);

    manager->StartFuelCalculation();  // the lights go out
    // Checked without stepping a frame: the call itself must pass the held throttle on, with no
    // new press.
    EXPECT_EQ(car->HoriTemp, 1);
    EXPECT_TRUE(car->motorWheel->useMotor());
    Frames(60);
    EXPECT_GT(car->transform().position().x, x0 + 1.f);
    // This is the controller's own flag, separate from the manager's.
    EXPECT_TRUE(car->gameStarted);
}

TEST_F(VehicleTest, TheLayoutSwitchStoresAndShowsTheChoice) {
    const engine::Color on{1, 0.8f, 0.2f, 1}, off{0.3f, 0.3f, 0.3f, 1};
    const engine::Color white{1, 1, 1, 1}, grey{100 / 255.f, 100 / 255.f, 100 / 255.f, 1};
    struct Row {
        int stored;
        bool pressLeft, pressRight;
        int storedAfter;
        // The left switch stands for stored value 1 and the right one for 0. Rows without a press
        // check what a newly opened screen shows; the other two start from the opposite value, so
        // the press has to change it.
        bool leftChosen;
    } rows[] = {
        {0, false, false, 0, false},  // created: shows the stored standard layout
        {1, false, false, 1, true},   // created: shows the stored swapped layout
        {0, true, false, 1, true},
        {1, false, true, 0, false},
    };
    for (const Row& row : rows) {
        Keys::SwipeControl.Set(row.stored);
        SceneObject* screen = SceneObject::Create("Settings");
        // Kept inactive until the references and colours below are filled in, so that nothing the
        // component does on becoming active finds them unset.
        screen->SetActive(false);
        auto* sw = screen->AddComponent<SwitchControl>();
        auto image = [&](const char* name) {
            return SceneObject::Create(name, &screen->transform())->AddComponent<engine::Image>();
        };
        sw->leftSwitch = &image("LeftSwitch")->gameObject();
        sw->rightSwitch = &image("RightSwitch")->gameObject();
        sw->leftPaddle = image("LeftPicture");
        sw->rightPaddle = image("RightPicture");
        sw->switchOn = on;
        sw->switchOff = off;
        screen->SetActive(true);
        if (row.pressLeft) sw->LeftControlOn();
        if (row.pressRight) sw->RightControlOn();
        EXPECT_EQ(Keys::SwipeControl.Get(), row.storedAfter);
        EXPECT_EQ(sw->leftSwitch->GetComponent<engine::Image>()->color, row.leftChosen ? on : off);
        EXPECT_EQ(sw->rightSwitch->GetComponent<engine::Image>()->color, row.leftChosen ? off : on);
        // The switches use the two colours handed in above, but white and grey are never passed to
        // the component: it brings those for the pictures itself.
        EXPECT_EQ(sw->leftPaddle->color, row.leftChosen ? white : grey);
        EXPECT_EQ(sw->rightPaddle->color, row.leftChosen ? grey : white);
        // The frame lets the destroyed screen go before the next row creates another under the
        // same name.
        engine::Destroy(screen);
        Frames(1);
    }
}

}  // namespace
}  // namespace game::test
