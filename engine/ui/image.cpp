/*
 * Draws an image as textured or plain quads, or as a triangle fan for a radial fill. DrawGraphic
 * picks the sprite and colour, then cuts the local rectangle and the sprite's pixel rectangle in
 * step, and Part maps each piece through the object's transform. Local y grows upwards while
 * texture rows count downwards, so the vertical cuts pair the top of one with the start of the
 * other.
 */
#include "engine/ui/image.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/affine2d.h"
#include "engine/render/render_context.h"

namespace engine {
namespace {

// Holds references to the matrix and the context, so it must not outlive the DrawGraphic call that
// builds it.
struct Part {
    const Affine2D& m;
    RenderContext& ctx;
    Texture* tex;
    Color c;
    bool grey;

    /// Draws texture pixels `src` over the local box [lo, hi].
    void Draw(Vec2 lo, Vec2 hi, PixelRect src) const {
        // Empty pieces are dropped here, so callers can pass zero-width borders or a fill that
        // rounds to no pixels.
        if (hi.x - lo.x <= 0 || hi.y - lo.y <= 0 || src.w <= 0 || src.h <= 0) return;
        Vec2 q[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
        if (tex)
            ctx.DrawQuad(*tex, src, q, c, grey);
        else
            ctx.FillQuad(q, c);
    }
};

SDL_Color ToSdl(Color c) {
    // Clamped first, since a byte cannot hold a channel above 1: 1.2 would give 306.
    auto u = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    return {u(c.r), u(c.g), u(c.b), u(c.a)};
}

/// Where the ray from the square's centre at `deg` leaves the square [-1, 1]^2.
Vec2 SquareEdge(float deg) {
    float r = deg * kDeg2Rad;
    Vec2 d{std::cos(r), std::sin(r)};
    // Dividing by the larger component pushes the point out to the square's edge: 30 degrees gives
    // (0.866, 0.5), then (1, 0.577).
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return d / m;
}

}  // namespace

void Image::SetNativeSize() {
    const Sprite& s = activeSprite();
    if (!s) return;
    // A sprite 64 pixels wide at 50 pixels per unit becomes 128 UI units wide.
    float upp = 100.f / s.pixelsPerUnit;
    RectTransform::Of(gameObject()).SetSize({s.rect.w * upp, s.rect.h * upp});
}

void Image::DrawGraphic(RenderContext& ctx, float alpha) {
    Color c = DrawColor();
    c.a *= alpha;
    if (c.a <= 0.001f) return;
    const Sprite& s = activeSprite();
    Affine2D m = Affine2D::Of(transform());
    UiRect r = rect();
    bool grey = material && material->effect == MaterialEffect::Grey;
    Part part{m, ctx, s ? s.texture.get() : nullptr, c, grey};
    const PixelRect src = s ? s.rect : PixelRect{0, 0, 1, 1};

    // A sliced image without a sprite or border is drawn as a simple one, so the slicing below can
    // count on having both.
    if (type == ImageType::Simple || (type == ImageType::Sliced && !(s && s.border.any()))) {
        if (preserveAspect && s && src.w > 0 && src.h > 0) {
            float aspect = static_cast<float>(src.w) / src.h;
            Vec2 size = r.size(), ctr = r.center();
            // Shrinks the side that is too long: a square sprite in a 200 x 100 rectangle is drawn
            // 100 x 100 about the same centre.
            if (size.x / std::max(size.y, 1e-6f) > aspect)
                size.x = size.y * aspect;
            else
                size.y = size.x / aspect;
            r = {ctr - size * 0.5f, ctr + size * 0.5f};
        }
        part.Draw(r.min, r.max, src);
        return;
    }

    if (type == ImageType::Sliced) {
        const float upp = 100.f / (s.pixelsPerUnit * std::max(pixelsPerUnitMultiplier, 1e-4f));
        float L = s.border.left * upp, R = s.border.right * upp;
        float B = s.border.bottom * upp, T = s.border.top * upp;
        // A rectangle smaller than its borders shrinks them evenly.
        if (L + R > r.width() && L + R > 0) {
            // With borders of 30 and 30 in a width of 40, each becomes 20 and the middle column is
            // empty.
            float k = r.width() / (L + R);
            L *= k;
            R *= k;
        }
        if (B + T > r.height() && B + T > 0) {
            float k = r.height() / (B + T);
            B *= k;
            T *= k;
        }
        const float xs[4] = {r.min.x, r.min.x + L, r.max.x - R, r.max.x};
        const float ys[4] = {r.max.y, r.max.y - T, r.min.y + B, r.min.y};  // top down
        const int bl = static_cast<int>(s.border.left), br = static_cast<int>(s.border.right);
        const int bt = static_cast<int>(s.border.top), bb = static_cast<int>(s.border.bottom);
        const int sx[4] = {src.x, src.x + bl, src.x + src.w - br, src.x + src.w};
        const int sy[4] = {src.y, src.y + bt, src.y + src.h - bb, src.y + src.h};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                if (row == 1 && col == 1 && !fillCenter) continue;
                // `ys` runs from top to bottom, so the lower edge of a row is at row + 1, while
                // `sy` grows with the row.
                part.Draw({xs[col], ys[row + 1]}, {xs[col + 1], ys[row]},
                          {sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]});
            }
        return;
    }

