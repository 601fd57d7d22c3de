// Physics step cost: four testbed cars driving over hills through 20 trigger sensors, once
// through our adapter (PhysicsWorld::Step: sync transforms, Box2D step, write-back, contact
// dispatch to components) and once as the same bodies in a raw b2World. Prints both and the
// adapter/raw ratio.
//
//   ./bench_physics --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
// (with repetitions the ratio is taken from the medians)

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/edge_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_joint.h"

namespace {

using namespace engine;

// Both scene builders read the constants below, so a change here reaches the raw and the adapter
// scene alike and the ratio still compares like with like. The 4 cars make 12 dynamic bodies (a
// chassis and two wheels each) and 8 wheel joints.
constexpr int kCars = 4;
constexpr int kSensors = 20;
constexpr int kStepsPerRun = 600;  // the scene is rebuilt every 10 s of driving
constexpr float kDt = 1.f / 60.f;

const b2Vec2 kHull[6] = {{-1.5f, -0.5f}, {1.5f, -0.5f},  {1.5f, 0.f},
                         {0.f, 0.9f},    {-1.15f, 0.9f}, {-1.5f, 0.2f}};
// Wheel anchors relative to the chassis centre, then the suspension. kForward is in rad/s;
// negative turns a wheel clockwise, which drives the car towards +x.
constexpr float kRearX = -1, kRearY = -0.65f, kFrontX = 1, kFrontY = -0.6f;
constexpr float kHertz = 4, kDampingRatio = 0.7f, kTravel = 0.25f, kForward = -50;

// Hills: the testbed's height table, repeated along 400 m.
std::vector<b2Vec2> Ground() {
    const float hs[10] = {0.25f, 1.0f, 4.0f, 0.0f, 0.0f, -1.0f, -2.0f, -2.0f, -1.25f, 0.0f};
    std::vector<b2Vec2> p{{-60, 0}, {20, 0}};
    // The height index comes from x, so the table is entered at its fifth entry: x = 20 gives
    // index 4, the point (25, 0), and x = 50 wraps to index 0, the point (55, 0.25). The last
    // point is (400, 0), for 78 points in all.
    for (float x = 20; x < 400; x += 5) p.push_back({x + 5, hs[static_cast<int>(x / 5) % 10]});
    return p;
}

// Sensors stand from x = 10 to 295, inside the ground. The cars start at 0, -12, -24 and -36, on
// the flat stretch that begins at -60.
float SensorX(int i) { return 10.f + 15.f * float(i); }
float CarX(int i) { return -12.f * float(i); }

// --- raw Box2D --------------------------------------------------------------------------

std::unique_ptr<b2World> RawScene() {
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    b2BodyDef gd;
    b2Body* ground = world->CreateBody(&gd);
    const auto g = Ground();
    b2EdgeShape edge;
    b2FixtureDef fd;
    fd.shape = &edge;
    fd.friction = 0.6f;
    // One edge per pair of neighbouring points. CreateFixture clones the shape, so the same local
    // edge can be refilled for each segment.
    for (size_t i = 0; i + 1 < g.size(); ++i) {
        edge.SetTwoSided(g[i], g[i + 1]);
        ground->CreateFixture(&fd);
    }
    for (int i = 0; i < kSensors; ++i) {
        b2BodyDef sd;
        sd.position.Set(SensorX(i), 3);
        b2PolygonShape box;
        // SetAsBox takes half extents: the sensor is 2 wide and 6 high and, centred at y = 3,
        // reaches from 0 to 6. The adapter scene gives the full size instead.
        box.SetAsBox(1, 3);
        b2FixtureDef sf;
        sf.shape = &box;
        sf.isSensor = true;
        sf.density = 0;
        world->CreateBody(&sd)->CreateFixture(&sf);
    }
    b2PolygonShape chassis;
    chassis.Set(kHull, 6);
    b2CircleShape circle;
    circle.m_radius = 0.4f;
    for (int c = 0; c < kCars; ++c) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(CarX(c), 1);
        b2Body* car = world->CreateBody(&bd);
        b2FixtureDef hf;
        hf.shape = &chassis;
        hf.density = 1;
        hf.friction = 0.4f;
        car->CreateFixture(&hf);
        b2FixtureDef wd;
        wd.shape = &circle;
        wd.density = 1;
        wd.friction = 0.9f;
        for (int w = 0; w < 2; ++w) {
            // bd still holds the dynamic type from the chassis; only the position changes for each
            // wheel.
            bd.position.Set(CarX(c) + (w ? kFrontX : kRearX), 1 + (w ? kFrontY : kRearY));
            b2Body* wheel = world->CreateBody(&bd);
            wheel->CreateFixture(&wd);
            // The mass must be read after CreateFixture, which sets it from density and area. A
            // wheel has 0.4² x pi = 0.503 kg, and omega is 25.13 rad/s.
            const float mass = wheel->GetMass(), omega = 2.0f * b2_pi * kHertz;
            b2WheelJointDef jd;
            jd.Initialize(car, wheel, wheel->GetPosition(), b2Vec2(0, 1));
            // Only the rear wheel (w == 0) is driven.
            jd.enableMotor = w == 0;
            jd.motorSpeed = w == 0 ? kForward : 0;
            jd.maxMotorTorque = w == 0 ? 20 : 10;
            // Box2D wants a spring constant, not a frequency, so stiffness is m * omega², about
            // 318 N/m here, and damping is 2 * m * ratio * omega, about 17.7.
            jd.stiffness = mass * omega * omega;
            jd.damping = 2.0f * mass * kDampingRatio * omega;
            jd.enableLimit = true;
            jd.lowerTranslation = -kTravel;
            jd.upperTranslation = kTravel;
            world->CreateJoint(&jd);
        }
    }
    return world;
}

