#pragma once
// A giant bottle that shatters when the car's pickup collider reaches it: the shards show,
// the bottle's picture and colliders go, its glass sound plays. With `selfDestroy` the
// object is removed two seconds later; otherwise switching it off and on makes it whole.

#include "game/world/crushable.h"

namespace game {

class BottleCrush : public Crushable {
  public:
    bool selfDestroy = false;

    static constexpr float kDestroyDelay = 2.f;

  protected:
    bool BreaksOn(engine::Collider& other) const override;
    void OnCrushed() override;
};

}  // namespace game
