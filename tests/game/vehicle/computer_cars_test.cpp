// Computer-driven cars: the rival group's chase throttle, freezing and waking friends'
// cars by their distance to the player, and removing cars that fell off the world.

#include "tests/game/vehicle/vehicle_fixture.h"

namespace game::test {
namespace {

// Puts computer cars on flat ground with a bare marker as the player, and checks how they react to
// the gap along x between the two. A test sets that gap by moving either the marker or the car,
// then steps a frame for the controller to notice. The race is live from SetUp on, and a test that
// needs it otherwise changes the manager's flags itself.
class ComputerCarTest : public VehicleTest {
  protected:
    void SetUp() override {
        VehicleTest::SetUp();
        FlatGround();
        SceneObject* p = SceneObject::Create("PlayerMark");
        player = &p->transform();
        manager->player = player;
        manager->gameStarted = true;
    }
    engine::Transform* player = nullptr;
};

TEST_F(ComputerCarTest, RivalCarChasesByItsLeadOverThePlayer) {
    CarController* rival = SpawnComputer(Control::ENEMY, {0, 1.2f}, 0, true);
    Frames(30);
    // All rows use one rival, so each starts from the state the last one left. The 1 at exactly 40
    // follows a coasting 0 at 50, so it cannot be left over from the throttle at 30; likewise 60
    // after 80 shows a Static body turning Dynamic again.
    struct Row {
        float ahead;
        float horiTemp;
        engine::BodyType body;
        const char* what;
    } rows[] = {
        {30, 1, engine::BodyType::Dynamic, "less than 40 ahead: throttle"},
        {50, 0, engine::BodyType::Dynamic, "between 40 and 70: coast"},
        {40, 1, engine::BodyType::Dynamic, "exactly 40: only the step's own throttle-on"},
        {50, 0, engine::BodyType::Dynamic, "coasting again"},
        {70, 1, engine::BodyType::Dynamic, "exactly 70: only the step's own throttle-on"},
        {80, 1, engine::BodyType::Static, "more than 70: waits in place"},
        {60, 0, engine::BodyType::Dynamic, "back within 70: moves again"},
        {-10, 1, engine::BodyType::Dynamic, "behind the player: throttle"},
    };
    // With the player at x = 0, the rival's x is its lead.
    player->SetPosition({0, 0, 0});
    for (const Row& row : rows) {
        // The whole car moves so that its body stands exactly `ahead` before the player.
        const Vec2 body = rival->rb->position();
        const float dx = row.ahead - body.x;
        // The other parts shift by the same dx to keep the car in one piece: from 30.5 to 50 they
        // move 19.5. The body itself gets the absolute x, since adding dx could round it off the
        // exact 40 and 70 limits.
        for (auto* part : rival->transform().parent()->GetComponentsInChildren<engine::RigidBody>())
            if (part != rival->rb.get()) part->SetPosition(part->position() + Vec2{dx, 0});
        rival->rb->SetPosition({row.ahead, body.y});
        Frames(1);
        EXPECT_EQ(rival->enemyDistance, row.ahead) << row.what;
        EXPECT_EQ(rival->HoriTemp, row.horiTemp) << row.what;
        EXPECT_EQ(rival->rb->bodyType(), row.body) << row.what;
    }
}

TEST_F(ComputerCarTest, AFriendsCarBelowTheWorldIsRemovedOnce) {
    CarController* friendCar = SpawnComputer(Control::AI, {0, -25});
    // The Ref turns false once the object is destroyed, so it can be tested after the frame.
    engine::Ref<SceneObject> root = &friendCar->transform().parent()->gameObject();
    // Any count above one would do: a single removal leaves 2, while a removal counted on each of
    // the five steps would take off more.
    manager->friendsCarSpawned = 3;
    // Five physics steps in one frame before the car is gone at its end.
    engine::World::Get().RunFrame(5.0 / 60.0);
    EXPECT_FALSE(root);
    EXPECT_EQ(manager->friendsCarSpawned, 2);
}

TEST_F(ComputerCarTest, AFriendsCarFarAheadFreezesAndWakesWhenThePlayerComesNear) {
    CarController* friendCar = SpawnComputer(Control::AI, {0, 1.2f});
    player->SetPosition({-150, 0, 0});
    manager->gameStarted = false;
    Frames(70);  // its bodies are gathered 1 s after start
    // With an empty list the loops over rigids below would pass without checking anything.
    ASSERT_FALSE(friendCar->rigids.empty());
    manager->gameStarted = true;
    // A gap of 110 freezes the car and the gap of 60 further down wakes it; the test does not pin
    // the limit between them.
    player->SetPosition({friendCar->transform().position().x - 110, 0, 0});
    Frames(1);
    EXPECT_TRUE(friendCar->deactivateAIs);
    EXPECT_TRUE(manager->deactivateAIs);
    for (auto& body : friendCar->rigids) {
        EXPECT_EQ(body->bodyType(), engine::BodyType::Kinematic);
        EXPECT_FALSE(body->simulated());
    }
    const Vec3 frozenAt = friendCar->transform().position();
    Frames(30);
    EXPECT_EQ(friendCar->transform().position(), frozenAt);

    player->SetPosition({frozenAt.x - 60, 0, 0});
    Frames(1);
    EXPECT_FALSE(friendCar->deactivateAIs);
    EXPECT_FALSE(manager->deactivateAIs);
    for (auto& body : friendCar->rigids) {
        EXPECT_EQ(body->bodyType(), engine::BodyType::Dynamic);
        EXPECT_TRUE(body->simulated());
    }
}

TEST_F(ComputerCarTest, AFriendsCarFreezesWhenTheRunIsOver) {
    CarController* friendCar = SpawnComputer(Control::AI, {0, 1.2f});
    // Only 5 m apart, so distance cannot be the cause of the freeze; the change of isDead is.
    player->SetPosition({-5, 0, 0});
    Frames(70);
    EXPECT_FALSE(friendCar->deactivateAIs);
    manager->isDead = true;
    Frames(1);
    EXPECT_TRUE(friendCar->deactivateAIs);
}

}  // namespace
}  // namespace game::test
