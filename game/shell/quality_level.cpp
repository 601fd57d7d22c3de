/*
 * Sorts numeric quality levels into three tiers and sets the engine's level together with its
 * tier's particle rate.
 */
#include "game/shell/quality_level.h"

#include "engine/render/quality_settings.h"

namespace game {

QualityTier TierOfQualityLevel(int level) {
    // The order matters: 5 stops here, 3 falls to the next test, and 0 fails both.
    if (level >= 4) return QualityTier::High;
    if (level >= 1) return QualityTier::Low;
    return QualityTier::Medium;
}

QualityTier CurrentQualityTier() {
    return TierOfQualityLevel(engine::QualitySettings::GetQualityLevel());
}

void ApplyQualityLevel(int level) {
    engine::QualitySettings::SetQualityLevel(level, true);
    const QualityTier tier = TierOfQualityLevel(level);
    engine::QualitySettings::particleRate = tier == QualityTier::Low      ? 0.f
                                            : tier == QualityTier::Medium ? 0.5f
                                                                          : 1.f;
}

}  // namespace game
