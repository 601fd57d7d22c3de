// Joints: Box2D's testbed car through our components against the same car in raw Box2D,
// the wheel motor on a slope, and springs.

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/physics/chain_collider.h"
#include "engine/physics/edge_collider.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/spring_joint.h"
#include "engine/physics/wheel_joint.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::test {
namespace {

// Box2D 2.4's testbed car ("Car" sample), described once.
namespace testbed {
// The points are relative to the chassis body's origin. RawCar and ComponentCar both read them
// from here, so the two cars cannot differ in shape.
const Vec2 kHull[6] = {{-1.5f, -0.5f}, {1.5f, -0.5f},  {1.5f, 0.f},
                       {0.f, 0.9f},    {-1.15f, 0.9f}, {-1.5f, 0.2f}};
// These are world positions. ComponentCar subtracts kBody to get joint anchors, which puts the
// rear one at {-1, -0.65}.
constexpr Vec2 kBody{0, 1}, kRear{-1, 0.35f}, kFront{1, 0.4f};
constexpr float kWheelRadius = 0.4f, kWheelFriction = 0.9f, kHullFriction = 0.2f;
constexpr float kHertz = 4, kDampingRatio = 0.7f, kTravel = 0.25f;
constexpr float kRearTorque = 20, kFrontTorque = 10;
constexpr float kForward = -50;  // rad/s: the sample's "D" key
constexpr float kGroundFriction = 0.6f;

// The ground as the sample lays it: flat, the height table twice at 5 m steps, flat.
std::vector<Vec2> Ground() {
    // Two passes of ten heights at 5 m steps take x from 20 to 120, and the closing flat ends at
    // 160. That makes 23 points, or 22 edges.
    const float hs[10] = {0.25f, 1.0f, 4.0f, 0.0f, 0.0f, -1.0f, -2.0f, -2.0f, -1.25f, 0.0f};
    std::vector<Vec2> p{{-20, 0}, {20, 0}};
    float x = 20, dx = 5;
    for (int pass = 0; pass < 2; ++pass)
        for (float h : hs) {
            p.push_back({x + dx, h});
            x += dx;
        }
    p.push_back({x + 40, 0});
    return p;
}
}  // namespace testbed

struct Pose {
    float x, y, angle;
};
struct CarPoses {
    Pose body, rear, front;
};

Pose PoseOf(const b2Body* b) { return {b->GetPosition().x, b->GetPosition().y, b->GetAngle()}; }

// Builds and steps the reference car with plain Box2D calls. Its result is compared exactly, and
// the solver's rounding depends on the order in which bodies, fixtures and joints are made. That
// order is ground, chassis, rear wheel, front wheel, then the rear and front joints; keep it in
// line with the component version.
CarPoses RawCar(int steps) {
    using namespace testbed;
    b2World world(b2Vec2(0, -9.81f));
    b2BodyDef gd;
    b2Body* ground = world.CreateBody(&gd);
    const std::vector<Vec2> g = Ground();
    b2EdgeShape edge;
    b2FixtureDef fd;
    fd.shape = &edge;
    fd.density = 0;
    fd.friction = kGroundFriction;
    for (size_t i = 0; i + 1 < g.size(); ++i) {
        // One edge shape serves for all segments, because CreateFixture clones the shape it is
        // given.
        edge.SetTwoSided(b2Vec2(g[i].x, g[i].y), b2Vec2(g[i + 1].x, g[i + 1].y));
        ground->CreateFixture(&fd);
    }

    b2Vec2 hull[6];
    for (int i = 0; i < 6; ++i) hull[i].Set(kHull[i].x, kHull[i].y);
    b2PolygonShape chassis;
    chassis.Set(hull, 6);
    b2CircleShape circle;
    circle.m_radius = kWheelRadius;
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(kBody.x, kBody.y);
    b2Body* car = world.CreateBody(&bd);
    // This shorthand takes only a density, so the friction stays at Box2D's default of 0.2, the
    // value kHullFriction gives the component car.
    car->CreateFixture(&chassis, 1.0f);
    b2FixtureDef wd;
    wd.shape = &circle;
    wd.density = 1.0f;
    wd.friction = kWheelFriction;
    // The body definition is reused for the wheels; only the position changes, and the type stays
    // dynamic.
    bd.position.Set(kRear.x, kRear.y);
    b2Body* rear = world.CreateBody(&bd);
    rear->CreateFixture(&wd);
    bd.position.Set(kFront.x, kFront.y);
    b2Body* front = world.CreateBody(&bd);
    front->CreateFixture(&wd);

    const float omega = 2.0f * b2_pi * kHertz;
    b2WheelJointDef jd;
    // The joint definition is shared too, so every field that differs between the wheels has to be
    // assigned in both rounds, or the front joint would inherit the rear one's motor.
    for (b2Body* w : {rear, front}) {
        const bool driven = w == rear;
        const float mass = w->GetMass();
        jd.Initialize(car, w, w->GetPosition(), b2Vec2(0, 1));
        jd.motorSpeed = driven ? kForward : 0.0f;
        jd.maxMotorTorque = driven ? kRearTorque : kFrontTorque;
        jd.enableMotor = driven;
        // Box2D 2.4 wants stiffness and damping, not a frequency: k = m ω² and c = 2 m ζ ω, here
        // with the wheel's mass alone. A wheel weighs π · 0.4² ≈ 0.503, and ω = 2π · 4 ≈ 25.13, so
        // k ≈ 317.5 and c ≈ 17.7.
        jd.stiffness = mass * omega * omega;
        jd.damping = 2.0f * mass * kDampingRatio * omega;
        jd.lowerTranslation = -kTravel;
        jd.upperTranslation = kTravel;
        jd.enableLimit = true;
        world.CreateJoint(&jd);
    }
    // The step length and the iteration counts are part of the comparison; any other values would
    // give different floats.
    for (int i = 0; i < steps; ++i) world.Step(1.0f / 60.0f, 8, 3);
    return {PoseOf(car), PoseOf(rear), PoseOf(front)};
}

struct Car {
    RigidBody *body, *rear, *front;
    WheelJoint* drive;
};

// The same car through our components; `shift` moves it, `motor` is in degrees per second.
Car ComponentCar(Vec2 shift, float motor) {
    using namespace testbed;
    SceneObject* car = SceneObject::Create("Car");
    car->transform().SetPosition(kBody + shift);
    Car out{};
    out.body = car->AddComponent<RigidBody>();
    // No density is set on the hull or the tyres, so the match with RawCar rests on the colliders'
    // default being the 1.0 used there.
    auto* hull = car->AddComponent<PolygonCollider>();
    hull->SetPoints({std::begin(kHull), std::end(kHull)});
    hull->SetMaterial({kHullFriction, 0});
    // Both wheels are made before the first joint, in a loop of their own, to follow the creation
    // order of RawCar.
    for (Vec2 at : {kRear, kFront}) {
        SceneObject* w = SceneObject::Create(at == kRear ? "RearWheel" : "FrontWheel");
        w->transform().SetPosition(at + shift);
        (at == kRear ? out.rear : out.front) = w->AddComponent<RigidBody>();
        auto* tyre = w->AddComponent<CircleCollider>();
        tyre->SetRadius(kWheelRadius);
        tyre->SetMaterial({kWheelFriction, 0});
    }
    for (RigidBody* w : {out.rear, out.front}) {
        const bool driven = w == out.rear;
        auto* j = car->AddComponent<WheelJoint>();
        j->SetConnectedBody(w);
        // The anchor is relative to the car, so shift cancels out and does not appear here.
        j->SetAnchor((driven ? kRear : kFront) - kBody);
        j->SetConnectedAnchor({0, 0});
        j->SetAxis({0, 1});
        j->SetSuspension({kHertz, kDampingRatio});
        j->SetMotor({driven ? motor : 0.f, driven ? kRearTorque : kFrontTorque});
        j->SetUseMotor(driven);
        j->SetLimits(-kTravel, kTravel);
        j->SetUseLimits(true);
        if (driven) out.drive = j;
    }
    return out;
}

// Runs both cars for the same number of steps over the same ground and compares positions and
// angles with EXPECT_EQ, with no tolerance. A different order, default or unit conversion in the
// components would show up as a difference.
TEST_F(PhysicsTest, TestbedCarThroughComponentsMatchesRawBox2DBitForBit) {
    SceneObject* ground = SceneObject::Create("Ground");
    ground->AddComponent<RigidBody>()->SetBodyType(BodyType::Static);
    auto* edges = ground->AddComponent<EdgeCollider>();
    edges->SetPoints(testbed::Ground());
    edges->SetDensity(0);
    edges->SetMaterial({testbed::kGroundFriction, 0});
    // The component takes degrees per second, so -50 rad/s goes in as about -2865 and has to come
    // back as the same float for the runs to agree.
    const Car car = ComponentCar({0, 0}, testbed::kForward * kRad2Deg);

    Frames(600);  // 10 s of 60 Hz steps, 8 velocity and 3 position iterations
    const CarPoses raw = RawCar(600);
    // Guards against an empty success: two cars that both stayed where they were would match as
    // well.
    ASSERT_GT(raw.body.x, 100.f);  // it drove over both hill tables
    struct Part {
        const char* what;
        const RigidBody* ours;
        Pose raw;
    };
    for (const Part& p : {Part{"body", car.body, raw.body}, Part{"rear wheel", car.rear, raw.rear},
                          Part{"front wheel", car.front, raw.front}}) {
        SCOPED_TRACE(p.what);
        const Pose ours = PoseOf(p.ours->b2body());
        EXPECT_EQ(ours.x, p.raw.x);
        EXPECT_EQ(ours.y, p.raw.y);
        EXPECT_EQ(ours.angle, p.raw.angle);
        // The transforms show the same place.
        EXPECT_EQ(p.ours->transform().position().x, p.raw.x);
        EXPECT_EQ(p.ours->transform().position().y, p.raw.y);
    }
}

TEST_F(PhysicsTest, WheelMotorDrivesTheCarUpASlope) {
    const std::vector<Vec2> slope{{60, 12}, {-20, -4}};  // y = 0.2 x, listed right to left
    struct Case {
        const char* what;
        float motor;  // degrees per second
        // The bound of 1e9 leaves one side open, so each case really checks a direction and a
        // least distance.
        float minDx, maxDx;
    };
    const Case cases[] = {
        {"negative speed drives forward, uphill", -1400, 10, 1e9f},
        {"positive speed drives backward, downhill", 1400, -1e9f, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Reset();
        auto* chain = SceneObject::Create("Hill")->AddComponent<ChainCollider>();
        chain->SetPoints(slope);
        chain->SetMaterial({testbed::kGroundFriction, 0});
        // The lift of 0.6 starts both wheels clear of the slope: the front one's lowest point is
        // at 0.6 where the hill is at 0.2.
        const Car car = ComponentCar({0, 0.6f}, c.motor);
        // The car first drops and settles for a third of a second, so the distance measured over
        // the next three seconds leaves out the landing.
        Frames(20);
        const Vec2 start = car.body->position();
        Frames(180);
        const Vec2 moved = car.body->position() - start;
        EXPECT_GT(moved.x, c.minDx);
        EXPECT_LT(moved.x, c.maxDx);
        EXPECT_NEAR(moved.y, 0.2f * moved.x, 0.5f);  // on the slope, not off it
        EXPECT_EQ(car.drive->motorSpeed(), c.motor);
        // The wheel may lag or overrun under load; a fifth of 1400 allows 280 degrees per second
        // either way.
        EXPECT_NEAR(car.drive->jointSpeed(), c.motor, std::fabs(c.motor) * 0.2f);
    }

    // Listed the other way round the chain faces down: what falls on it goes through.
    World::Get().Reset();
    SceneObject::Create("Hill")->AddComponent<ChainCollider>()->SetPoints({slope[1], slope[0]});
    SceneObject* ball = Object("ball", {0, 2});
    Body(ball);
    Circle(ball, 0.5f);
    Frames(120);
    // Two seconds of free fall from y = 2 end near -17.6, while a ball held by the hill at x = 0
    // would stay near its surface.
    EXPECT_LT(ball->transform().position().y, -10.f);
}

TEST_F(PhysicsTest, SpringJointsStretchUnderLoadRigidOnesDoNot) {
    struct Case {
        float frequency;
        float length;  // expected length at rest: 2 m plus g / ω² for a spring
    };
    // At rest the stretch is m g / k with k = m ω², so the mass cancels out. At 1 Hz, ω ≈ 6.283
    // and the stretch is 9.81 / 39.48 ≈ 0.248, for a length of about 2.248. A frequency of 0
    // stands for a rigid joint.
    const float omega = 2.f * kPi * 1.f;
    const Case cases[] = {{0, 2.f}, {1, 2.f + 9.81f / (omega * omega)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        World::Get().Reset();
        SceneObject* hook = Object("hook", {0, 5});
        RigidBody* fixed = Body(hook, BodyType::Static);
        SceneObject* weight = Object("weight", {0, 3});
        Body(weight);
        Circle(weight, 0.2f);
        auto* spring = weight->AddComponent<SpringJoint>();
        spring->SetConnectedBody(fixed);
        spring->SetFrequency(c.frequency);
        spring->SetDampingRatio(0.7f);
        // Four seconds at a damping ratio of 0.7 let the oscillation die out before the length is
        // read.
        Frames(240);
        // The test sets no distance, so the joint must have taken it from the 2 m between hook and
        // weight. It stays the rest length even while the spring is stretched.
        EXPECT_FLOAT_EQ(spring->distance(), 2.f);
        EXPECT_NEAR(5.f - weight->transform().position().y, c.length, 0.01f);
    }
}

}  // namespace
}  // namespace engine::test
