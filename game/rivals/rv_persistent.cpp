/*
 * Keeps one object alive across scene loads: a second one destroys itself before resetting
 * raceCount, and its OnDestroyed leaves `instance` alone.
 */
#include "game/rivals/rv_persistent.h"

#include "engine/core/world.h"

namespace game {

void RV_Persistent::OnCreated() {
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    raceCount = 0;
    engine::DontDestroyOnLoad(&gameObject());
}

void RV_Persistent::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

}  // namespace game
