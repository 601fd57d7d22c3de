#pragma once
// A road trigger: the passing car honks.

#include "engine/core/component.h"

namespace game {

class CarHorn : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
