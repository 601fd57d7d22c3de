/*
 * Holds one coroutine that ends when it resumes.
 */
#include "game/services/more_games_checker.h"

namespace game {

engine::Routine MoreGamesChecker::CheckForCP() { co_await engine::NextFrame(); }

}  // namespace game
