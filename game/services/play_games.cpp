#include "game/services/play_games.h"

#include "engine/core/log.h"

namespace game {
namespace {
std::vector<PlayGames::Report>& R() {
    static std::vector<PlayGames::Report> r;
    return r;
}
}  // namespace

void PlayGames::ReportScore(const std::string& id, int score) {
    R().push_back({"score", id, score});
    engine::Log::Debug(engine::Str("games service: score ", score, " to ", id));
}

void PlayGames::UnlockAchievement(const std::string& id) {
    R().push_back({"achievement", id, 0});
    engine::Log::Debug("games service: achievement " + id);
}

const std::vector<PlayGames::Report>& PlayGames::Reports() { return R(); }
void PlayGames::Reset() { R().clear(); }

}  // namespace game
