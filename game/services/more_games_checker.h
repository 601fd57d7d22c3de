#pragma once
// Kept beside the "more games" button; its check waits one frame and does nothing else.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class MoreGamesChecker : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> mgButton;
    engine::RoutineHandle checkEnum;

    engine::Routine CheckForCP();
};

}  // namespace game
