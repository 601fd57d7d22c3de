#pragma once
// The built-in driver of `--autopilot`: presses the paddles through the race's input
// component like a player would — throttle on the ground, easing off before the car
// flips backwards, levelling the car in the air — and taps the first-race tutorial after
// a short human-like pause.

#include <vector>

#include "engine/core/component.h"

namespace game {
class TiltTutorial;
}

namespace app {

class Autopilot : public engine::Component {
  public:
    /// Seconds of real time a tutorial overlay stays up before the autopilot taps it.
    float tapDelay = 1.2f;
    /// Nose-up angle (degrees) on the ground at which the throttle is released.
    float wheelieLimit = 40.f;
    /// Air attitude (degrees) within which the car is left alone.
    float airDeadband = 12.f;

    void OnStarted() override;
    void OnFrame() override;

    /// Adds an autopilot to every scene loaded from now on (and the current one).
    static void Enable();
    static void Disable();

    /// `--autopilot-revive`: when the run ends early and a revive is offered, the autopilot
    /// pays for it with coins and drives on, so a whole level can be measured.
    static inline bool revive = false;
    /// What the autopilot met since it was enabled: crashes and empty tanks, and how many
    /// of them it revived.
    struct Tally {
        int deaths = 0, fuelOuts = 0, revives = 0;
    };
    static Tally tally;

  private:
    void Drive();
    void TapTutorials();
    void Revive();
    void Press(bool throttle, bool brake);
    /// The level's tilt-tutorial zones, found once (they wait in the road's pool).
    std::vector<engine::Ref<game::TiltTutorial>> tiltZones_;
    bool throttleHeld_ = false;
    bool brakeHeld_ = false;
    double tutorialSeenAt_ = -1;
    double endSeenAt_ = -1;  ///< when the current crash or empty tank was first seen
};

}  // namespace app
