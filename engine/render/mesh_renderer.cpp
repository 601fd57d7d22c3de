#include "engine/render/mesh_renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/affine2d.h"
#include "engine/render/picture_cache.h"
#include "engine/render/render_context.h"

namespace engine {
namespace {

/// How far each tile piece is grown, in mesh units (metres for the terrain).
constexpr float kSeamOverlap = 0.012f;
/// Draws in a row with the same pose, scale and colour before a mesh is baked: a mesh that
/// moves or zooms every frame is drawn directly (the same pixels, no tile to keep).
constexpr int kSteadyDraws = 3;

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

/// True when the triangles are one fan (every triangle starts at the same vertex and shares
/// its last edge with the next) from a corner of the box [lo, hi], turning one way, whose
/// areas add up to the box's: on whole-pixel vertices they then cover the box's pixels
/// exactly once (the fan's sectors from a corner cannot overlap, the centres of pixels never
/// lie on the box's edges, and the rasteriser's top-left rule gives each inner edge's
/// pixels to one side). A flat fill below a straight level line is such a fan.
bool FanFillsBox(const std::vector<Vec2>& v, const std::vector<int>& idx, Vec2 lo, Vec2 hi) {
    if (idx.size() < 3 || idx.size() % 3 != 0) return false;
    const Vec2 base = v[idx[0]];
    if ((base.x != lo.x && base.x != hi.x) || (base.y != lo.y && base.y != hi.y)) return false;
    double sum = 0;
    int sign = 0;
    for (size_t t = 0; t < idx.size(); t += 3) {
        if (idx[t] != idx[0]) return false;
        if (t + 3 < idx.size() && idx[t + 2] != idx[t + 4]) return false;
        const Vec2 a = v[idx[t + 1]] - base, b = v[idx[t + 2]] - base;
        const double cross = static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
        const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (s != 0 && sign != 0 && s != sign) return false;
        if (s != 0) sign = s;
        sum += std::fabs(cross) * 0.5;
    }
    const double box = static_cast<double>(hi.x - lo.x) * (hi.y - lo.y);
    return box > 0 && sum == box;
}

SDL_Color ToSdl(Color c) {
    auto u = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    return {u(c.r), u(c.g), u(c.b), u(c.a)};
}

}  // namespace

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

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
    ++cutVersion_;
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
    const SDL_Color col = ToSdl(c);
    if (ctx.pixelSnap) {
        DrawSnapped(ctx, m, tex,
                    static_cast<uint32_t>(col.r) << 24 | col.g << 16 | col.b << 8 | col.a);
        return;
    }
    if (ctx.signature) {
        // What the vertices below are made of (cheaper than folding each of them).
        ctx.FoldValue(tex);
        ctx.FoldValue(textured ? sprite.texture->contentSerial() : 0);
        ctx.FoldValue(cutVersion_);
        ctx.FoldValue(m.origin);
        ctx.FoldValue(m.ex);
        ctx.FoldValue(m.ey);
        ctx.FoldValue(ctx.center);
        ctx.FoldValue(ctx.scale);
        ctx.FoldValue(ctx.width);
        ctx.FoldValue(ctx.height);
        ctx.FoldValue(col);
    }
    if (ctx.dryRun) return;
    // Kept between draws: a road piece's vertices outgrow what malloc hands back to the
    // system, and a fresh buffer would fault its pages in every frame.
    static std::vector<SDL_Vertex> verts;
    static std::vector<int> idx;
    verts.resize(cutPos_.size());
    for (size_t i = 0; i < cutPos_.size(); ++i) {
        Vec2 p = ctx.ToPixels(m.Apply(cutPos_[i]));
        verts[i].position = {p.x, p.y};
        verts[i].color = col;
        verts[i].tex_coord = textured ? SDL_FPoint{cutTex_[i].x, cutTex_[i].y} : SDL_FPoint{0, 0};
    }
    // Only the triangles over the target: a road piece is longer than the view, and a GL
    // driver transforms and sorts every triangle it is sent on this thread.
    idx.clear();
    const float w = static_cast<float>(ctx.width), h = static_cast<float>(ctx.height);
    for (size_t t = 0; t + 2 < cutIdx_.size(); t += 3) {
        const SDL_FPoint a = verts[cutIdx_[t]].position, b = verts[cutIdx_[t + 1]].position,
                         d = verts[cutIdx_[t + 2]].position;
        if (std::max({a.x, b.x, d.x}) < 0 || std::min({a.x, b.x, d.x}) > w ||
            std::max({a.y, b.y, d.y}) < 0 || std::min({a.y, b.y, d.y}) > h)
            continue;
        idx.insert(idx.end(), {cutIdx_[t], cutIdx_[t + 1], cutIdx_[t + 2]});
    }
    ctx.SubmitGeometry(tex, verts, idx);
}

