#pragma once
// Keeps the scene's background audio (the object tagged "BackgroundAudio") at hand.

#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

namespace game {

class PlayerSpawn : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> backgroundAudio;
    engine::Ref<engine::AudioSource> backgroundAudioSource;

    void OnCreated() override;
};

}  // namespace game
