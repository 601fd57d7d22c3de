/*
 * Calls CarHornSet on the AnimalAudioSet of an entering collider tagged CoinTrigger; any other
 * collider only leaves its tag in the debug log.
 */
#include "game/vehicle/car_horn.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/vehicle/animal_audio_set.h"

namespace game {

void CarHorn::OnTriggerEnter(engine::Collider& other) {
    engine::Log::Debug(other.tag());
    if (!other.CompareTag("CoinTrigger")) return;
    if (auto* set = other.GetComponent<AnimalAudioSet>()) set->CarHornSet();
}

}  // namespace game
