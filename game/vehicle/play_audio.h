#pragma once
// A road trigger that plays its own audio source the first time a car's pickup trigger
// passes; switched off and on again, it is armed anew.

#include "engine/core/component.h"

namespace game {

class PlayAudio : public engine::Component {
  public:
    /// Has played since it was last enabled.
    bool activate = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnDisabled() override { activate = false; }
};

}  // namespace game
