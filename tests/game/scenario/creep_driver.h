#pragma once
// A player who dies at a known hazard of a level's road: flat out to just short of it,
// brakes, and creeps in until the driver dies. Found in the level file and driven by the
// car's position, so tests that need a death there follow the road as the level tool lays it.

#include <gtest/gtest.h>

#include <string>

#include "content/levels/level_file.h"
#include "game/race/game_manager.h"
#include "game/rivals/start_point.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_input.h"

namespace game::test {

/// World x of the first kill zone of `kind` on `level`'s road at or past `after` metres.
inline float FirstKillZone(int level, const std::string& kind, float after) {
    content::LevelData d;
    std::string error;
    EXPECT_TRUE(content::LevelFile::Load(level, d, &error)) << error;
    for (size_t i = 0; i < d.pieces.size(); ++i)
        for (const auto& k : d.pieces[i].killZones) {
            const float x = d.pieceWidth * static_cast<float>(i) + k.box.center.x;
            if (k.kind == kind && x >= after) return x;
        }
    ADD_FAILURE() << "Level" << level << " has no " << kind << " past " << after << " m";
    return 1e9f;
}

/// Call once a frame (the run's afterFrame): full throttle to 14 m short of `x`, the brake for
/// 2.5 s, then a third of a second of throttle each second until the driver dies.
class CreepDriver {
  public:
    explicit CreepDriver(float x) : x_(x) {}

    /// True from the frame the driver is dead.
    bool Step(long long frame) {
        GameManager* gm = GameManager::instance;
        CarInput* in = CarInput::instance;
        CarController* car = StartPoint::PlayerCarController();
        if (gm && gm->isDead) {
            Press(false, false);
            return true;
        }
        if (!gm || !in || !car || !gm->gameStarted) return false;
        const float at = car->transform().position().x;
        if (phase_ == 0 && at >= x_ - kLead) {
            phase_ = 1;
            since_ = frame;
        } else if (phase_ == 1 && frame - since_ >= 150) {
            phase_ = 2;
            since_ = frame;
        }
        if (phase_ == 0)
            Press(true, false);
        else if (phase_ == 1)
            Press(false, true);
        else
            Press((frame - since_) % 60 < 20, false);
        return false;
    }

  private:
    static constexpr float kLead = 14.f;
    void Press(bool throttle, bool brake) {
        CarInput* in = CarInput::instance;
        if (!in) return;
        if (throttle_ && !throttle) in->ReleaseAccelerate();
        if (brake_ && !brake) in->ReleaseGasBrake();
        if (throttle && !throttle_) in->Gas();
        if (brake && !brake_) in->Brake();
        throttle_ = throttle;
        brake_ = brake;
    }
    float x_;
    int phase_ = 0;
    long long since_ = 0;
    bool throttle_ = false, brake_ = false;
};

}  // namespace game::test
