#pragma once
// A one-shot sound: on every pass of a car's pickup trigger (unless `selfPlay`), or on
// demand from an animation.

#include <memory>

#include "engine/core/component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class PlayFX : public engine::Component {
  public:
    std::shared_ptr<engine::AudioClip> clip;  ///< template
    /// The source added when created.
    engine::Ref<engine::AudioSource> fxAudio;
    /// Played only through PlayFXAudio.
    bool selfPlay = false;

    void PlayFXAudio();

    void OnCreated() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
