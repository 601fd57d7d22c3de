// Contacts: who hears what, exits when a side stops, colliders that move with their
// transform, ray casts and the layer matrix.

#include <gmock/gmock.h>

#include <functional>

#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::test {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

// Each case starts from a fresh world where a trigger gate and a car overlap and both have logged
// their enter. One side is then stopped, and the journal is read before any frame runs, so the
// exit has to be sent from within the stopping call itself. The side that is disabled, deactivated
// or destroyed hears nothing; only the other one does.
TEST_F(PhysicsTest, TriggerExitsWhenEitherSideStops) {
    struct Case {
        const char* what;
        std::function<void(SceneObject* gate, SceneObject* car)> stop;
        std::vector<std::string> heard;  // at once, before any further step
    };
    const Case cases[] = {
        {"car collider disabled",
         [](SceneObject*, SceneObject* car) {
             car->GetComponent<BoxCollider>()->SetEnabled(false);
         },
         {"gate:triggerExit:car"}},
        {"car deactivated",
         [](SceneObject*, SceneObject* car) { car->SetActive(false); },
         {"gate:triggerExit:car"}},
        {"car destroyed",
         [](SceneObject*, SceneObject* car) {
             Destroy(car);
             // The flush carries out the queued destruction inside the case, so the exit is
             // already in the journal when it is checked and does not wait for a frame.
             World::Get().FlushDestroyed();
         },
         {"gate:triggerExit:car"}},
        {"gate collider disabled",
         [](SceneObject* gate, SceneObject*) {
             gate->GetComponent<BoxCollider>()->SetEnabled(false);
         },
         {"car:triggerExit:gate"}},
        {"car body not simulated",
         [](SceneObject*, SceneObject* car) {
             // Only the body leaves the simulation here; both objects and their colliders stay
             // enabled, so this is the one case where both sides hear the exit.
             car->GetComponent<RigidBody>()->SetSimulated(false);
         },
         {"gate:triggerExit:car", "car:triggerExit:gate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Reset();
        // Cleared after the reset, so whatever the previous case's objects log while they go is
        // dropped as well.
        journal.clear();
        SceneObject* gate = Object("gate", {0, 0});
        Box(gate, {2, 2}, true);
        Listen(gate, "gate");
        SceneObject* car = Object("car", {0, 0});
        // Without gravity the car stays inside the gate, so an exit can come only from the stop
        // under test and not from falling out.
        Body(car)->SetGravityScale(0);
        Box(car, {1, 1});
        Listen(car, "car");
        Frames(1);
        EXPECT_THAT(journal,
                    UnorderedElementsAre("gate:triggerEnter:car", "car:triggerEnter:gate"));
        journal.clear();
        c.stop(gate, car);
        EXPECT_THAT(journal, UnorderedElementsAreArray(c.heard));
        journal.clear();
        // Two further steps must add nothing: the exit may not be reported a second time, and the
        // stopped pair may not enter again.
        Frames(2);
        EXPECT_THAT(journal, IsEmpty());
    }
}

// The car object holds the body while its children hull and sensor hold the colliders, so the
// journal shows which object each callback goes to. A solid contact is heard by the collider's
// object and by the body's object; a trigger contact is heard by the collider's object alone,
// which is why no "body:trigger..." line appears.
TEST_F(PhysicsTest, CollisionsReachTheColliderAndBodyObjectsTriggersOnlyTheCollider) {
    SceneObject* ground = Object("ground", {0, -0.5f});
    BoxCollider* groundBox = Box(ground, {20, 1});
    Listen(ground, "ground");
    SceneObject* car = Object("car", {0, 1});
    RigidBody* body = Body(car);
    ContactLog* bodyLog = Listen(car, "body");
    SceneObject* hull = Object("hull", {0, 1}, car);
    BoxCollider* hullBox = Box(hull, {1, 1});
    Listen(hull, "hull");
    SceneObject* sensor = Object("sensor", {2, 1}, car);
    Box(sensor, {0.5f, 3}, true);  // reaches the ground while the hull is still above it
    Listen(sensor, "sensor");

    // One second covers the fall and some time at rest. The matcher wants each line exactly once,
    // so a contact that lasts must not be announced again on later steps.
    Frames(60);
    EXPECT_THAT(journal,
                UnorderedElementsAre("sensor:triggerEnter:ground", "ground:triggerEnter:sensor",
                                     "hull:collisionEnter:ground", "body:collisionEnter:ground",
                                     "ground:collisionEnter:hull"));
    // This is the collision as the car's body object heard it: the plain fields describe the other
    // side and the "own" fields this side. The ground has no RigidBody, hence the null one below.
    const Collision& c = bodyLog->last;
    EXPECT_EQ(c.collider, groundBox);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.ownCollider, hullBox);
    EXPECT_EQ(c.ownRigidbody, body);
    EXPECT_EQ(&c.gameObject(), ground);
    // A box lying flat on a box touches along an edge, which Box2D describes with two points. Both
    // lie near y = 0, the top of the ground: centre -0.5 plus half its height of 1.
    EXPECT_EQ(c.contactCount, 2);
    EXPECT_NEAR(c.normal.x, 0.f, 1e-5f);
    EXPECT_NEAR(c.normal.y, 1.f, 1e-5f);   // from the ground towards the car
    EXPECT_GT(c.relativeVelocity.y, 1.f);  // the ground "comes up" at the falling car
    for (int i = 0; i < c.contactCount; ++i) EXPECT_NEAR(c.contacts[i].point.y, 0.f, 0.02f);

    journal.clear();
    // Moving the body takes both child colliders off the ground at once. The exits are checked
    // after one step and must mirror the five enters.
    body->SetPosition({0, 8});
    Frames(1);
    EXPECT_THAT(journal,
                UnorderedElementsAre("sensor:triggerExit:ground", "ground:triggerExit:sensor",
                                     "hull:collisionExit:ground", "body:collisionExit:ground",
                                     "ground:collisionExit:hull"));
}

TEST_F(PhysicsTest, AnObjectMadeDuringAStepHearsItsFirstContact) {
    // A spawner drops a coin trigger onto a resting car from inside a physics step; the
    // coin's listener has not started when the contact begins, and still hears it.
    struct Spawner : Component {
        PhysicsTest* test;
        explicit Spawner(PhysicsTest* t) : test(t) {}
        void OnPhysicsStep() override {
            // The hook runs on every physics step, so the flag keeps it to one coin; a second coin
            // would add a second line to the journal.
            if (done) return;
            done = true;
            SceneObject* coin = PhysicsTest::Object("coin", {0, 0});
            PhysicsTest::Box(coin, {0.5f, 0.5f}, true);
            // Object and Box are static, but Listen hands out the fixture's own journal, so it
            // needs the test instance passed in through the constructor.
            test->Listen(coin, "coin");
        }
        bool done = false;
    };
    SceneObject* car = Object("car", {0, 0});
    Body(car)->SetGravityScale(0);
    Box(car, {1, 1});
    car->AddComponent<Spawner>(this);
    Frames(1);
    // The car has no ContactLog, so the coin's line is the only one possible.
    EXPECT_THAT(journal, UnorderedElementsAre("coin:triggerEnter:car"));
}

// Moving either the piece or its parent to x = 10 puts the box in the same place, because both
// start at the origin. All four combinations must therefore pass the same checks, with a static
// body or with none.
TEST_F(PhysicsTest, StaticCollidersAreHitWhereTheirTransformMoved) {
    struct Case {
        const char* what;
        bool staticBody;  // a static RigidBody on the piece instead of none
        bool moveRoot;    // move the road root instead of the piece
    };
    const Case cases[] = {
        {"body-less piece moved", false, false},
        {"body-less piece, road moved", false, true},
        {"static body moved", true, false},
        {"static body, road moved", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Reset();
        SceneObject* road = Object("road", {0, 0});
        SceneObject* piece = Object("piece", {0, 0}, road);
        if (c.staticBody) Body(piece, BodyType::Static);
        BoxCollider* box = Box(piece, {2, 1});
        Frames(1);
        EXPECT_EQ(Physics::Raycast({0, 10}, {0, -1}).collider, box);

        (c.moveRoot ? road : piece)->transform().SetPosition({10, 0});
        // No frame runs between the move and these rays, so a query must already see the new
        // transform: the old place is empty and the new one is hit.
        EXPECT_FALSE(Physics::Raycast({0, 10}, {0, -1}));
        RaycastHit hit = Physics::Raycast({10, 10}, {0, -1});
        EXPECT_EQ(hit.collider, box);
        // The piece is 1 high and centred on y = 0, so its top is at 0.5.
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);

        // A ball dropped there after a step lands on it.
        Frames(1);
        SceneObject* ball = Object("ball", {10, 3});
        Body(ball);
        Circle(ball, 0.25f);
        Frames(120);
        // At rest the ball's centre is its radius above the box: 0.5 + 0.25 = 0.75.
        EXPECT_NEAR(ball->transform().position().y, 0.75f, 0.02f);
    }
}

// One vertical ray is fired at a coin trigger that hangs above the ground. No frame runs first, so
// the colliders have to be found as soon as they are made.
TEST_F(PhysicsTest, RaycastsHonourTheMaskTriggersIncluded) {
    Layers::Define(8, "GroundLYR");
    Layers::Define(9, "PickupLYR");
    SceneObject* ground = Object("ground", {0, -0.5f});
    ground->layer = 8;
    BoxCollider* groundBox = Box(ground, {10, 1});
    SceneObject* coin = Object("coin", {0, 2.5f});
    coin->layer = 9;
    BoxCollider* coinBox = Box(coin, {1, 1}, true);
    struct Case {
        const char* what;
        int coinLayer;
        uint32_t mask;
        float distance;
        // Null means the ray must hit nothing; hitY is then not looked at.
        const Collider* hit;
        float hitY;
    };
    const uint32_t both = Layers::GetMask({"GroundLYR", "PickupLYR"});
    // From y = 10 the ray meets the coin's top at 3 after 7 units and the ground's top at 0 after
    // 10. A length of 5 ends at y = 5, above both, and layer 3 in the third case holds neither
    // object.
    const Case cases[] = {
        {"trigger in the mask", 9, both, 20, coinBox, 3},
        {"trigger left out", 9, Layers::GetMask({"GroundLYR"}), 20, groundBox, 0},
        {"nothing in the mask", 9, 1u << 3, 20, nullptr, 0},
        {"too short", 9, both, 5, nullptr, 0},
        {"default mask skips Ignore Raycast", 2, Physics::kDefaultRaycastLayers, 20, groundBox, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same coin changes layer after its collider was made, so the ray has to use the layer
        // it has now.
        coin->layer = c.coinLayer;
        // The direction is 3 long on purpose: distance counts world units whatever the direction's
        // length. For the coin that gives a distance of 7 and a fraction of 7 / 20 = 0.35.
        const RaycastHit hit = Physics::Raycast({0, 10}, {0, -3}, c.distance, c.mask);
        EXPECT_EQ(hit.collider, c.hit);
        if (!c.hit) continue;
        EXPECT_NEAR(hit.point.y, c.hitY, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1.f, 1e-5f);
        EXPECT_NEAR(hit.distance, 10.f - c.hitY, 1e-4f);
        EXPECT_NEAR(hit.fraction, (10.f - c.hitY) / c.distance, 1e-5f);
    }
}

TEST_F(PhysicsTest, TheLayerMatrixDecidesWhoCollides) {
    SceneObject* ground = Object("ground", {0, -0.5f});
    ground->layer = 8;
    Box(ground, {40, 1});
    // The ghost and the car fall 10 units apart, so they cannot touch each other and only the
    // ground decides where they end up.
    SceneObject* ghost = Object("ghost", {-5, 2});
    ghost->layer = 10;
    Body(ghost);
    Box(ghost, {1, 1});
    SceneObject* car = Object("car", {5, 2});
    car->layer = 11;
    Body(car);
    Box(car, {1, 1});
    Physics::IgnoreLayerCollision(8, 10);
    // Set as (8, 10) and read as (10, 8): a pair of layers has one setting, whichever is named
    // first.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 11));
    Frames(60);
    // The ground reaches from 0 down to -1, so a centre below -1 means the box went through it and
    // is not merely sunk in.
    EXPECT_LT(ghost->transform().position().y, -1.f);
    EXPECT_NEAR(car->transform().position().y, 0.5f, 0.02f);

    // Moving the car to the ignored layer at run time lets it drop through too.
    car->layer = 10;
    // The car was resting on the ground, so the change has to end a contact that already exists,
    // not just prevent a new one.
    Frames(60);
    EXPECT_LT(car->transform().position().y, -1.f);
}

}  // namespace
}  // namespace engine::test
