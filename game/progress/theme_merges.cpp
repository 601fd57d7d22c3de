/*
 * Shows the children one after another, a frame apart, then switches the group off.
 */
#include "game/progress/theme_merges.h"

#include <vector>

#include "engine/core/transform.h"

namespace game {

using namespace engine;

void ThemeMerges::OnStarted() { StartRoutine(StepThroughChildren()); }

Routine ThemeMerges::StepThroughChildren() {
    // The list is copied first, as children may change or vanish between frames.
    std::vector<Ref<SceneObject>> children;
    for (Transform* child : transform().children()) children.emplace_back(&child->gameObject());
    for (const auto& child : children) {
        if (child) child->SetActive(true);
        co_await NextFrame();
    }
    gameObject().SetActive(false);
}

}  // namespace game
