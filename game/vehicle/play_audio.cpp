/*
 * Plays the object's audio source on the first CoinTrigger contact and ignores later ones until a
 * disable clears the flag.
 */
#include "game/vehicle/play_audio.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"

namespace game {

void PlayAudio::OnTriggerEnter(engine::Collider& other) {
    if (activate || !other.CompareTag("CoinTrigger")) return;
    activate = true;
    if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
}

}  // namespace game