// --- through the adapter ------------------------------------------------------------------

/// A sensor's listener, so dispatch has someone to call.
class Counter final : public Component {
  public:
    // The counts go away with the sensor objects, so TriggerEvents must add them up before a scene
    // is reset.
    int enters = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

// Builds the counterpart of RawScene from components. It empties both worlds first, so it can be
// called again to restart the run.
void AdapterScene() {
    World::Get().Reset();
    PhysicsWorld::Get().Reset();
    SceneObject* ground = SceneObject::Create("Ground");
    ground->AddComponent<RigidBody>()->SetBodyType(BodyType::Static);
    std::vector<Vec2> points;
    for (b2Vec2 p : Ground()) points.push_back({p.x, p.y});
    auto* edges = ground->AddComponent<EdgeCollider>();
    edges->SetPoints(points);
    edges->SetMaterial({0.6f, 0});
    for (int i = 0; i < kSensors; ++i) {
        SceneObject* s = SceneObject::Create("Sensor" + std::to_string(i));
        s->transform().SetPosition(Vec2{SensorX(i), 3});
        auto* box = s->AddComponent<BoxCollider>();
        box->SetSize({2, 6});
        box->SetTrigger(true);
        s->AddComponent<Counter>();
    }
    std::vector<Vec2> hull;
    for (b2Vec2 v : kHull) hull.push_back({v.x, v.y});
    for (int c = 0; c < kCars; ++c) {
        SceneObject* car = SceneObject::Create("Car" + std::to_string(c));
        car->transform().SetPosition(Vec2{CarX(c), 1});
        RigidBody* body = car->AddComponent<RigidBody>();
        (void)body;
        car->AddComponent<PolygonCollider>()->SetPoints(hull);
        for (int w = 0; w < 2; ++w) {
            SceneObject* wheel = SceneObject::Create(w ? "FrontWheel" : "RearWheel");
            const Vec2 anchor{w ? kFrontX : kRearX, w ? kFrontY : kRearY};
            // The wheel is an object of its own, not a child of the car, so the anchor is added to
            // the car's position to place it. The joint sits on the car and takes the same anchor
            // unshifted.
            wheel->transform().SetPosition(Vec2{CarX(c), 1} + anchor);
            RigidBody* wb = wheel->AddComponent<RigidBody>();
            auto* tyre = wheel->AddComponent<CircleCollider>();
            tyre->SetRadius(0.4f);
            tyre->SetMaterial({0.9f, 0});
            auto* joint = car->AddComponent<WheelJoint>();
            joint->SetConnectedBody(wb);
            joint->SetAnchor(anchor);
            joint->SetSuspension({kHertz, kDampingRatio});
            // The motor speed is handed over in degrees: -50 rad/s becomes about -2865 degrees/s.
            joint->SetMotor({w == 0 ? kForward * kRad2Deg : 0.f, w == 0 ? 20.f : 10.f});
            joint->SetUseMotor(w == 0);
            joint->SetLimits(-kTravel, kTravel);
            joint->SetUseLimits(true);
        }
    }
    // Done here, while the benchmark's timer is not running, so this first sync is not charged to
    // a step.
    PhysicsWorld::Get().Sync();
}

int TriggerEvents() {
    int n = 0;
    for (Counter* c : SceneObject::FindObjectsOfType<Counter>()) n += c->enters + c->exits;
    return n;
}

void BM_AdapterStep(benchmark::State& state) {
    Log::SetEcho(false);
    AdapterScene();
    int steps = 0, events = 0;
    for (auto _ : state) {
        // Tested before the step, so a run is exactly kStepsPerRun steps long and the rebuild
        // stays outside the measured time.
        if (steps == kStepsPerRun) {
            state.PauseTiming();
            events += TriggerEvents();
            AdapterScene();
            steps = 0;
            state.ResumeTiming();
        }
        PhysicsWorld::Get().Step(kDt);
        ++steps;
    }
    events += TriggerEvents();
    // Scales the total to one run of 600 steps: 50 events over 1500 iterations show as 20. A last,
    // partial run counts in proportion.
    state.counters["triggerEvents/run"] = benchmark::Counter(
        double(events) * kStepsPerRun / double(state.iterations()), benchmark::Counter::kDefaults);
    World::Get().Reset();
}

void BM_RawBox2DStep(benchmark::State& state) {
    auto world = RawScene();
    int steps = 0;
    for (auto _ : state) {
        if (steps == kStepsPerRun) {
            state.PauseTiming();
            // Replacing the pointer frees the old world, also with the timer paused.
            world = RawScene();
            steps = 0;
            state.ResumeTiming();
        }
        // 8 velocity and 3 position iterations.
        world->Step(kDt, 8, 3);
        ++steps;
    }
}

// RatioReporter::Finalize looks the results up by these two function names, so renaming either
// benchmark there too keeps the ratio line. Both units must stay microseconds, as the line prints
// "us".
BENCHMARK(BM_AdapterStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DStep)->Unit(benchmark::kMicrosecond);

/// The console report, plus the adapter/raw ratio at the end.
class RatioReporter final : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}  // plain text: it is read in logs
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median stands for the benchmark; otherwise its one run.
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            // Once a median is stored for a function, single runs no longer replace it; until then
            // the latest run wins.
            if (median ||
                (r.run_type == Run::RT_Iteration && !medians_.count(r.run_name.function_name)))
                times_[r.run_name.function_name] = r.GetAdjustedRealTime();
            if (median) medians_.insert(r.run_name.function_name);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto a = times_.find("BM_AdapterStep"), r = times_.find("BM_RawBox2DStep");
        // The ratio is left out when a filter or an error has kept one of the two from running.
        if (a != times_.end() && r != times_.end() && r->second > 0)
            std::printf("adapter/raw step time: %.3f us / %.3f us = %.2fx\n", a->second, r->second,
                        a->second / r->second);
    }

  private:
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of argv, so whatever is left is a mistake and ends
    // the program.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
