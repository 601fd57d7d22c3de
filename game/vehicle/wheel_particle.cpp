/*
 * Switches one wheel's dust by ground contact, throttle and speed, and measures wheelies across
 * two components of the same car. The collision callbacks record contact in emissionStart, and the
 * physics step turns that into emission on or off. For a wheelie the rear component keeps an armed
 * flag and a counter; the front one reads them when it lifts and again when it lands, and stores a
 * length only if the rear stayed armed throughout.
 */
#include "game/vehicle/wheel_particle.h"

#include "engine/core/layers.h"
#include "engine/physics/collision.h"
#include "engine/render/particle_system.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_falling_audio.h"
#include "game/world/g_strings.h"

namespace game {

namespace {
// Takes components from 0 to 255 and scales them to 0 to 1, with full opacity.
constexpr engine::Color Rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1}; }
}  // namespace

void WheelParticle::OnStarted() {
    if (Keys::SelectedTheme.Get() <= 1 && Keys::SelectedTheme.Get() >= 0) {
        colorOne = Rgb(150, 198, 227);
        colorTwo = Rgb(58, 109, 141);
    } else {
        colorOne = Rgb(255, 255, 255);
        colorTwo = Rgb(221, 245, 253);
    }
    groundColorOne = Rgb(219, 184, 87);
    groundColorTwo = Rgb(137, 111, 0);
    // Must come before SetEmission, which does nothing while em is null.
    em = wheelparticle;
    SetEmission(false);
    SetColours(colorOne, colorTwo);
    // A friend's car makes no landing sound.
    if (carCtrl && carCtrl->controlType == CarController::ControlType::AI) {
        // The search starts at the controller's parent, so audio components on sibling objects are
        // found too; a controller without a parent searches its own subtree.
        engine::Transform* car = carCtrl->transform().parent();
        if (!car) car = &carCtrl->transform();
        for (auto* audio : car->GetComponentsInChildren<CarFallingAudio>(true))
            audio->SetEnabled(false);
    }
}

void WheelParticle::SetColours(engine::Color one, engine::Color two) {
    if (wheelparticle) wheelparticle->main.startColor = engine::MinMaxColor(one, two);
}

void WheelParticle::SetEmission(bool on) {
    if (em) em->emission.enabled = on;
}

bool WheelParticle::IsGround(const engine::Collision& collision) {
    // The race scene's GStrings has the number; a scene without one looks it up by name.
    const int ground =
        GStrings::GroundLYR >= 0 ? GStrings::GroundLYR : engine::Layers::NameToLayer("GroundLYR");
    return collision.collider && collision.gameObject().layer == ground;
}

// Returns the first wheel under the car's parent that is not marked as a front wheel. The result
// is null without a controller or a parent, and then no wheelie is started or stored.
WheelParticle* WheelParticle::RearWheel() const {
    if (!carCtrl) return nullptr;
    engine::Transform* car = carCtrl->transform().parent();
    if (!car) return nullptr;
    for (auto* w : car->GetComponentsInChildren<WheelParticle>(true))
        if (!w->isFrontWheel) return w;
    return nullptr;
}

void WheelParticle::OnCollisionEnter(const engine::Collision& collision) {
    if (!IsGround(collision)) return;
    GameManager* manager = GameManager::instance;
    if (manager && manager->undergroundActive && !underGroundActive) {
        SetColours(groundColorOne, groundColorTwo);
        underGroundActive = true;
    }
    // A collision reported without contact points falls back to the wheel's own position, so
    // hitPoint is fresh for the wheelie's end.
    hitPoint =
        collision.contactCount > 0 ? collision.contacts[0].point : transform().position().xy();
    emissionStart = true;
    if (!isFrontWheel) {
        // Only the change from unarmed to armed is counted, so touching another piece of ground
        // while still armed does not spoil a running wheelie.
        if (!willCountWheelie) ++armedCount_;
        willCountWheelie = true;
        return;
    }
    WheelParticle* rear = RearWheel();
    // If the rear's count was 4 at lift-off and it hops and lands again, the count is 5 and this
    // landing is ignored. With the count still 4, a start at x = 100 and a landing at x = 125 on
    // the same height give 25, which passes the minimum of 20 and is stored.
    if (wheelieStarted_ && rear && rear->willCountWheelie &&
        rear->armedCount_ == rearArmedAtStart_) {
        wheelieEndPosition = hitPoint;
        const float length = engine::Vec2::Distance(wheelieStartPosition, wheelieEndPosition);
        if (length >= kWheelieMinimum) Keys::WheelieDistance.Set(length);
    }
    // Cleared at every ground contact of the front wheel, so one lift-off gives at most one
    // length.
    wheelieStarted_ = false;
}

void WheelParticle::OnCollisionExit(const engine::Collision& collision) {
    if (!IsGround(collision)) return;
    emissionStart = false;
    if (!isFrontWheel) {
        willCountWheelie = false;
        return;
    }
    // The front wheel lifts while the rear keeps rolling: a wheelie may begin here.
    WheelParticle* rear = RearWheel();
    if (rear && rear->willCountWheelie) {
        wheelieStartPosition = transform().position().xy();
        rearArmedAtStart_ = rear->armedCount_;
        wheelieStarted_ = true;
    }
}

void WheelParticle::OnPhysicsStep() {
    GameManager* manager = GameManager::instance;
    if (!carCtrl || carCtrl->controlType != CarController::ControlType::PLAYER || !manager ||
        manager->isLowFPS() || !manager->gameStarted)
        return;
    const bool fullGas = carCtrl->HoriTemp == 1;
    // With ground contact and part throttle, a speed of 5 switches the dust on and 4 switches it
    // off; at exactly 4.3 neither branch runs and the state is kept. Full throttle keeps it on at
    // any speed, and losing contact always ends it.
    if (emissionStart && (fullGas || carCtrl->speed > 4.3f)) {
        if (!starting) {
            starting = true;
            SetEmission(true);
        }
    } else if (!emissionStart || (!fullGas && carCtrl->speed < 4.3f)) {
        starting = false;
        SetEmission(false);
    }
}

}  // namespace game
