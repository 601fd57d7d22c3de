#pragma once
// Every car of the catalogue driven through its real template, loader and controller: the
// figures one run measures (pitch, speed, climb, spin in the air). The tuning check
// (car_tuning_test.cpp) asserts on them; tools/tuning prints them for the designers.

#include <cmath>
#include <string>
#include <vector>

#include "game/progress/keys.h"
#include "tests/game/vehicle/vehicle_fixture.h"

namespace game::test {

struct CarRef {
    int index;
    bool rivalGroup;
    std::string Name() const {
        return (rivalGroup ? "rival car " : "hero car ") + std::to_string(index);
    }
};

inline std::vector<CarRef> AllCars() {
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

}  // namespace game::test
