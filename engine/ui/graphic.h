#pragma once
// Base of what a canvas draws: images and texts. A graphic fills its object's
// RectTransform rectangle (a 100 x 100 box about the position when the object has none).
//
// Drawn colour = `color` x the selectable state tint (buttons tint their target graphic)
// x the opacity of the groups above; `raycastTarget` graphics catch pointers.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/animation_target.h"
#include "engine/render/material.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class RenderContext;

class Graphic : public Component, public AnimationTarget {
  public:
    Color color = Color::white();
    bool raycastTarget = true;
    /// False: what it draws never counts as a change of the screen, so it never wakes a
    /// still screen (the frame-rate corner, which changes because frames are drawn). It is
    /// drawn whenever anything else is.
    bool countsAsChange = true;
    /// Tint only (the grey effect applies to images).
    std::shared_ptr<Material> material;

    /// Set by a Selectable for its state (normal, pressed, ...); multiplies `color`.
    Color stateTint = Color::white();
    /// Set by a Toggle to fade its check mark; multiplies the alpha.
    float crossFadeAlpha = 1;

    /// The rectangle in local units.
    UiRect rect() const;
    /// True when the world (screen) point lies in the rectangle.
    bool Contains(Vec2 world) const;
    /// The colour as drawn, before the groups' opacity.
    Color DrawColor() const;

    /// Draws into the pass with the groups' opacity `alpha`.
    virtual void DrawGraphic(RenderContext& ctx, float alpha) = 0;

    bool GetAnimatedColor(Color& out) const override {
        out = color;
        return true;
    }
    bool SetAnimatedColor(const Color& c) override {
        color = c;
        return true;
    }
};

}  // namespace engine
