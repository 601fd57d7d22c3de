#pragma once
// What the settings' quality levels mean for the game. The stored level is the settings
// list's number: 3 "Low", 0 "Medium", 5 "High"; other numbers fall in with their
// neighbours (1..3 Low, 4 and up High, below 0 Medium).
//
//   Low     no particles, no near background layer, no car shadow
//   Medium  half the particles, every layer and the shadow
//   High    everything

namespace game {

enum class QualityTier { Low, Medium, High };

QualityTier TierOfQualityLevel(int level);
/// The tier of the engine's current quality level.
QualityTier CurrentQualityTier();
/// Sets the engine's quality level and the particle share its tier makes.
void ApplyQualityLevel(int level);

}  // namespace game
