/*
 * Records each score or achievement before passing it on, so the list does not depend on sign-in.
 */
#include "game/services/play_games.h"

#include "engine/core/log.h"
#include "engine/platform/games_service.h"
#include "game/services/gp_android.h"

namespace game {
namespace {
std::vector<PlayGames::Report>& R() {
    // Created on first use, so it is ready even for calls made during static initialisation.
    static std::vector<PlayGames::Report> r;
    return r;
}
}  // namespace

bool PlayGames::IsSignedIn() { return signedIn_ || engine::GamesService::IsAuthenticated(); }

void PlayGames::ReportScore(const std::string& id, int score) {
    R().push_back({"score", id, score});
    GPAndroid::ReportScore(id, score);
}

void PlayGames::UnlockAchievement(const std::string& id) {
    R().push_back({"achievement", id, 0});
    GPAndroid::UnlockAchievement(id);
}

const std::vector<PlayGames::Report>& PlayGames::Reports() { return R(); }
// Clears only the records; the signed-in mark is reset separately.
void PlayGames::Reset() { R().clear(); }

}  // namespace game