    // Filled.
    const float f = Mathf::Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
        // The picture is cut, not squeezed: a quarter of a 64-pixel sprite shows 16 of its
        // columns, taken from the side the fill starts at.
        int pw = static_cast<int>(std::lround(src.w * f));
        float w = r.width() * f;
        if (fillOrigin == 1)
            part.Draw({r.max.x - w, r.min.y}, r.max, {src.x + src.w - pw, src.y, pw, src.h});
        else
            part.Draw(r.min, {r.min.x + w, r.max.y}, {src.x, src.y, pw, src.h});
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        int ph = static_cast<int>(std::lround(src.h * f));
        float h = r.height() * f;
        // Filling from the top takes the first `ph` texture rows; filling from the bottom takes
        // the last ones.
        if (fillOrigin == 1)
            part.Draw({r.min.x, r.max.y - h}, r.max, {src.x, src.y, src.w, ph});
        else
            part.Draw(r.min, {r.max.x, r.min.y + h}, {src.x, src.y + src.h - ph, src.w, ph});
        return;
    }
    if (f >= 1) {
        part.Draw(r.min, r.max, src);
        return;
    }
    // Radial: a fan from the centre over the swept part of the square.
    static const float kStart[4] = {-90, 0, 90, 180};
    const float a0 = kStart[std::clamp(fillOrigin, 0, 3)];
    const float sweep = (fillClockwise ? -360.f : 360.f) * f;
    std::vector<Vec2> pts;  // in [-1, 1]^2
    pts.push_back({0, 0});
    pts.push_back(SquareEdge(a0));
    // The fan needs the square's corners inside the sweep, or its outline would cut straight
    // across them. From the bottom, clockwise by half, a0 is -90 and the sweep -180, so the
    // corners at -135 and -225 are added. The range of k covers every start angle with a full turn
    // either way.
    for (int k = -8; k <= 8; ++k) {
        float corner = 45.f + 90.f * k;
        float t = (corner - a0) / sweep;
        if (t > 0 && t < 1) pts.push_back(SquareEdge(corner));
    }
    // The corners were added in increasing order of angle; keep them in sweep order.
    if (sweep < 0) std::reverse(pts.begin() + 2, pts.end());
    pts.push_back(SquareEdge(a0 + sweep));

    SDL_Texture* tex = nullptr;
    float tw = 1, th = 1;
    if (s) {
        tex = grey ? s.texture->GreyHandle() : s.texture->Handle();
        if (!tex) return;
        tw = static_cast<float>(s.texture->width());
        th = static_cast<float>(s.texture->height());
    }
    SDL_Color col = ToSdl(c);
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    const Vec2 ctr = r.center(), half = r.size() * 0.5f;
    for (const Vec2& p : pts) {
        Vec2 local{ctr.x + p.x * half.x, ctr.y + p.y * half.y};
        Vec2 px = ctx.ToPixels(m.Apply(local));
        float u = (src.x + (p.x * 0.5f + 0.5f) * src.w) / tw;
        // Flips y: the top of the square, p.y = 1, reads the sprite's first row.
        float v = (src.y + (0.5f - p.y * 0.5f) * src.h) / th;
        verts.push_back({{px.x, px.y}, col, {u, v}});
    }
    // Each triangle joins the centre, vertex 0, to two neighbouring edge points.
    for (int k = 1; k + 1 < static_cast<int>(verts.size()); ++k)
        idx.insert(idx.end(), {0, k, k + 1});
    ctx.DrawGeometry(tex, verts, idx);
}

}  // namespace engine
