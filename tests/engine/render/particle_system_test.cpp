// Particle emission over time, bursts, lifetimes, caps, seeds and play / stop / clear.

#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

namespace engine::test {
namespace {

// Runs particle systems for a fixed number of frames and compares the live count, or the particles
// themselves, with exact expectations. AddSystem supplies a system that emits nothing by itself,
// and each test then switches on what it measures. The emission cases sit in a table of setup
// functions that one test works through; the other tests cover distance, seeds, motion and
// playback control.
constexpr double kStep = 1.0 / 16;  // exact in binary: counts come out exact

// The lifetime of 100 s outlasts every run here, so unless a test shortens it the live count
// equals the number emitted. The fixed seed makes runs repeatable.
ParticleSystem* AddSystem(const std::string& name = "Dust") {
    SceneObject* o = SceneObject::Create(name);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->useAutoRandomSeed = false;
    ps->randomSeed = 7;
    ps->main.startLifetime = 100;
    ps->emission.rateOverTime = 0;
    return ps;
}

struct EmissionCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*setup)(ParticleSystem&);
    int frames;  // of 1/16 s
    int expectedAlive;
};

const EmissionCase kEmission[] = {
    {"rate over time", [](ParticleSystem& p) { p.emission.rateOverTime = 16; }, 16, 16},
    {"rate, half a second", [](ParticleSystem& p) { p.emission.rateOverTime = 8; }, 8, 4},
    {"emission off",
     [](ParticleSystem& p) {
         // The rate stays set, so the count of 0 can come only from the disabled module.
         p.emission.rateOverTime = 16;
         p.emission.enabled = false;
     },
     16, 0},
    {"burst before its time",
     [](ParticleSystem& p) {
         // Four frames end at 0.25 s, before the burst is due at 0.5 s.
         p.emission.bursts = {{0.5f, 7}};
     },
     4, 0},
    {"burst after its time",
     [](ParticleSystem& p) {
         p.emission.bursts = {{0.5f, 7}};
     },
     16, 7},
    {"burst cycles",
     [](ParticleSystem& p) {
         // Five particles, three times, 0.25 s apart: bursts at 0, 0.25 and 0.5 s give 15 within
         // the second.
         p.emission.bursts = {{0, 5, 3, 0.25f}};
     },
     16, 15},
    {"burst every loop",
     [](ParticleSystem& p) {
         // 40 frames are 2.5 s, so loops begin at 0, 1 and 2 s and the burst of 4 fires three
         // times.
         p.main.duration = 1;
         p.emission.bursts = {{0, 4}};
     },
     40, 12},
    {"lifetime bounds the live count",
     [](ParticleSystem& p) {
         // Emission and expiry balance at 16 per second * 0.5 s = 8, however long the run lasts.
         p.emission.rateOverTime = 16;
         p.main.startLifetime = 0.5f;
     },
     32, 8},
    {"max particles",
     [](ParticleSystem& p) {
         p.emission.rateOverTime = 16;
         p.main.maxParticles = 5;
     },
     16, 5},
    {"one cycle only",
     [](ParticleSystem& p) {
         // The run lasts 2 s but emission ends with the single cycle after 1 s, leaving 16.
         p.main.loop = false;
         p.main.duration = 1;
         p.emission.rateOverTime = 16;
     },
     32, 16},
};

TEST_F(RenderTest, EmissionCountsFollowRatesBurstsLifetimesAndCaps) {
    for (const EmissionCase& c : kEmission) {
        ParticleSystem* ps = AddSystem(c.name);
        c.setup(*ps);
        Frames(c.frames, kStep);
        EXPECT_EQ(ps->particleCount(), c.expectedAlive) << c.name;
        ps->gameObject().SetActive(false);  // clears, so the next case starts alone
        EXPECT_EQ(ps->particleCount(), 0) << c.name;
    }
}

TEST_F(RenderTest, RateOverDistanceCountsTheWayTheObjectMoved) {
    ParticleSystem* ps = AddSystem();
    ps->emission.rateOverDistance = 2;  // per unit
    ps->main.simulationSpace = ParticleSpace::World;
    // One frame at rest comes before the ten moves of 1 unit, which at 2 particles per unit give
    // 20.
    Frames(1, kStep);
    for (int i = 0; i < 10; ++i) {
        ps->transform().Translate({1, 0, 0});
        Frames(1, kStep);
    }
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(RenderTest, TheSameSeedGivesTheSameParticlesAndAnotherSeedOthers) {
    // The deduced return type is a value, so each run hands back its own copy of the particles,
    // which stays valid when the next run resets the world.
    auto run = [&](uint32_t seed) {
        World::Get().Reset();
        ParticleSystem* ps = AddSystem();
        ps->randomSeed = seed;
        ps->emission.rateOverTime = 16;
        // Speed, size and colour are given as ranges, so the seed has something to decide.
        ps->main.startSpeed = {1, 5};
        ps->main.startSize = {0.1f, 0.4f};
        ps->main.startColor = {Color(1, 0, 0), Color(0, 0, 1)};
        Frames(8, kStep);
        return ps->particles();
    };
    auto a = run(3), b = run(3), c = run(4);
    ASSERT_EQ(a.size(), 8u);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].size, b[i].size);
        EXPECT_EQ(a[i].color, b[i].color);
        // The start colour is a mix of the two colours.
        EXPECT_NEAR(a[i].color.r + a[i].color.b, 1.f, 1e-5);
    }
    ASSERT_EQ(c.size(), a.size());
    EXPECT_NE(a[0].position, c[0].position);
}

TEST_F(RenderTest, GravityPullsParticlesAndSpeedFollowsTheShapeDirection) {
    ParticleSystem* ps = AddSystem();
    ps->main.startSpeed = 4;
    ps->shape.angle = 0;
    ps->shape.direction = 0;  // along +x
    ps->main.gravityModifier = 1;
    ps->main.simulationSpace = ParticleSpace::World;
    ps->transform().SetRotation(90);  // turns the direction to +y
    ps->Emit(1);
    Frames(16, kStep);
    ASSERT_EQ(ps->particleCount(), 1);
    const auto& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.x, 0, 1e-4);
    // After 16 frames, one second of gravity has acted on the upward speed: 4 - 9.81 = -5.81.
    EXPECT_NEAR(p.velocity.y, 4 - 9.81f, 1e-3);
}

TEST_F(RenderTest, StopLetsParticlesRunOutClearRemovesThemPlayRestarts) {
    ParticleSystem* ps = AddSystem();
    ps->emission.rateOverTime = 16;
    ps->main.startLifetime = 0.5f;
    Frames(16, kStep);
    EXPECT_TRUE(ps->isPlaying());
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    int alive = ps->particleCount();
    EXPECT_GT(alive, 0);
    Frames(2, kStep);
    EXPECT_LT(ps->particleCount(), alive);  // no new ones, the old ones age out
    EXPECT_GT(ps->particleCount(), 0);
    // One second exceeds the 0.5 s lifetime, so the last particles are gone by the time isStopped
    // is checked.
    Frames(16, kStep);
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    Frames(4, kStep);
    EXPECT_EQ(ps->particleCount(), 4);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    // Clear removes the particles but leaves the system playing, unlike Stop.
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(RenderTest, PlayAndStopReachChildSystems) {
    ParticleSystem* parent = AddSystem("Confetti");
    ParticleSystem* child = AddSystem("Sparks");
    child->transform().SetParent(&parent->transform());
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    // Passing false restarts the parent alone; the default also reaches the children.
    parent->Play(false);
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
}

}  // namespace
}  // namespace engine::test
