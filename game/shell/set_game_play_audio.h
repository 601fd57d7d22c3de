#pragma once
// The race music: when the race starts its player plays the selected theme's piece.

#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class AudioClip;
}

namespace game {

class SetGamePlayAudio : public engine::Component {
  public:
    /// Scene: one music clip per theme.
    std::vector<std::shared_ptr<engine::AudioClip>> gameplayMusicList;

    /// Plays `gameplayMusicList["SelectedTheme"]` on the audio source of this object. A
    /// theme without a clip is logged and the first clip plays.
    void OnStarted() override;
};

}  // namespace game
