#pragma once
// A stone statue that shatters when the car's pickup collider reaches it, or when it falls
// over onto the ground (an object tagged "Ground") by itself. Switched off and on (with its
// road piece) it is whole again.

#include "game/world/crushable.h"

namespace game {

class StatueCrush : public Crushable {
  protected:
    bool BreaksOn(engine::Collider& other) const override;
};

}  // namespace game
