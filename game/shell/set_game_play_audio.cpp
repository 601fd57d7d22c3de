/*
 * Picks a music clip by the stored theme and plays it on this object's audio source, doing nothing
 * without a source or clips.
 */
#include "game/shell/set_game_play_audio.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "game/progress/keys.h"

namespace game {

using namespace engine;

void SetGamePlayAudio::OnStarted() {
    auto* source = GetComponent<AudioSource>();
    if (!source || gameplayMusicList.empty()) return;
    int theme = Keys::SelectedTheme.Get();
    if (theme < 0 || theme >= static_cast<int>(gameplayMusicList.size())) {
        Log::Warning("race music: no piece for theme " + std::to_string(theme) +
                     "; playing the first");
        // Index 0 exists, because an empty list has already returned.
        theme = 0;
    }
    source->clip = gameplayMusicList[theme];
    source->Play();
}

}  // namespace game
