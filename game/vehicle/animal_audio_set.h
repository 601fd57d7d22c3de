#pragma once
// Animal calls and car horns along the road, on the car's pickup trigger: road triggers
// ask for them when the car passes (AnimalSound, CarHorn). The animal depends on the
// level: 0 cows, 1 dogs, 2 deer, 3 bears, none elsewhere.

#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class AnimalAudioSet : public engine::Component {
  public:
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;
    Clips cowVoices, dogVoices, deerVoices, beerVoices, horn;  ///< template
    engine::Ref<engine::AudioSource> animalSound, hornSound;   ///< template
    int currentLevel = 0;

    /// An animal call when none is playing, then a horn 1 to 14 s later.
    void PlayAnimalAudio();
    /// A random call of this level's animal.
    void AnimalSoundSet();
    /// A random horn unless one is playing.
    void CarHornSet();

    void OnStarted() override;
};

}  // namespace game
