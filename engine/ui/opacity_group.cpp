#include "engine/ui/opacity_group.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

/// Bumped whenever a group is made or goes (a Chain's pointers are then looked for again).
unsigned long long g_groupsMadeOrGone = 0;

/// Calls f on each group from `object` up, enabled or not, until f returns false.
template <class F>
void EachGroup(const SceneObject& object, F&& f) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* g = dynamic_cast<const OpacityGroup*>(c.get()); g && !f(*g)) return;
}

/// Calls f on each enabled group from `object` up, until f says stop or a group ignores its
/// parents.
template <class F>
void Walk(const SceneObject& object, F&& f) {
    EachGroup(object, [&](const OpacityGroup& g) {
        if (!g.enabled()) return true;
        return f(g) && !g.ignoreParentGroups;
    });
}

}  // namespace

OpacityGroup::OpacityGroup() { ++g_groupsMadeOrGone; }
OpacityGroup::~OpacityGroup() { ++g_groupsMadeOrGone; }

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

bool OpacityGroup::Chain::AllowsInteraction(const SceneObject& object) {
    // Which groups lie above changes only with the parents or with a group made or gone;
    // their settings are read as they are now.
    if (object_ != &object || hierarchyAt_ != Transform::HierarchyStamp() ||
        groupsAt_ != g_groupsMadeOrGone) {
        groups_.clear();
        EachGroup(object, [&](const OpacityGroup& g) {
            groups_.push_back(&g);
            return true;
        });
        object_ = &object;
        hierarchyAt_ = Transform::HierarchyStamp();
        groupsAt_ = g_groupsMadeOrGone;
    }
    for (const OpacityGroup* g : groups_) {
        if (!g->enabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

}  // namespace engine
