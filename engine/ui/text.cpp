/*
 * Draws a string as one textured quad, or two with an outline, from textures kept between frames.
 * Text, style and pixel scale are folded into a Key; drawing and measuring each compare a fresh
 * Key with the one they last used and call TextRaster only when it differs. Pictures are in pixels
 * and the rectangle in UI units, so sizes are divided by the same scale that went into the Key.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/affine2d.h"
#include "engine/render/render_context.h"
#include "engine/render/screen.h"

namespace engine {

float Text::PixelsPerUnit(const RenderContext* ctx) const {
    // Screen pixels per UI unit: the transform's scale (the canvas scale is in it) times
    // the pass's pixels per world unit.
    Vec3 s = transform().lossyScale();
    float k = std::fabs(s.y) * (ctx ? ctx->scale : 1.f);
    // Callers divide by this, so a scale of zero falls back to 1.
    return k > 0 ? k : 1.f;
}

Text::Key Text::MakeKey(float ppu) const {
    Key k;
    k.text = text_;
    // Quantised to whole pixels so a slowly zooming world canvas re-rasterises rarely.
    k.style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * ppu)));
    k.style.family = font;
    k.style.bold = fontStyle == FontStyle::Bold;
    // At least 1 pixel, because a wrapWidth of 0 would switch wrapping off.
    k.style.wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(rect().width() * ppu))) : 0;
    // TextAnchor lists its rows left, centre, right, so LowerCenter (7) gives column 1 here and
    // row 2 in DrawGraphic.
    int col = static_cast<int>(alignment) % 3;
    k.style.align = col;
    k.style.outline = outline ? std::max(1, static_cast<int>(std::lround(outlineWidth * ppu))) : 0;
    return k;
}

Vec2 Text::PreferredSize() {
    float ppu = PixelsPerUnit(nullptr);
    Key k = MakeKey(ppu);
    // The outline is left out of the measured size, so switching it on neither changes the size
    // nor measures again.
    k.style.outline = 0;
    if (!haveMeasure_ || !(k == measuredKey_)) {
        measuredPx_ = TextRaster::Measure(k.text, k.style);
        measuredKey_ = std::move(k);
        haveMeasure_ = true;
    }
    return measuredPx_ / ppu;
}

void Text::DrawGraphic(RenderContext& ctx, float alpha) {
    if (text_.empty()) return;
    Color c = DrawColor();
    c.a *= alpha;
    if (c.a <= 0.001f) return;
    const float ppu = PixelsPerUnit(&ctx);
    Key key = MakeKey(ppu);
    if (!haveCache_ || !(key == cached_)) {
        TextStyle fill = key.style;
        fill.outline = 0;
        Picture p = TextRaster::Render(key.text, fill);
        // A null texture is cached like any other result, so a failed raster is not retried until
        // the key changes.
        texture_ = p.empty() ? nullptr : Texture::FromPicture(std::move(p), "text");
        outlineTexture_.reset();
        if (key.style.outline > 0) {
            Picture o = TextRaster::Render(key.text, key.style);
            if (!o.empty()) outlineTexture_ = Texture::FromPicture(std::move(o), "text outline");
        }
        cached_ = std::move(key);
        haveCache_ = true;
        ++rasterCount_;
    }
    if (!texture_) return;

    // Place the block in the rectangle (local UI units).
    const UiRect r = rect();
    const float w = texture_->width() / ppu, h = texture_->height() / ppu;
    const int a = static_cast<int>(alignment);
    const int col = a % 3, row = a / 3;
    float x0 = col == 0 ? r.min.x : col == 1 ? r.center().x - w * 0.5f : r.max.x - w;
    float y1 = row == 0 ? r.max.y : row == 1 ? r.center().y + h * 0.5f : r.min.y + h;
    // Whole pixels on screen keep glyphs crisp on an upright text.
    Affine2D m = Affine2D::Of(transform());
    if (m.AxisAligned()) {
        // The top left corner decides the shift: at ctx.scale 2, x = 10.3 is pixel 20.6, rounds to
        // 21 and becomes 10.5, so the whole block moves by 0.2.
        Vec2 p = m.Apply({x0, y1});
        Vec2 snapped{std::round(p.x * ctx.scale) / ctx.scale,
                     std::round(p.y * ctx.scale) / ctx.scale};
        Vec2 d = snapped - p;
        m.origin += d;
    }
    auto quad = [&](Texture& t, float left, float top, Color col) {
        float tw = t.width() / ppu, th = t.height() / ppu;
        Vec2 q[4] = {m.Apply({left, top - th}), m.Apply({left + tw, top - th}),
                     m.Apply({left + tw, top}), m.Apply({left, top})};
        ctx.DrawQuad(t, {0, 0, t.width(), t.height()}, q, col);
    };
    if (outlineTexture_) {
        Color oc = outlineColor;
        oc.a *= c.a;
        // The outline picture is larger by this margin on each side; starting it that far left and
        // up puts its glyphs under the fill.
        float o = cached_.style.outline / ppu;
        quad(*outlineTexture_, x0 - o, y1 + o, oc);
    }
    quad(*texture_, x0, y1, c);
}

}  // namespace engine
