#pragma once
// The result panel's button set: signed in to the games service, only "next"; otherwise
// home and retry.

#include "engine/core/component.h"

namespace game {

class GameOverButtonsManager : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> restartNext, restartHome, restartRetry;

    void OnEnabled() override;
};

}  // namespace game
