#pragma once
// Draws a sprite at its object's pose: the sprite's pivot on the object's position, one
// world unit per `pixelsPerUnit` sprite pixels, rotated and scaled with the transform.
//
// Colour = `color` x material tint; a material with the grey effect shows the picture in
// greyscale first. flipX / flipY mirror the picture about the pivot (a negative scale does
// the same). Tiled draw mode repeats the sprite over `size` (world units) from the pivot,
// for strips that repeat (water, spikes, rope).

#include <memory>

#include "engine/render/animation_target.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Tiled };

class SpriteRenderer : public Renderer, public AnimationTarget {
  public:
    Sprite sprite;
    Color color = Color::white();
    std::shared_ptr<Material> material;  ///< null: no tint, no effect
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    /// Tiled mode: the area covered, world units (before the transform's scale).
    Vec2 size{1, 1};

    /// World-space corners of the drawn picture's box (min, max), for culling and tests.
    void Bounds(Vec2& min, Vec2& max) const;

    void Draw(RenderContext& ctx) override;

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
