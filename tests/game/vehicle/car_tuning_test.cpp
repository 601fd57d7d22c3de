// The tuning check of every car: full throttle on flat ground never flips it (with the
// weakest and with the strongest motor a race can give it), and each car climbs a
// moderate slope. The cars run through their real templates, loader and controller.

#include <cmath>

#include "tests/game/vehicle/car_tuning_fixture.h"

namespace game::test {
namespace {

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

}  // namespace
}  // namespace game::test
