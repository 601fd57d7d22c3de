#include "engine/render/mesh_renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/affine2d.h"
#include "engine/render/render_context.h"

namespace engine {
namespace {

/// How far each tile piece is grown, in mesh units (metres for the terrain).
constexpr float kSeamOverlap = 0.012f;

struct CV {
    Vec2 p;   // local position
    Vec2 uv;  // tile space
};

CV Mix(const CV& a, const CV& b, float t) {
    return {a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t};
}

/// Sutherland-Hodgman against one axis-aligned boundary in uv space.
void ClipAxis(std::vector<CV>& poly, int axis, float bound, bool keepAbove) {
    std::vector<CV> out;
    const size_t n = poly.size();
    auto inside = [&](const CV& v) {
        float c = axis == 0 ? v.uv.x : v.uv.y;
        return keepAbove ? c >= bound : c <= bound;
    };
    for (size_t i = 0; i < n; ++i) {
        const CV& a = poly[i];
        const CV& b = poly[(i + 1) % n];
        bool ia = inside(a), ib = inside(b);
        if (ia) out.push_back(a);
        if (ia != ib) {
            // Always from the lower end: the two pieces on either side of a shared edge
            // then get the very same cut point, and the software rasteriser leaves no crack.
            float ca = axis == 0 ? a.uv.x : a.uv.y, cb = axis == 0 ? b.uv.x : b.uv.y;
            const CV& lo = ca < cb ? a : b;
            const CV& hi = ca < cb ? b : a;
            float cl = std::min(ca, cb), ch = std::max(ca, cb);
            out.push_back(Mix(lo, hi, (bound - cl) / (ch - cl)));
        }
    }
    poly.swap(out);
}

SDL_Color ToSdl(Color c) {
    auto u = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    return {u(c.r), u(c.g), u(c.b), u(c.a)};
}

}  // namespace

void MeshRenderer::SetMesh(Mesh mesh) {
    mesh_ = std::move(mesh);
    dirty_ = true;
}

void MeshRenderer::Rebuild() {
    cutPos_.clear();
    cutTex_.clear();
    cutIdx_.clear();
    cutFor_ = sprite;
    dirty_ = false;
    const bool textured = sprite && sprite.texture && mesh_.uv.size() == mesh_.vertices.size();
    if (!textured) {
        cutPos_ = mesh_.vertices;
        cutIdx_ = mesh_.triangles;
        return;
    }
    const float tw = static_cast<float>(sprite.texture->width());
    const float th = static_cast<float>(sprite.texture->height());
    const Sprite::PixelRect& r = sprite.rect;
    // Half a pixel in from the rectangle's edges so linear filtering stays inside it.
    const float u0 = (r.x + 0.5f) / tw, us = (r.w - 1.f) / tw;
    const float v0 = (r.y + 0.5f) / th, vs = (r.h - 1.f) / th;
    std::vector<CV> poly;
    for (size_t t = 0; t + 2 < mesh_.triangles.size(); t += 3) {
        CV tri[3];
        for (int k = 0; k < 3; ++k) {
            int i = mesh_.triangles[t + k];
            tri[k] = {mesh_.vertices[i], mesh_.uv[i]};
        }
        float umin = std::min({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x});
        float umax = std::max({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x});
        float vmin = std::min({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y});
        float vmax = std::max({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y});
        for (int cu = static_cast<int>(std::floor(umin)); cu < umax; ++cu) {
            for (int cv = static_cast<int>(std::floor(vmin)); cv < vmax; ++cv) {
                poly.assign(tri, tri + 3);
                ClipAxis(poly, 0, static_cast<float>(cu), true);
                if (poly.size() >= 3) ClipAxis(poly, 0, static_cast<float>(cu + 1), false);
                if (poly.size() >= 3) ClipAxis(poly, 1, static_cast<float>(cv), true);
                if (poly.size() >= 3) ClipAxis(poly, 1, static_cast<float>(cv + 1), false);
                if (poly.size() < 3) continue;
                int base = static_cast<int>(cutPos_.size());
                // SDL's software rasteriser can still drop a pixel column along an edge two
                // tiles share; growing each tile piece by a hair (about half a pixel at the
                // race's zoom) closes it without a visible stretch of the texture.
                Vec2 centre{};
                for (const CV& v : poly) centre += v.p;
                centre = centre / static_cast<float>(poly.size());
                for (const CV& v : poly) {
                    float fu = Mathf::Clamp01(v.uv.x - cu), fv = Mathf::Clamp01(v.uv.y - cv);
                    cutPos_.push_back(v.p + (v.p - centre).normalized() * kSeamOverlap);
                    // Tile v runs up; texture rows run down.
                    cutTex_.push_back({u0 + fu * us, v0 + (1 - fv) * vs});
                }
                for (int k = 1; k + 1 < static_cast<int>(poly.size()); ++k)
                    cutIdx_.insert(cutIdx_.end(), {base, base + k, base + k + 1});
            }
        }
    }
}

size_t MeshRenderer::DrawnTriangleCount() {
    if (dirty_ || !(cutFor_ == sprite)) Rebuild();
    return cutIdx_.size() / 3;
}

void MeshRenderer::Draw(RenderContext& ctx) {
    if (mesh_.vertices.empty()) return;
    if (dirty_ || !(cutFor_ == sprite)) Rebuild();
    Color c = color;
    bool grey = false;
    if (material) {
        c = c * material->color;
        grey = material->effect == MaterialEffect::Grey;
    }
    if (c.a <= 0) return;
    Affine2D m = Affine2D::Of(transform());
    Vec2 lo, hi;
    mesh_.Bounds(lo, hi);
    Vec2 corners[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
    Vec2 wmin = corners[0], wmax = corners[0];
    for (const Vec2& v : corners) {
        wmin = {std::min(wmin.x, v.x), std::min(wmin.y, v.y)};
        wmax = {std::max(wmax.x, v.x), std::max(wmax.y, v.y)};
    }
    if (!ctx.Visible(wmin, wmax)) return;

    SDL_Texture* tex = nullptr;
    const bool textured = !cutTex_.empty();
    if (textured) {
        tex = grey ? sprite.texture->GreyHandle() : sprite.texture->Handle();
        if (!tex) return;
    }
    SDL_Color col = ToSdl(c);
    std::vector<SDL_Vertex> verts(cutPos_.size());
    for (size_t i = 0; i < cutPos_.size(); ++i) {
        Vec2 p = ctx.ToPixels(m.Apply(cutPos_[i]));
        verts[i].position = {p.x, p.y};
        verts[i].color = col;
        verts[i].tex_coord = textured ? SDL_FPoint{cutTex_[i].x, cutTex_[i].y} : SDL_FPoint{0, 0};
    }
    ctx.DrawGeometry(tex, verts, cutIdx_);
}

}  // namespace engine
