#pragma once
// The kind of a pickup on the road.

namespace game {

enum class ScoreType { Coin = 0, Fuel = 1 };

}  // namespace game
