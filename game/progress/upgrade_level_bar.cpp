/*
 * Turns a level and a level count into lit, unlit and hidden segments plus the badge.
 */
#include "game/progress/upgrade_level_bar.h"

#include <algorithm>

#include "engine/ui/image.h"

namespace game {

void UpgradeLevelBar::SetLevel(int level, int levels) {
    // A negative count becomes 0 first, because std::clamp needs a lower bound no greater than the
    // upper.
    levels = std::max(levels, 0);
    value_ = std::clamp(level, 0, levels);
    for (size_t i = 0; i < segments.size(); ++i) {
        if (!segments[i]) continue;
        segments[i]->gameObject().SetActive(static_cast<int>(i) < levels);
        // Level 2 of 4 lights segments 0 and 1 and leaves 2 and 3 unlit.
        segments[i]->sprite = static_cast<int>(i) < value_ ? segmentOn : segmentOff;
    }
    if (maxBadge) maxBadge->SetActive(levels > 0 && value_ >= levels);
}

}  // namespace game
