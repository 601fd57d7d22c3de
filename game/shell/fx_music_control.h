#pragma once
// An effects player: its volume is the stored effects volume ("CoinAudio"; values above 1
// play at full volume).

#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

namespace game {

class FXMusicControl : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> fxMusic;
    void OnCreated() override;
};

}  // namespace game
