// Cars landing on their roof: the player's car is set back on its wheels a second of real
// time later; a friend's car freezes at once and goes 3 s later.

#include "content/cars/car_templates.h"
#include "content/layers.h"
#include "content/race/race_car_parts.h"
#include "engine/physics/chain_collider.h"
#include "engine/physics/rigid_body.h"
#include "game/race/dead_trigger.h"
#include "tests/game/race/race_fixture.h"

namespace game::test {
namespace {

class RoofTest : public RaceFixture {
  protected:
    void SetUp() override {
        RaceFixture::SetUp();
        content::DefineLayers();
        content::AddRaceCarParts();
        SceneObject* ground = SceneObject::Create("Ground");
        ground->tag = "Ground";
        ground->layer = content::kGroundLayer;
        ground->AddComponent<ChainCollider>()->SetPoints({{200, 0}, {-200, 0}});
    }
    void TearDown() override {
        RaceFixture::TearDown();
        content::DefineLayers();
    }
    /// A car made from hero template 0, dropped upside down onto the ground.
    CarController* UpsideDown(CarController::ControlType type, float x) {
        SceneObject* root = Instantiate(content::HeroCarTemplate(0), {x, 2.5f, 0}, 180);
        CarController* cc = root->GetComponentInChildren<CarController>(true);
        cc->controlType = type;
        if (type == CarController::ControlType::PLAYER) cc->StartNow();
        return cc;
    }
};

TEST_F(RoofTest, ThePlayersCarIsRightedOneSecondOfRealTimeAfterLandingOnItsRoof) {
    Live();
    CarController* car = UpsideDown(CarController::ControlType::PLAYER, 0);
    Frames(40);  // lands on its roof
    const float upside = std::fabs(Mathf::DeltaAngle(0, car->transform().rotation()));
    ASSERT_GT(upside, 120.f);
    Time::timeScale = 0.5f;  // the wait is in real time: slow motion does not stretch it
    Frames(50);
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(0, car->transform().rotation())), 120.f);
    Frames(30);
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(0, car->transform().rotation())), 30.f);
    EXPECT_FALSE(gm->isDead);  // overturning never ends the run
    Time::timeScale = 1;
    Frames(120);
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(0, car->transform().rotation())), 30.f);
}

TEST_F(RoofTest, AFriendsCarOnItsRoofFreezesAndGoesThreeSecondsLater) {
    Live();
    gm->friendsCarSpawned = 2;
    CarController* car = UpsideDown(CarController::ControlType::AI, 20);
    Ref<SceneObject> root(&car->transform().root().gameObject());
    Frames(40);
    auto* rb = car->GetComponent<RigidBody>();
    EXPECT_FALSE(rb->simulated());
    EXPECT_EQ(rb->bodyType(), BodyType::Kinematic);
    Frames(170);
    EXPECT_TRUE(root);
    Frames(30);
    EXPECT_FALSE(root);
    EXPECT_EQ(gm->friendsCarSpawned, 1);
}

}  // namespace
}  // namespace game::test
