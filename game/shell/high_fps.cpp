/*
 * Hides its object on enabling at exactly 50 or below; no GameManager leaves it shown.
 */
#include "game/shell/high_fps.h"

#include "game/race/game_manager.h"

namespace game {

void HighFPS::OnEnabled() {
    if (GameManager::instance && GameManager::instance->deviceFPS <= kHighFps)
        gameObject().SetActive(false);
}

}  // namespace game
