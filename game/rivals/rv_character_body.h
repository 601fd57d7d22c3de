#pragma once
// On every driver model: names its eight animated joints for the pose record. When the
// model starts seated in the player's car (the transform it hangs under is tagged
// "Player"), it hands itself to the car's pose recorder, which starts sampling.

#include <array>

#include "engine/core/component.h"

namespace game {

class RV_CharacterBody : public engine::Component {
  public:
    /// Template: the joints, in the order the pose record lists them.
    engine::Ref<engine::Transform> hip, head, shoulder, elbow, wrist, thigh, knee, foot;

    static constexpr size_t kJointCount = 8;
    /// hip, head, shoulder, elbow, wrist, thigh, knee, foot (null where missing).
    std::array<engine::Transform*, kJointCount> Joints() const;

    void OnStarted() override;
};

}  // namespace game
