/*
 * Plays a random landing clip when the player's car is low again after a high flight. GroundOut
 * arms the sound at 4 m or more and GroundIn fires it at 3.2 m or less, so heights in between
 * change nothing.
 */
#include "game/vehicle/car_falling_audio.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "game/vehicle/car_controller.h"

namespace game {

bool CarFallingAudio::PlayerCar() const {
    return controller && controller->controlType == CarController::ControlType::PLAYER;
}

void CarFallingAudio::OnStarted() {
    if (PlayerCar() && carJerkNormal) carJerkNormal->SetEnabled(true);
}

void CarFallingAudio::GroundOut(float distance) {
    if (distance >= 4 && isHardPlayed) {
        isNormalPlayed = true;
        isHardPlayed = false;
    }
}

void CarFallingAudio::GroundIn(float distance) {
    if (!PlayerCar()) return;
    auto silent = [this] { return !carJerkNormal || !carJerkNormal->isPlaying(); };
    if (distance <= 3.2f && !isNormalPlayed && silent()) {
        PlayLanding();
        isNormalPlayed = true;
    }
    // While an earlier clip is still playing the sound stays armed, and a later call can play it.
    if (distance <= 3.2f && !isHardPlayed && silent()) {
        PlayLanding();
        isHardPlayed = true;
    }
}

void CarFallingAudio::PlayLanding() {
    // Entry 0 is left out of the draw, so two clips are the minimum.
    if (!carJerkNormal || audioList.size() < 2) return;
    const int i = engine::Random::Range(1, static_cast<int>(audioList.size()));
    carJerkNormal->clip = audioList[static_cast<size_t>(i)];
    carJerkNormal->Play();
}

}  // namespace game
