#pragma once
// The dust of one wheel, in the colours of the theme (and of the underground stretch),
// switched by the wheel's ground contact and the car's throttle and speed. Only the
// player's car raises dust, and not on slow devices. The front wheel also measures
// wheelies: from the point where it left the ground while the rear wheel kept rolling to
// the point where it comes down again; one of 20 m or more is stored in "WheelieDistance".

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class CarController;

class WheelParticle : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> wheelparticle;  ///< template: this wheel's dust
    /// The dust's emission switch (the system whose emission is switched).
    engine::Ref<engine::ParticleSystem> em;
    /// Last ground contact point.
    engine::Vec2 hitPoint;
    /// The wheel touches the ground.
    bool emissionStart = false;
    /// The dust is switched on.
    bool starting = false;
    engine::Ref<CarController> carCtrl;  ///< template
    bool isFrontWheel = false;           ///< template
    /// Armed while the rear wheel touches the ground.
    bool willCountWheelie = false;
    engine::Vec2 wheelieStartPosition, wheelieEndPosition;
    engine::Color colorOne, colorTwo;
    engine::Color groundColorOne, groundColorTwo;
    bool underGroundActive = false;

    /// A wheelie counts from this length, m.
    static constexpr float kWheelieMinimum = 20.f;

    void OnStarted() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

  private:
    void SetColours(engine::Color one, engine::Color two);
    void SetEmission(bool on);
    /// The rear wheel's dust component of the same car (for the front wheel's wheelie).
    WheelParticle* RearWheel() const;
    static bool IsGround(const engine::Collision& collision);
    bool wheelieStarted_ = false;
    /// Rear wheel: counts the times it was armed. Front wheel: the rear's count when the
    /// wheelie began, so a rear wheel that left the ground in between spoils it.
    int armedCount_ = 0;
    int rearArmedAtStart_ = -1;
};

}  // namespace game
