/*
 * Reads the sign-in state when enabled, so a later sign-in changes the buttons only at the next
 * enabling.
 */
#include "game/race/game_over_buttons_manager.h"

#include "game/services/play_games.h"

namespace game {

void GameOverButtonsManager::OnEnabled() {
    const bool in = PlayGames::IsSignedIn();
    if (restartNext) restartNext->SetActive(in);
    if (restartHome) restartHome->SetActive(!in);
    if (restartRetry) restartRetry->SetActive(!in);
}

}  // namespace game
