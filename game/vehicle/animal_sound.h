#pragma once
// A road trigger: the passing car's pickup trigger calls out the level's animal.

#include "engine/core/component.h"

namespace game {

class AnimalSound : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
