// The tuning figures of every car, for the designers: a table of top speed, time to 8 m/s,
// top speed with the strongest motor, largest nose-up pitch, climb times on slopes of 15 to
// 40 degrees and the spin rate in the air. It measures; it asserts nothing (the tuning check
// in tests/game/vehicle asserts the limits).
//   build/tools/hillvex_car_figures

#include <cstdio>

#include "tests/game/vehicle/car_tuning_fixture.h"

namespace game::test {
namespace {

TEST_F(CarTuningTest, TuningFigures) {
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
