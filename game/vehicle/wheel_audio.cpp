/*
 * Plays one random clip at the first ground contact of any wheel, then stays silent until a wheel
 * component is disabled and clears the shared flag.
 */
#include "game/vehicle/wheel_audio.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics/collision.h"

namespace game {

void WheelAudio::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider || !collision.gameObject().CompareTag("Ground")) return;
    if (!wheelAud || wheelAud->isPlaying() || carDropped || wheelSounds.empty()) return;
    // Set only after the source and the clip list have been checked, so a wheel without them does
    // not use up the landing sound.
    carDropped = true;
    wheelAud->clip = wheelSounds[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(wheelSounds.size())))];
    wheelAud->Play();
}

void WheelAudio::OnDisabled() { carDropped = false; }

}  // namespace game
