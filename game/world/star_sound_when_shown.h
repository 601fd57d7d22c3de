#pragma once
// Plays its audio source every time it is shown (the stars of the win panel).

#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

namespace game {

class StarSoundWhenShown : public engine::Component {
  public:
    /// Its own audio source (taken when created if not set).
    engine::Ref<engine::AudioSource> audio;
    void OnCreated() override;
    void OnEnabled() override;
};

}  // namespace game
