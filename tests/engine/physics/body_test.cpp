// Bodies: degrees at the edge, type switches, poses between transforms and physics, mass,
// and Box2D objects dying with their components.

#include <box2d/box2d.h>

#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/wheel_joint.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::test {
namespace {

TEST_F(PhysicsTest, AnglesAreDegreesAtTheApiAndRadiansInsideBox2D) {
    SceneObject* spinner = Object("spinner", {0, 0});
    RigidBody* spin = Body(spinner);
    Circle(spinner, 0.5f);
    spin->SetGravityScale(0);
    spin->SetAngularVelocity(90.f);

    // A pendulum arm on a hinge at a static pivot, and a wheel joint to read values back.
    SceneObject* pivot = Object("pivot", {10, 0});
    Body(pivot, BodyType::Static);
    SceneObject* arm = Object("arm", {11, 0});
    RigidBody* armBody = Body(arm);
    Box(arm, {2, 0.2f});
    auto* hinge = pivot->AddComponent<HingeJoint>();
    hinge->SetConnectedBody(armBody);
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30.f, 45.f});
    auto* wheel = pivot->AddComponent<WheelJoint>();
    SceneObject* tyre = Object("tyre", {20, 0});
    wheel->SetConnectedBody(Body(tyre));
    Circle(tyre, 0.4f);
    wheel->SetMotorSpeed(-50.f * kRad2Deg);
    PhysicsWorld::Get().Sync();

    auto* revolute = static_cast<b2RevoluteJoint*>(hinge->b2joint());
    auto* wheelJoint = static_cast<b2WheelJoint*>(wheel->b2joint());
    ASSERT_TRUE(revolute && wheelJoint);
    struct Case {
        const char* what;
        float box2d;    // what Box2D holds
        float radians;  // what it should hold
        float api;      // what our getter reads back
        float degrees;  // what was set
    };
    const Case cases[] = {
        {"angular velocity", spin->b2body()->GetAngularVelocity(), kPi / 2, spin->angularVelocity(),
         90.f},
        {"hinge lower limit", revolute->GetLowerLimit(), -kPi / 6, hinge->limits().min, -30.f},
        {"hinge upper limit", revolute->GetUpperLimit(), kPi / 4, hinge->limits().max, 45.f},
        {"wheel motor speed", wheelJoint->GetMotorSpeed(), -50.f, wheel->motorSpeed(),
         -50.f * kRad2Deg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(c.box2d, c.radians);
        EXPECT_FLOAT_EQ(c.api, c.degrees);
    }
    // Box2D's own motor speed survives the trip through degrees bit for bit.
    EXPECT_EQ(wheelJoint->GetMotorSpeed(), -50.f);

    // And the motion agrees: a quarter turn in a second; the arm falls to its lower limit.
    Frames(60);
    EXPECT_NEAR(spin->rotation(), 90.f, 0.05f);
    EXPECT_NEAR(spinner->transform().rotation(), 90.f, 0.05f);
    EXPECT_NEAR(hinge->jointAngle(), -30.f, 1.f);
    EXPECT_NEAR(armBody->rotation(), -30.f, 1.f);
    EXPECT_NEAR(arm->transform().rotation(), 330.f, 1.f);
}

TEST_F(PhysicsTest, BodyTypeSwitchesKeepOrClearVelocityAsBox2DDoes) {
    PhysicsWorld::Get().SetGravity({0, -10});
    struct Case {
        BodyType from, to;
        bool keepsVelocity;
        bool falls;
    };
    const Case cases[] = {
        {BodyType::Dynamic, BodyType::Kinematic, true, false},
        {BodyType::Dynamic, BodyType::Static, false, false},
        {BodyType::Kinematic, BodyType::Dynamic, true, true},
        {BodyType::Static, BodyType::Dynamic, false, true},
    };
    std::vector<RigidBody*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SceneObject* o = Object("body" + std::to_string(i), {100.f * float(i), 10});
        RigidBody* rb = Body(o, cases[i].from);
        Box(o, {1, 1});
        rb->SetVelocity({3, 0});
        rb->SetAngularVelocity(45);
        rb->SetBodyType(cases[i].to);
        bodies.push_back(rb);
    }
    Frames(30);  // half a second
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        RigidBody* rb = bodies[i];
        const Vec2 start{100.f * float(i), 10};
        EXPECT_NEAR(rb->velocity().x, c.keepsVelocity ? 3.f : 0.f, 1e-4f);
        EXPECT_NEAR(rb->angularVelocity(), c.keepsVelocity ? 45.f : 0.f, 1e-3f);
        const Vec3 p = rb->transform().position();
        EXPECT_NEAR(p.x - start.x, c.keepsVelocity ? 1.5f : 0.f, 1e-3f);
        if (c.falls)
            EXPECT_LT(p.y, start.y - 1.f);
        else
            EXPECT_EQ(p.y, start.y);
    }
}

