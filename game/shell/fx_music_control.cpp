/*
 * Reads the stored volume once, at creation; a later change of the key does not reach the player
 * from here.
 */
#include "game/shell/fx_music_control.h"

#include "engine/audio/audio_source.h"
#include "game/progress/keys.h"

namespace game {

void FXMusicControl::OnCreated() {
    fxMusic = GetComponent<engine::AudioSource>();
    if (fxMusic) fxMusic->SetVolume(static_cast<float>(Keys::CoinAudio.Get()));
}

}  // namespace game
