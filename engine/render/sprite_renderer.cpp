#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/affine2d.h"
#include "engine/render/render_context.h"

namespace engine {
namespace {

/// Local box of the picture in world units (before the transform), pivot at the origin.
void LocalBox(const SpriteRenderer& r, Vec2& lo, Vec2& hi) {
    Vec2 s = r.drawMode == SpriteDrawMode::Tiled ? r.size : r.sprite.size();
    Vec2 p = r.sprite.pivot;
    if (r.drawMode == SpriteDrawMode::Tiled) {
        lo = {-p.x * s.x, -p.y * s.y};
    } else {
        // Mirroring is about the pivot: the box flips around the origin.
        lo = {r.flipX ? -(1 - p.x) * s.x : -p.x * s.x, r.flipY ? -(1 - p.y) * s.y : -p.y * s.y};
    }
    hi = lo + s;
}

}  // namespace

void SpriteRenderer::Bounds(Vec2& min, Vec2& max) const {
    Vec2 lo, hi;
    LocalBox(*this, lo, hi);
    Affine2D m = Affine2D::Of(transform());
    Vec2 c[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
    min = max = c[0];
    for (const Vec2& v : c) {
        min = {std::min(min.x, v.x), std::min(min.y, v.y)};
        max = {std::max(max.x, v.x), std::max(max.y, v.y)};
    }
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    if (!sprite || sprite.rect.w <= 0 || sprite.rect.h <= 0) return;
    Color c = color;
    bool grey = false;
    if (material) {
        c = c * material->color;
        grey = material->effect == MaterialEffect::Grey;
    }
    if (c.a <= 0) return;
    Vec2 bmin, bmax;
    Bounds(bmin, bmax);
    if (!ctx.Visible(bmin, bmax)) return;

    Affine2D m = Affine2D::Of(transform());
    Vec2 lo, hi;
    LocalBox(*this, lo, hi);
    if (drawMode == SpriteDrawMode::Simple) {
        // Corners of the picture: its bottom-left goes where the mirrored box puts it.
        float x0 = flipX ? hi.x : lo.x, x1 = flipX ? lo.x : hi.x;
        float y0 = flipY ? hi.y : lo.y, y1 = flipY ? lo.y : hi.y;
        Vec2 q[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
        ctx.DrawQuad(*sprite.texture, sprite.rect, q, c, grey);
        return;
    }
    // Tiled: whole tiles from the box's bottom-left, the last ones cut.
    const Vec2 tile = sprite.size();
    if (tile.x <= 0 || tile.y <= 0) return;
    const Sprite::PixelRect& r = sprite.rect;
    for (float y = lo.y; y < hi.y - 1e-5f; y += tile.y) {
        float th = std::min(tile.y, hi.y - y);
        int ph = std::max(1, static_cast<int>(std::lround(th / tile.y * r.h)));
        for (float x = lo.x; x < hi.x - 1e-5f; x += tile.x) {
            float tw = std::min(tile.x, hi.x - x);
            int pw = std::max(1, static_cast<int>(std::lround(tw / tile.x * r.w)));
            // Cut tiles keep the picture's left and bottom edges.
            Sprite::PixelRect src{r.x, r.y + r.h - ph, pw, ph};
            float x0 = x, x1 = x + tw, y0 = y, y1 = y + th;
            if (flipX) std::swap(x0, x1);
            if (flipY) std::swap(y0, y1);
            Vec2 q[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}),
                         m.Apply({x0, y1})};
            ctx.DrawQuad(*sprite.texture, src, q, c, grey);
        }
    }
}

}  // namespace engine