TEST_F(PhysicsTest, DynamicBodiesFollowPhysicsWhateverTheirParentAndStaticOnesFollowTheirs) {
    // A dynamic ball under a kinematic platform that slides away: the ball falls straight.
    // The ball's body is older than its parent's, so the write-back order matters.
    SceneObject* ball = Object("ball", {0, 10});
    Body(ball);
    Circle(ball, 0.25f);
    SceneObject* platform = Object("platform", {0, 0});
    RigidBody* carrier = Body(platform, BodyType::Kinematic);
    carrier->SetVelocity({2, 0});
    ball->transform().SetParent(&platform->transform());
    Frames(60);
    EXPECT_NEAR(platform->transform().position().x, 2.f, 1e-3f);
    EXPECT_NEAR(ball->transform().position().x, 0.f, 1e-4f);
    EXPECT_NEAR(ball->transform().position().y, 10.f - 0.5f * 9.81f, 0.1f);

    // The roof-righting move: wheels made static children of the car body, the body lifted
    // and turned upright, the wheels put back and made dynamic again.
    SceneObject* ground = Object("ground", {0, -0.5f});
    Box(ground, {40, 1});
    SceneObject* car = Object("car", {-10, 1});
    Body(car);
    Box(car, {3, 0.6f});
    SceneObject* wheels = Object("wheels", {0, 0});
    RigidBody* wheel[2];
    for (int i = 0; i < 2; ++i) {
        SceneObject* w = Object(i ? "front" : "rear", {i ? -9.f : -11.f, 0.4f}, wheels);
        wheel[i] = Body(w);
        Circle(w, 0.4f);
        auto* joint = car->AddComponent<WheelJoint>();
        joint->SetConnectedBody(wheel[i]);
        joint->SetAnchor({i ? 1.f : -1.f, -0.6f});
        joint->SetSuspension({4, 0.7f});
    }
    Frames(60);
    const Vec3 before = car->transform().position();
    const Vec2 offset = wheel[1]->position() - wheel[0]->position();
    for (RigidBody* w : wheel) {
        w->SetBodyType(BodyType::Static);
        w->transform().SetParent(&car->transform());
    }
    car->transform().SetPosition(before + Vec3{0, 5, 0});
    car->transform().SetRotation(0);
    for (RigidBody* w : wheel) {
        w->transform().SetParent(&wheels->transform());
        w->SetBodyType(BodyType::Dynamic);
    }
    Frames(1);
    for (RigidBody* w : wheel) EXPECT_GT(w->position().y, 5.f);
    const Vec2 now = wheel[1]->position() - wheel[0]->position();
    EXPECT_NEAR(now.x, offset.x, 0.05f);
    EXPECT_NEAR(now.y, offset.y, 0.05f);
    EXPECT_NEAR(car->transform().position().y, before.y + 5.f, 0.1f);
}

TEST_F(PhysicsTest, MassComesFromDensityUntilSetAndCentreOfMassCanMove) {
    SceneObject* o = Object("crate", {3, 4});
    RigidBody* rb = Body(o);
    BoxCollider* box = Box(o, {2, 1});
    box->SetDensity(2);
    EXPECT_FLOAT_EQ(rb->mass(), 4.f);
    EXPECT_EQ(rb->centerOfMass(), (Vec2{0, 0}));
    const float inertia = rb->inertia();
    EXPECT_NEAR(inertia, 4.f * (4.f + 1.f) / 12.f, 1e-4f);

    rb->SetMass(10);
    EXPECT_FLOAT_EQ(rb->mass(), 10.f);
    EXPECT_NEAR(rb->inertia(), inertia * 2.5f, 1e-4f);
    rb->SetCenterOfMass({0.5f, 0});
    EXPECT_NEAR(rb->worldCenterOfMass().x, 3.5f, 1e-5f);
    EXPECT_NEAR(rb->inertia(), inertia * 2.5f, 1e-4f);
    box->SetSize({4, 1});  // shapes change: the set mass and centre stay
    EXPECT_FLOAT_EQ(rb->mass(), 10.f);
    EXPECT_NEAR(rb->centerOfMass().x, 0.5f, 1e-6f);
    rb->SetBodyType(BodyType::Kinematic);
    EXPECT_FLOAT_EQ(rb->mass(), 10.f);  // Box2D has none for it; we still report it
}

// A collider carried along by a moving car, on an object below the car's body: every step
// moves it, and each change that makes another body its nearest one above must move its
// fixture onto that body.
struct BodyChange {
    const char* what;
    /// Makes the change; returns the body the collider must end up on (null: its own).
    RigidBody* (*change)(SceneObject& car, SceneObject& mid, SceneObject& part, SceneObject& truck);
    bool midFrame;  ///< checked at once through a ray cast, before the frame's destroy flush
};

