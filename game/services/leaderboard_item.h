#pragma once
// One row of a leaderboard list (the lists are not shown by the game).

#include "engine/core/component.h"

namespace game {

class LeaderboardItem : public engine::Component {};

}  // namespace game