void MeshRenderer::DrawSnapped(RenderContext& ctx, const Affine2D& m, SDL_Texture* tex,
                               uint32_t colour) {
    const bool textured = tex != nullptr;
    // The scale in steps of 1/1024 of itself: a zoom easing in moves the scale a little every
    // frame for seconds, and each step would bake again. At most a fifth of a pixel off at
    // the edges of a 1280-pixel pass (plus the half pixel of the whole-pixel grid).
    const float scale = std::exp2(std::round(std::log2(ctx.scale) * 1024.f) / 1024.f);
    const SnapKey key{m.origin,
                      m.ex,
                      m.ey,
                      scale,
                      cutVersion_,
                      tex,
                      textured ? sprite.texture->contentSerial() : 0,
                      colour};
    if (!(key == snapKey_)) {
        const SnapKey& was = snapKey_;
        const bool moved = !(key.origin == was.origin && key.ex == was.ex && key.ey == was.ey &&
                             key.scale == was.scale && key.cutVersion == was.cutVersion);
        if (moved || snapped_.empty()) {
            snapped_.resize(cutPos_.size());
            for (size_t i = 0; i < cutPos_.size(); ++i) {
                const Vec2 w = m.Apply(cutPos_[i]);
                snapped_[i] = {std::floor(w.x * scale), std::floor(-w.y * scale)};
            }
            const size_t tris = cutIdx_.size() / 3;
            triLo_.resize(tris);
            triHi_.resize(tris);
            snapLo_ = snapped_.empty() ? Vec2{} : snapped_[0];
            snapHi_ = snapLo_;
            for (size_t t = 0; t < tris; ++t) {
                const Vec2 a = snapped_[cutIdx_[3 * t]], b = snapped_[cutIdx_[3 * t + 1]],
                           d = snapped_[cutIdx_[3 * t + 2]];
                triLo_[t] = {std::min({a.x, b.x, d.x}), std::min({a.y, b.y, d.y})};
                triHi_[t] = {std::max({a.x, b.x, d.x}), std::max({a.y, b.y, d.y})};
                snapLo_ = {std::min(snapLo_.x, triLo_[t].x), std::min(snapLo_.y, triLo_[t].y)};
                snapHi_ = {std::max(snapHi_.x, triHi_[t].x), std::max(snapHi_.y, triHi_[t].y)};
            }
            fillsBox_ = FanFillsBox(snapped_, cutIdx_, snapLo_, snapHi_);
        }
        snapKey_ = key;
        sameKeyDraws_ = 0;
        if (tiles_) tiles_->Clear();
    } else if (sameKeyDraws_ < kSteadyDraws) {
        ++sameKeyDraws_;
    }
    // World pixel (0, 0) on the target, a whole pixel.
    const int ox = static_cast<int>(std::lround(ctx.width * 0.5f - ctx.center.x * scale));
    const int oy = static_cast<int>(std::lround(ctx.height * 0.5f + ctx.center.y * scale));
    if (ctx.signature) {
        ctx.FoldValue(key.origin);
        ctx.FoldValue(key.ex);
        ctx.FoldValue(key.ey);
        ctx.FoldValue(key.scale);
        ctx.FoldValue(key.cutVersion);
        ctx.FoldValue(key.texture);
        ctx.FoldValue(key.textureSerial);
        ctx.FoldValue(key.colour);
        ctx.FoldValue(ox);
        ctx.FoldValue(oy);
    }
    if (ctx.dryRun) return;
    const SDL_Color col{static_cast<Uint8>(colour >> 24), static_cast<Uint8>(colour >> 16),
                        static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour)};
    static std::vector<SDL_Vertex> verts;
    static std::vector<int> idx;
    // The triangles touching [x0, x1) x [y0, y1) (world pixels),
    // moved by (dx, dy). Textured triangles share no vertex: SDL would draw two triangles
    // that share an edge and make an upright rectangle as one scaled blit, whose texels fall
    // otherwise, and which triangles pair up would depend on the ones left out for a tile.
    auto draw = [&](RenderContext& into, float dx, float dy, float x0, float y0, float x1,
                    float y1) {
        verts.clear();
        idx.clear();
        if (!textured) {
            verts.resize(snapped_.size());
            for (size_t i = 0; i < snapped_.size(); ++i)
                verts[i] = {{snapped_[i].x + dx, snapped_[i].y + dy}, col, {0, 0}};
            idx.assign(cutIdx_.begin(), cutIdx_.end());
        } else {
            for (size_t t = 0; t < triLo_.size(); ++t) {
                if (triHi_[t].x < x0 || triLo_[t].x > x1 || triHi_[t].y < y0 || triLo_[t].y > y1)
                    continue;
                for (int k = 0; k < 3; ++k) {
                    const int i = cutIdx_[3 * t + k];
                    idx.push_back(static_cast<int>(verts.size()));
                    verts.push_back({{snapped_[i].x + dx, snapped_[i].y + dy},
                                     col,
                                     {cutTex_[i].x, cutTex_[i].y}});
                }
            }
        }
        into.SubmitGeometry(tex, verts, idx);
    };
    if (!textured && ctx.software && col.a == 255 && fillsBox_) {
        ctx.FillOpaqueRect(static_cast<int>(snapLo_.x) + ox, static_cast<int>(snapLo_.y) + oy,
                           static_cast<int>(snapHi_.x - snapLo_.x),
                           static_cast<int>(snapHi_.y - snapLo_.y), col);
        return;
    }
    if (textured && ctx.software && sameKeyDraws_ >= kSteadyDraws) {
        if (!tiles_) tiles_ = std::make_unique<BakedTiles>();
        constexpr float k = BakedTiles::kSize;
        auto bake = [&](RenderContext& tile, int x0, int y0) {
            const float fx = static_cast<float>(x0), fy = static_cast<float>(y0);
            draw(tile, -fx, -fy, fx, fy, fx + k, fy + k);
        };
        if (tiles_->Draw(ctx, ox, oy, snapLo_, snapHi_ + Vec2{1, 1}, bake)) return;
    }
    // Directly, the triangles over the target only (the others draw no pixel).
    const float fx = static_cast<float>(-ox), fy = static_cast<float>(-oy);
    draw(ctx, static_cast<float>(ox), static_cast<float>(oy), fx, fy,
         fx + static_cast<float>(ctx.width), fy + static_cast<float>(ctx.height));
}

}  // namespace engine
