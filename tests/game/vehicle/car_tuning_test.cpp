// The tuning check of every car: full throttle on flat ground never flips it (with the
// weakest and with the strongest motor a race can give it), and each car climbs a
// moderate slope. The cars run through their real templates, loader and controller.

#include <cmath>
#include <cstdio>

#include "game/progress/keys.h"
#include "tests/game/vehicle/vehicle_fixture.h"

namespace game::test {
namespace {

struct CarRef {
    int index;
    bool rivalGroup;
    std::string Name() const {
        return (rivalGroup ? "rival car " : "hero car ") + std::to_string(index);
    }
};

std::vector<CarRef> AllCars() {
    std::vector<CarRef> out;
    const auto& cat = content::CarCatalogue::Get();
    for (size_t c = 0; c < cat.heroCars.size(); ++c) out.push_back({static_cast<int>(c), false});
    for (size_t k = 0; k < cat.rivalCars.size(); ++k) out.push_back({static_cast<int>(k), true});
    return out;
}

/// What one run measured.
struct Figures {
    float maxPitch = 0;  ///< largest nose-up rotation, degrees
    float minPitch = 0;  ///< largest nose-down rotation (negative), degrees
    float endPitch = 0;
    float distance = 0;    ///< m driven
    float topSpeed = 0;    ///< m/s
    float timeTo8 = -1;    ///< s to reach 8 m/s, -1 when never
    float climbTime = -1;  ///< s to pass the slope's top, -1 when never
};

constexpr float kSlopeStart = 30, kSlopeLength = 40, kModerateSlope = 15;

class CarTuningTest : public VehicleTest {
  protected:
    /// Full throttle for `seconds` from a standstill at x = 0.
    Figures Drive(const CarRef& car, float seconds, float slopeDegrees = 0,
                  engine::PhysicsMaterial road = engine::PhysicsMaterial{}) {
        const bool slope = slopeDegrees > 0;
        if (slope) {
            const float rise = kSlopeLength * std::tan(slopeDegrees * engine::kDeg2Rad);
            Ground({{-200, 0}, {kSlopeStart, 0}, {kSlopeStart + kSlopeLength, rise}, {5000, rise}},
                   road);
        } else {
            FlatGround(road);
        }
        CarController* cc = SpawnPlayer(car.index, {0, 1.3f}, car.rivalGroup);
        manager->gameStarted = true;
        Frames(60);
        const float x0 = cc->transform().position().x;
        input->Gas();
        Figures f;
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const float pitch = Pitch(cc);
            f.maxPitch = std::max(f.maxPitch, pitch);
            f.minPitch = std::min(f.minPitch, pitch);
            const float v = cc->rb->velocity().magnitude();
            f.topSpeed = std::max(f.topSpeed, v);
            if (f.timeTo8 < 0 && v >= 8) f.timeTo8 = static_cast<float>(i) / 60.f;
            if (slope && f.climbTime < 0 &&
                cc->transform().position().x > kSlopeStart + kSlopeLength + 5)
                f.climbTime = static_cast<float>(i) / 60.f;
        }
        f.endPitch = Pitch(cc);
        f.distance = cc->transform().position().x - x0;
        return f;
    }
    /// Angular acceleration high in the air under the throttle's torque, deg/s².
    float AirSpinRate(const CarRef& car) {
        FlatGround();
        CarController* cc = SpawnPlayer(car.index, {0, 60}, car.rivalGroup);
        manager->gameStarted = true;
        Frames(2);
        input->Gas();
        const float before = cc->rb->angularVelocity();
        Frames(30);
        return (cc->rb->angularVelocity() - before) / 0.5f;
    }
    /// The strongest motor a race gives: every upgrade at its top, the last level.
    static void Strongest(const CarRef& car) {
        const content::CarData& data = car.rivalGroup
                                           ? *content::CarCatalogue::Get().Rival(car.index)
                                           : *content::CarCatalogue::Get().Hero(car.index);
        Keys::Engine(data.carID).Set(static_cast<int>(data.engineUpgrade.size()) - 1);
        Keys::Speed(data.carID).Set(static_cast<int>(data.speedUpgrade.size()) - 1);
        Keys::SelectedLevel.Set(23);
    }
};

TEST_F(CarTuningTest, FullThrottleOnFlatGroundNeverFlipsACar) {
    // On the road as it is and on a grippier one (more grip, more lift at the front).
    const engine::PhysicsMaterial roads[] = {engine::PhysicsMaterial{}, {1.f, 0.f}};
    for (const CarRef& car : AllCars()) {
        for (int run = 0; run < 4; ++run) {
            const bool strongest = run % 2 == 1;
            const engine::PhysicsMaterial& road = roads[run / 2];
            SetUp();
            if (strongest) Strongest(car);
            const Figures f = Drive(car, 12, 0, road);
            const std::string what = car.Name() + (strongest ? ", strongest motor" : ", level 0") +
                                     ", road friction " + std::to_string(road.friction);
            EXPECT_LT(f.maxPitch, 45.f) << what;
            EXPECT_GT(f.minPitch, -45.f) << what;
            EXPECT_LT(std::fabs(f.endPitch), 20.f) << what;
            EXPECT_GT(f.distance, 60.f) << what;
            TearDown();
        }
    }
}

TEST_F(CarTuningTest, EveryCarClimbsAModerateSlope) {
    for (const CarRef& car : AllCars()) {
        SetUp();
        const Figures f = Drive(car, 30, kModerateSlope);
        EXPECT_GE(f.climbTime, 0.f)
            << car.Name() << " did not top a " << kModerateSlope << " degree slope";
        EXPECT_LT(f.maxPitch, 60.f) << car.Name();
        TearDown();
    }
}

TEST_F(CarTuningTest, CarsDriveDifferently) {
    // Each car is its own: no two share top speed, pull and air spin within 3 %.
    struct Print {
        float top, to8, spin;
    };
    auto close = [](float a, float b) { return std::fabs(a - b) <= 0.03f * std::fabs(b); };
    std::vector<std::pair<std::string, Print>> seen;
    for (const CarRef& car : AllCars()) {
        SetUp();
        const Figures f = Drive(car, 8);
        TearDown();
        SetUp();
        const Print p{f.topSpeed, f.timeTo8, AirSpinRate(car)};
        TearDown();
        for (const auto& [name, q] : seen)
            EXPECT_FALSE(close(p.top, q.top) && close(p.to8, q.to8) && close(p.spin, q.spin))
                << car.Name() << " drives like " << name;
        seen.emplace_back(car.Name(), p);
    }
}

/// The tuning figures of every car, for the designers:
///   test_vehicle --gtest_also_run_disabled_tests --gtest_filter='*TuningFigures*'
TEST_F(CarTuningTest, DISABLED_TuningFigures) {
    std::printf("%-13s %6s %6s %6s %6s %6s %6s %6s %6s %6s %6s %7s\n", "car", "top", "to8",
                "topMax", "pitch", "pitchM", "hill15", "hill25", "hill30", "hill35", "hill40",
                "airSpin");
    for (const CarRef& car : AllCars()) {
        SetUp();
        const Figures flat = Drive(car, 12);
        TearDown();
        SetUp();
        Strongest(car);
        const Figures strong = Drive(car, 12);
        TearDown();
        float hills[5];
        const float slopes[5] = {15, 25, 30, 35, 40};
        for (int i = 0; i < 5; ++i) {
            SetUp();
            hills[i] = Drive(car, 30, slopes[i]).climbTime;
            TearDown();
        }
        SetUp();
        const float spin = AirSpinRate(car);
        TearDown();
        std::printf("%-13s %6.2f %6.2f %6.2f %6.1f %6.1f %6.2f %6.2f %6.2f %6.2f %6.2f %7.0f\n",
                    car.Name().c_str(), flat.topSpeed, flat.timeTo8, strong.topSpeed, flat.maxPitch,
                    strong.maxPitch, hills[0], hills[1], hills[2], hills[3], hills[4], spin);
    }
}

}  // namespace
}  // namespace game::test