TEST_F(PhysicsTest, ACarriedColliderMovesToTheBodyNearestAboveItWhenThatChanges) {
    const BodyChange changes[] = {
        {"moved under another car",
         [](SceneObject&, SceneObject&, SceneObject& part, SceneObject& truck) {
             part.transform().SetParent(&truck.transform());
             return truck.GetComponent<RigidBody>();
         },
         false},
        {"a body made on the object between",
         [](SceneObject&, SceneObject& mid, SceneObject&, SceneObject&) {
             return mid.AddComponent<RigidBody>();
         },
         false},
        {"its car's body going, the frame not over yet",
         [](SceneObject& car, SceneObject&, SceneObject&, SceneObject& truck) {
             Destroy(car.GetComponent<RigidBody>());
             car.transform().SetPosition(car.transform().position() + Vec3{0.5f, 0, 0});
             return truck.GetComponent<RigidBody>();  // the truck carries the car
         },
         true},
    };
    for (const BodyChange& c : changes) {
        SCOPED_TRACE(c.what);
        World::Get().Reset();
        PhysicsWorld::Get().Reset();
        PhysicsWorld::Get().SetGravity({0, 0});
        SceneObject* truck = Object("truck", {0, 20});
        Body(truck, BodyType::Kinematic)->SetVelocity({3, 0});
        Box(truck, {4, 1});
        SceneObject* car = Object("car", {0, 0}, truck);
        Body(car, BodyType::Kinematic)->SetVelocity({3, 0});
        Box(car, {3, 1});
        SceneObject* mid = Object("mid", {0, 0}, car);
        SceneObject* part = Object("part", {0, 1}, mid);
        BoxCollider* box = Box(part, {1, 1});
        Frames(30);  // carried along: it moves every step
        ASSERT_EQ(box->attachedRigidbody(), car->GetComponent<RigidBody>());

        RigidBody* expected = c.change(*car, *mid, *part, *truck);
        if (c.midFrame)
            Physics::Raycast({-50, 21}, {1, 0}, 200, ~0u);  // any query syncs the scene first
        else
            Frames(2);
        EXPECT_EQ(box->attachedRigidbody(), expected);
        ASSERT_EQ(box->fixtures().size(), 1u);
        EXPECT_EQ(box->fixtures()[0]->GetBody(), expected->b2body());
        Frames(1);
    }
}

// A collider carried along by a moving car: a change of the poses between it and the car's
// body, or of the car's scale, reshapes its fixture on the body at once.
struct FrameChange {
    const char* what;
    void (*change)(SceneObject& car, SceneObject& mid, SceneObject& part);
    Vec2 centre;  ///< of the fixture, from the car's position
    Vec2 half;    ///< half extents of the fixture in the world
};

TEST_F(PhysicsTest, ACarriedColliderFollowsThePosesBetweenItAndItsBody) {
    const FrameChange changes[] = {
        {"the part moved on the car",
         [](SceneObject&, SceneObject&, SceneObject& part) {
             part.transform().SetLocalPosition({2, 1, 0});
         },
         {2, 1},
         {1, 0.5f}},
        {"the object between turned",
         [](SceneObject&, SceneObject& mid, SceneObject&) { mid.transform().SetLocalRotation(90); },
         {-1, 0},
         {0.5f, 1}},
        {"the car grown",
         [](SceneObject& car, SceneObject&, SceneObject&) {
             car.transform().SetLocalScale({2, 2, 1});
         },
         {0, 2},
         {2, 1}},
    };
    for (const FrameChange& c : changes) {
        SCOPED_TRACE(c.what);
        World::Get().Reset();
        PhysicsWorld::Get().Reset();
        PhysicsWorld::Get().SetGravity({0, 0});
        SceneObject* car = Object("car", {0, 0});
        RigidBody* body = Body(car, BodyType::Kinematic);
        body->SetVelocity({3, 0});
        SceneObject* mid = Object("mid", {0, 0}, car);
        SceneObject* part = Object("part", {0, 1}, mid);
        BoxCollider* box = Box(part, {2, 1});
        Frames(30);  // carried along: it moves every step
        c.change(*car, *mid, *part);
        Frames(2);
        ASSERT_EQ(box->fixtures().size(), 1u);
        const b2Fixture* f = box->fixtures()[0];
        b2AABB aabb;  // where the shape is now (the fixture's own box spans the last step)
        f->GetShape()->ComputeAABB(&aabb, f->GetBody()->GetTransform(), 0);
        const float carX = car->transform().position().x;
        constexpr float kSkin = 0.02f;  // Box2D's polygon radius around the box
        EXPECT_NEAR(0.5f * (aabb.lowerBound.x + aabb.upperBound.x), carX + c.centre.x, kSkin);
        EXPECT_NEAR(0.5f * (aabb.lowerBound.y + aabb.upperBound.y), c.centre.y, kSkin);
        EXPECT_NEAR(0.5f * (aabb.upperBound.x - aabb.lowerBound.x), c.half.x, kSkin);
        EXPECT_NEAR(0.5f * (aabb.upperBound.y - aabb.lowerBound.y), c.half.y, kSkin);
    }
}

