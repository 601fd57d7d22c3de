/*
 * Works out the rectangle, hit test and colour that the drawing classes share.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {

UiRect Graphic::rect() const {
    if (auto* r = GetComponent<RectTransform>()) return r->rect();
    return {{-50, -50}, {50, 50}};
}

bool Graphic::Contains(Vec2 world) const {
    Vec3 s = transform().lossyScale();
    // A zero scale flattens the graphic to a line or a point and cannot be inverted, so nothing
    // hits it.
    if (s.x == 0 || s.y == 0) return false;
    return rect().Contains(transform().InverseTransformPoint({world.x, world.y, 0}).xy());
}

Color Graphic::DrawColor() const {
    Color c = color * stateTint;
    if (material) c = c * material->color;
    c.a *= crossFadeAlpha;
    return c;
}

}  // namespace engine
