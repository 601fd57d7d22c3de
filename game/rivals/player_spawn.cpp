/*
 * Looks up the audio object and its source once, at creation; without the object both are null.
 */
#include "game/rivals/player_spawn.h"

#include "engine/audio/audio_source.h"

namespace game {

void PlayerSpawn::OnCreated() {
    backgroundAudio = engine::SceneObject::FindWithTag("BackgroundAudio");
    backgroundAudioSource =
        backgroundAudio ? backgroundAudio->GetComponent<engine::AudioSource>() : nullptr;
}

}  // namespace game
