#pragma once
// A sprite: a rectangle of a texture with a pivot and a size in world units.
//
// `rect` is in texture pixels from the texture's top-left corner. `pivot` is normalised
// with its origin at the sprite's bottom-left corner and y up (0.5, 0.5 = centre), the
// point that sits on the object's position. `pixelsPerUnit` texture pixels make one world
// unit (one metre in the race). `border` holds the 9-slice insets in pixels, used by UI
// images drawn sliced.
//
// Sprites are small values; copies share the texture.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

/// A rectangle in texture pixels from the top-left corner.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

/// 9-slice insets in texture pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class Sprite {
  public:
    using PixelRect = engine::PixelRect;
    using Border = SpriteBorder;

    std::shared_ptr<Texture> texture;
    PixelRect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    Border border;
    std::string name;
    /// True for the magenta stand-in of a sprite name that no atlas holds.
    bool placeholder = false;

    /// A sprite of `texture`; an empty rect means the whole texture.
    static Sprite Create(std::shared_ptr<Texture> texture, PixelRect rect = {},
                         Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100, Border border = {}) {
        Sprite s;
        if (texture && rect.w <= 0) rect = {0, 0, texture->width(), texture->height()};
        s.name = texture ? texture->name() : std::string();
        s.texture = std::move(texture);
        s.rect = rect;
        s.pivot = pivot;
        s.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
        s.border = border;
        return s;
    }

    /// Size in world units.
    Vec2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    explicit operator bool() const { return texture != nullptr; }
    /// Same picture: same texture and rectangle.
    bool operator==(const Sprite& o) const { return texture == o.texture && rect == o.rect; }
};

}  // namespace engine