// What is switched off is left out of the physics until it is on again; then it takes part
// at once, in the place its transform has now. Each is switched off after some frames (the
// physics has counted it in by then), moved while off and switched on again.
struct SwitchCase {
    const char* what;
    bool wholeObject;  ///< SetActive on the object, else SetEnabled on the component
    int part;          ///< 0 the collider, 1 the body, 2 the joint
};

TEST_F(PhysicsTest, WhatIsSwitchedOffAndOnAgainTakesPartAgainWhereItIsNow) {
    const SwitchCase cases[] = {
        {"a collider switched off", false, 0}, {"a collider's object made inactive", true, 0},
        {"a body switched off", false, 1},     {"a body's object made inactive", true, 1},
        {"a joint switched off", false, 2},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Reset();
        PhysicsWorld::Get().Reset();
        SceneObject* post = Object("post", {0, 0});
        BoxCollider* postBox = Box(post, {1, 1});
        SceneObject* ball = Object("ball", {10, 5});
        RigidBody* ballBody = Body(ball, BodyType::Kinematic);
        Circle(ball, 0.5f);
        auto* hinge = ball->AddComponent<HingeJoint>();
        // Lots of others that stay off all along.
        for (int i = 0; i < 50; ++i)
            Body(Object("parked", {-20.f - i, 0}))->gameObject().SetActive(false);
        Frames(5);
        ASSERT_TRUE(hinge->isConnected());

        Component* part = c.part == 0   ? static_cast<Component*>(postBox)
                          : c.part == 1 ? static_cast<Component*>(ballBody)
                                        : static_cast<Component*>(hinge);
        auto set = [&](bool on) {
            if (c.wholeObject)
                part->gameObject().SetActive(on);
            else
                part->SetEnabled(on);
        };
        set(false);
        Frames(3);
        part->transform().SetPosition({c.part == 0 ? 4.f : 14.f, 5});
        Frames(2);
        set(true);
        Frames(1);
        switch (c.part) {
            case 0: {
                const RaycastHit hit = Physics::Raycast({4, 20}, {0, -1}, 100, ~0u);
                EXPECT_EQ(hit.collider, postBox) << "the post is hit where it was moved";
                EXPECT_NEAR(hit.point.y, 5.5f, 1e-4f);
                break;
            }
            case 1:
                EXPECT_NEAR(ballBody->position().x, 14.f, 1e-4f) << "the body starts there";
                EXPECT_NEAR(ball->transform().position().x, 14.f, 1e-4f);
                break;
            default:
                EXPECT_TRUE(hinge->isConnected()) << "the joint is made again";
        }
    }
}

TEST_F(PhysicsTest, Box2DObjectsDieWithTheirComponents) {
    b2World* world = PhysicsWorld::Get().b2();
    SceneObject* car = Object("car", {0, 1});
    Body(car);
    Box(car, {3, 1});
    SceneObject* tyre = Object("tyre", {1, 0.4f});
    RigidBody* tyreBody = Body(tyre);
    Circle(tyre, 0.4f);
    auto* joint = car->AddComponent<WheelJoint>();
    joint->SetConnectedBody(tyreBody);
    SceneObject* crate = Object("crate", {5, 0});
    Box(crate, {1, 1});
    Frames(1);
    EXPECT_EQ(world->GetBodyCount(), 3);  // car, tyre, the crate's own static body
    EXPECT_EQ(world->GetJointCount(), 1);
    EXPECT_TRUE(joint->isConnected());

    Destroy(tyre);  // the joint goes with it and does not fall back to a world point
    Frames(1);
    EXPECT_EQ(world->GetBodyCount(), 2);
    EXPECT_EQ(world->GetJointCount(), 0);
    EXPECT_FALSE(joint->isConnected());

    // A collider whose body goes keeps its place on a static body of its own.
    Destroy(car->GetComponent<RigidBody>());
    Frames(2);  // destroyed at the end of the first, re-attached at the next step
    EXPECT_EQ(car->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(car->GetComponent<BoxCollider>()->fixtures().size(), 1u);
    EXPECT_EQ(world->GetJointCount(), 0);

    World::Get().Reset();
    EXPECT_EQ(world->GetBodyCount(), 0);
    EXPECT_EQ(world->GetJointCount(), 0);
    EXPECT_EQ(world->GetContactCount(), 0);
}

}  // namespace
}  // namespace engine::test
