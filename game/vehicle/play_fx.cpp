/*
 * Adds its own audio source at creation and plays the clip through it as a one-shot, on a
 * CoinTrigger contact or by direct call; selfPlay closes only the first way.
 */
#include "game/vehicle/play_fx.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"

namespace game {

void PlayFX::OnCreated() {
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    fxAudio = source;
}

void PlayFX::PlayFXAudio() {
    if (fxAudio && clip) fxAudio->PlayOneShot(clip);
}

void PlayFX::OnTriggerEnter(engine::Collider& other) {
    if (!selfPlay && other.CompareTag("CoinTrigger")) PlayFXAudio();
}

}  // namespace game
