#pragma once
// Draws its object and everything below it only at or above a quality tier (the near
// background layer, the car's shadow): below it every renderer under the object is switched
// off, so nothing of it is drawn, and switched on again when the quality rises. The object
// itself stays active, so the components that move it keep working.

#include "engine/core/component.h"
#include "game/shell/quality_level.h"

namespace game {

class QualityFilter : public engine::Component {
  public:
    /// Scene: the lowest tier at which the object is drawn.
    QualityTier minimumTier = QualityTier::Medium;

    void OnEnabled() override;
    void OnAfterFrame() override;

  private:
    void Apply();
    unsigned long long seen_ = ~0ull;  ///< QualitySettings::Changes() last applied
};

}  // namespace game
