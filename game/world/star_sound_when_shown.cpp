/*
 * Starts a sound on each enable, through a source resolved at creation.
 */
#include "game/world/star_sound_when_shown.h"

#include "engine/audio/audio_source.h"

namespace game {

void StarSoundWhenShown::OnCreated() {
    if (!audio) audio = GetComponent<engine::AudioSource>();
}

void StarSoundWhenShown::OnEnabled() {
    if (audio) audio->Play();
}

}  // namespace game
