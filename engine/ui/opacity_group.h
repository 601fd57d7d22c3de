#pragma once
// Opacity and input for a whole UI subtree (a panel, the loading overlay).
//
// `alpha` multiplies the opacity of every graphic below (nested groups multiply, unless
// one ignores its parents). With `interactable` false no button, toggle or slider below
// reacts; with `blocksRaycasts` false the subtree's graphics do not catch pointers at all
// (they pass to what is under them). A group at alpha 0 still catches pointers unless
// blocksRaycasts is off, as an invisible catcher would.

#include <vector>

#include "engine/core/component.h"
#include "engine/render/animation_target.h"

namespace engine {

class OpacityGroup : public Component, public AnimationTarget {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    OpacityGroup();
    ~OpacityGroup() override;

    /// The product of the alphas of the active groups on `object` and its ancestors.
    static float AlphaOf(const SceneObject& object);
    /// False when an active group on `object` or above turns interaction off.
    static bool AllowsInteraction(const SceneObject& object);
    /// False when an active group on `object` or above lets pointers through.
    static bool BlocksRaycasts(const SceneObject& object);

    /// The groups on one object and its ancestors, found again only after the parents or the
    /// set of groups changed: for a question asked every frame (may this button be pressed).
    class Chain {
      public:
        /// OpacityGroup::AllowsInteraction(object).
        bool AllowsInteraction(const SceneObject& object);

      private:
        std::vector<const OpacityGroup*> groups_;  ///< nearest first, as the walk meets them
        const SceneObject* object_ = nullptr;
        unsigned long long hierarchyAt_ = 0, groupsAt_ = 0;
    };

    bool GetAnimatedAlpha(float& out) const override {
        out = alpha;
        return true;
    }
    bool SetAnimatedAlpha(float a) override {
        alpha = a;
        return true;
    }
};

}  // namespace engine
