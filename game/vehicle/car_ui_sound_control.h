#pragma once
// The engine sound of a menu car follows the stored engine volume, checked every 0.5 s.

#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

namespace game {

class CarUISoundControl : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> fxMusic;

    void OnCreated() override;
    void OnEnabled() override;

  private:
    void ApplyVolume();
    engine::Routine Repeat();
};

}  // namespace game
