/*
 * Passes paddle presses and releases on to the car controller and records them in flags, which are
 * kept up even while no controller is set.
 */
#include "game/vehicle/car_input.h"

#include "engine/audio/audio_source.h"
#include "game/vehicle/car_controller.h"

namespace game {

void CarInput::OnCreated() { instance = this; }

void CarInput::OnDestroyed() {
    // Only the current holder clears the reference, so destroying an older component leaves a
    // newer one reachable.
    if (instance == this) instance = nullptr;
}

void CarInput::Gas() {
    if (carController) carController->Acceleration();
    carAccel = true;
    t = 0;
    accelerateOn = true;
}

void CarInput::Brake() {
    if (carController) carController->Brake();
    carAccel = true;
    t = 0;
    brakeOn = true;
}

void CarInput::ReleaseAccelerate() {
    if (carController) carController->AccelerateRelease();
    accelerateOn = false;
    // Both paddles share carAccel, so either release clears it; accelerateOn and brakeOn tell the
    // paddles apart.
    carAccel = false;
}

void CarInput::ReleaseGasBrake() {
    if (carController) carController->GasBrakeRelease();
    brakeOn = false;
    carAccel = false;
}

void CarInput::CarAccelerationReleaseAudio() { PlayRelease(0); }

void CarInput::CarBrakeReleaseAudio() { PlayRelease(1); }

void CarInput::PlayRelease(size_t index) {
    // A missing source, a short clip list or an empty slot makes the release silent.
    if (!carAcceleratingSound || index >= carAudios.size() || !carAudios[index]) return;
    carAcceleratingSound->clip = carAudios[index];
    carAcceleratingSound->Play();
}

void CarInput::SetController(CarController* controller) { carController = controller; }

}  // namespace game
