#pragma once
// The sound of a wheel touching the ground: one random clip, played once until a wheel is
// switched off (the flag is shared by all wheels, so several wheels landing together make
// one sound).

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reset.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class WheelAudio : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> wheelAud;  ///< template
    /// Shared by every wheel: a landing sound has played.
    static inline bool carDropped = false;
    std::vector<std::shared_ptr<engine::AudioClip>> wheelSounds;  ///< template

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDisabled() override;
};

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const engine::ResetHook kResetWheelAudio{"WheelAudio",
                                                [] { WheelAudio::carDropped = false; }};

}  // namespace game
