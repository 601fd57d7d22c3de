/*
 * Switches the renderers under an object on or off by quality tier; a stored change count is
 * compared after each frame, so the children are walked only on enabling or after a settings
 * change.
 */
#include "game/shell/quality_filter.h"

#include "engine/core/scene_object.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"

namespace game {

void QualityFilter::OnEnabled() {
    seen_ = ~0ull;
    Apply();
}

void QualityFilter::OnAfterFrame() {
    if (seen_ != engine::QualitySettings::Changes()) Apply();
}

void QualityFilter::Apply() {
    seen_ = engine::QualitySettings::Changes();
    const bool show = CurrentQualityTier() >= minimumTier;
    for (engine::Renderer* r : gameObject().GetComponentsInChildren<engine::Renderer>(true))
        if (r->enabled() != show) r->SetEnabled(show);
}

}  // namespace game
