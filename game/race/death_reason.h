#pragma once
// Why a run ended short of the finish, as the revive offer and the result panel say it: a
// phrase of the localisation tables ("DeathWater", ...). The road builder puts a DeathReason
// on every kill zone and crash point; a hazard without one is named by its tag.

#include <string>

#include "engine/core/component.h"

namespace game {

/// On a hazard: the phrase that tells the player what this hazard did to the driver.
class DeathReason : public engine::Component {
  public:
    std::string phrase;
};

/// Phrases of the reason line. kReasonOutOfFuel is the empty tank's; the others name hazards.
inline constexpr const char* kReasonWater = "DeathWater";
inline constexpr const char* kReasonPit = "DeathPit";
inline constexpr const char* kReasonSpikes = "DeathSpikes";
inline constexpr const char* kReasonRocks = "DeathRocks";
inline constexpr const char* kReasonOutOfFuel = "DeathOutOfFuel";

/// The reason phrase for a driver killed by `hazard` (tagged "DestroyZone" or "CrashPoint"):
/// its DeathReason's phrase, else the pit's for a kill zone and the rocks' for a crash point.
std::string DeathReasonOf(const engine::SceneObject& hazard);

}  // namespace game
