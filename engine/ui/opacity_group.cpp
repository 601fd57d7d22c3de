#include "engine/ui/opacity_group.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
/// Calls f on each enabled group from `object` up, until one ignores its parents.
template <class F>
void Walk(const SceneObject& object, F&& f) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* g = dynamic_cast<const OpacityGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            if (!f(*g)) return;
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float OpacityGroup::AlphaOf(const SceneObject& object) {
    float a = 1;
    Walk(object, [&](const OpacityGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool OpacityGroup::AllowsInteraction(const SceneObject& object) {
    bool ok = true;
    Walk(object, [&](const OpacityGroup& g) { return ok = g.interactable; });
    return ok;
}

bool OpacityGroup::BlocksRaycasts(const SceneObject& object) {
    bool ok = true;
    Walk(object, [&](const OpacityGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
