#pragma once
// The driver's impact sounds, on the driver figure: the bone-break crack when a dead
// driver hits the ground, and a random hurt sound on demand (bound to the figure's
// animations).

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reset.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class BoneBreak : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> playerWounded;
    std::vector<std::shared_ptr<engine::AudioClip>> playerHurtAudio;
    std::shared_ptr<engine::AudioClip> bonebreakAudio;
    /// Set when a driver touched the ground; read and cleared by the driver's voice.
    static inline bool playerDropped = false;

    /// Plays a random hurt sound unless one is playing.
    void BoneBreakingSound();

    void OnCollisionEnter(const engine::Collision& collision) override;

  private:
    void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);
};

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const engine::ResetHook kResetBoneBreak{"BoneBreak",
                                               [] { BoneBreak::playerDropped = false; }};

}  // namespace game
