/*
 * Hides its object on enabling below the limit; exactly 30, or no GameManager, leaves it shown.
 */
#include "game/shell/fix_fps.h"

#include "game/race/game_manager.h"

namespace game {

void FixFPS::OnEnabled() {
    if (GameManager::instance && GameManager::instance->deviceFPS < kMinimumFps)
        gameObject().SetActive(false);
}

}  // namespace game
