/*
 * Forwards a trigger contact to the AnimalAudioSet on the entering collider, ignoring other tags
 * and colliders without one.
 */
#include "game/vehicle/animal_sound.h"

#include "engine/physics/collider.h"
#include "game/vehicle/animal_audio_set.h"

namespace game {

void AnimalSound::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("CoinTrigger")) return;
    if (auto* set = other.GetComponent<AnimalAudioSet>()) set->PlayAnimalAudio();
}

}  // namespace game
