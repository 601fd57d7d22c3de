#pragma once
// A UI picture: a sprite (or a flat colour without one) filling the object's rectangle.
//
// Types: Simple (stretched; `preserveAspect` fits it inside), Sliced (9-slice by the
// sprite's border: corners keep their size, edges and middle stretch; a border of N pixels
// is N x 100 / pixelsPerUnit UI units), Filled (shows `fillAmount` 0..1 of the picture,
// cut horizontally, vertically or as a radial sweep, for gauges and timers).
// `overrideSprite`, when set, is shown instead of `sprite` (a button's pressed sprite).

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  public:
    Sprite sprite;
    Sprite overrideSprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    /// 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool fillCenter = true;
    float pixelsPerUnitMultiplier = 1;

    void SetSprite(Sprite s) { sprite = std::move(s); }
    /// The sprite drawn: the override when set, else `sprite`.
    const Sprite& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    /// Sizes the rectangle to the sprite's own size in UI units.
    void SetNativeSize();

    void DrawGraphic(RenderContext& ctx, float alpha) override;
};

}  // namespace engine
