#include "engine/render/render_context.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/picture_cache.h"

namespace engine {
namespace {
SDL_Color ToSdl(Color c) {
    auto u = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    return {u(c.r), u(c.g), u(c.b), u(c.a)};
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool OneOpaqueColour(const std::vector<SDL_Vertex>& v) {
    const SDL_Color c = v.front().color;
    if (c.a != 255) return false;
    for (const SDL_Vertex& x : v)
        if (!SameColor(x.color, c)) return false;
    return true;
}

/// The rectangles SDL's software renderer would fill for this triangle list when every two
/// triangles in turn make one opaque, one-colour axis-aligned rectangle (its own test, from
/// SDL_SW_RenderGeometryRaw, so the rectangles and their rounding are the same); false when
/// the list is anything else. Such a list is filled without blending: with full alpha the
/// blend gives the colour itself.
bool OpaqueRects(const SDL_Vertex* v, const int* idx, size_t count, std::vector<SDL_FRect>& out) {
    out.clear();
    if (count == 0 || count % 6 != 0) return false;
    const SDL_Color c = v[idx[0]].color;
    if (c.a != 255) return false;
    for (size_t t = 0; t < count; t += 6) {
        for (size_t i = t; i < t + 6; ++i)
            if (!SameColor(v[idx[i]].color, c)) return false;
        const int prev[3] = {idx[t], idx[t + 1], idx[t + 2]};
        const int k0 = idx[t + 3], k1 = idx[t + 4], k2 = idx[t + 5];
        int shared = 0;
        for (int p : prev)
            if (p == k0 || p == k1 || p == k2) ++shared;
        if (shared != 2) return false;
        auto X = [&](int k) { return v[k].position.x; };
        auto Y = [&](int k) { return v[k].position.y; };
        // Top-left A, bottom-right B, the current triangle's third C, the previous one's C2.
        int A, B, C, C2;
        if (X(k0) <= X(k1) && Y(k0) <= Y(k1))
            A = X(k0) <= X(k2) && Y(k0) <= Y(k2) ? k0 : k2;
        else
            A = X(k1) <= X(k2) && Y(k1) <= Y(k2) ? k1 : k2;
        if (X(k0) >= X(k1) && Y(k0) >= Y(k1))
            B = X(k0) >= X(k2) && Y(k0) >= Y(k2) ? k0 : k2;
        else
            B = X(k1) >= X(k2) && Y(k1) >= Y(k2) ? k1 : k2;
        C = k0 != A && k0 != B ? k0 : k1 != A && k1 != B ? k1 : k2;
        C2 = prev[0] != A && prev[0] != B   ? prev[0]
             : prev[1] != A && prev[1] != B ? prev[1]
                                            : prev[2];
        const float x0 = X(A), y0 = Y(A), x1 = X(B), y1 = Y(B);
        auto corner = [&](int k) {
            return (x0 == X(k) && y1 == Y(k)) || (y0 == Y(k) && x1 == X(k));
        };
        if (!corner(C) || !corner(C2)) return false;
        const SDL_FRect d{x0, y0, x1 - x0, y1 - y0};
        if (d.w != 0.f && d.h != 0.f) out.push_back(d);
    }
    return true;
}
}  // namespace

void RenderContext::Fold(const void* data, size_t size) {
    if (!signature) return;
    // FNV-1a, 64 bit: cheap, and a changed byte changes the hash.
    const auto* b = static_cast<const unsigned char*>(data);
    uint64_t h = *signature;
    for (size_t i = 0; i < size; ++i) {
        h ^= b[i];
        h *= 1099511628211ull;
    }
    *signature = h;
}

RenderContext RenderContext::ForScreen(SDL_Renderer* sdl, int width, int height) {
    RenderContext c;
    c.sdl = sdl;
    c.width = width;
    c.height = height;
    c.center = {width * 0.5f, height * 0.5f};
    c.scale = 1;
    c.screenSpace = true;
    return c;
}

bool RenderContext::Visible(Vec2 min, Vec2 max) const {
    Vec2 a = ToPixels(min), b = ToPixels(max);
    float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return x1 >= 0 && y1 >= 0 && x0 <= width && y0 <= height;
}

void RenderContext::DrawQuad(Texture& texture, const Sprite::PixelRect& src, const Vec2 corners[4],
                             Color color, bool grey) {
    if (color.a <= 0 || src.w <= 0 || src.h <= 0) return;
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = ToPixels(corners[i]);
    // Wholly outside the target (a panel slid off the screen, a list's far items): no
    // pixel to draw, so the texture is not needed (not decoded, not uploaded) for it.
    const auto [xLo, xHi] = std::minmax({p[0].x, p[1].x, p[2].x, p[3].x});
    const auto [yLo, yHi] = std::minmax({p[0].y, p[1].y, p[2].y, p[3].y});
    const bool outside = xHi < 0 || yHi < 0 || xLo > width || yLo > height;
    SDL_Texture* t = nullptr;
    if (!outside) {
        t = grey ? texture.GreyHandle() : texture.Handle();
        if (!t) return;
    }
    SDL_Color c = ToSdl(color);
    if (signature) {
        FoldValue(texture.contentSerial());
        FoldValue(src);
        Fold(p, sizeof p);
        FoldValue(c);
        FoldValue(grey);
    }
    if (dryRun || outside) return;
    const float eps = 0.01f;
    bool aligned = std::fabs(p[0].y - p[1].y) < eps && std::fabs(p[2].y - p[3].y) < eps &&
                   std::fabs(p[0].x - p[3].x) < eps && std::fabs(p[1].x - p[2].x) < eps;
    if (aligned) {
        // The fast path: a (possibly mirrored) blit, which the software renderer does
        // without per-pixel texture mapping.
        int flip = SDL_FLIP_NONE;
        if (p[1].x < p[0].x) flip |= SDL_FLIP_HORIZONTAL;
        if (p[3].y > p[0].y) flip |= SDL_FLIP_VERTICAL;
        float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
        float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
        if (pixelSnap) {
            // Shared edges round the same way: neighbouring pieces (9-slice parts, tiles)
            // meet without a gap.
            x0 = std::round(x0);
            x1 = std::round(x1);
            y0 = std::round(y0);
            y1 = std::round(y1);
            if (x1 <= x0 || y1 <= y0) return;
        }
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        SDL_Rect s{src.x, src.y, src.w, src.h};
        if (software && pixelSnap && flip == SDL_FLIP_NONE &&
            texture.kind() != Texture::Kind::Target) {
            // A scaled picture: blit the kept stretched copy instead of stretching it again.
            const SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y),
                             static_cast<int>(dst.w), static_cast<int>(dst.h)};
            if ((d.w != s.w || d.h != s.h) && WholeStretch(d.x, d.y, d.w, d.h)) {
                if (const picture_cache::ScaledPicture* copy =
                        picture_cache::ScaledCopy(sdl, t, texture.contentSerial(), s, d.w, d.h)) {
                    picture_cache::DrawScaledCopy(sdl, *copy, d.x, d.y, c.r, c.g, c.b, c.a);
                    return;
                }
            }
        }
        if (batchQuads && flip == SDL_FLIP_NONE) {
            // The corners and texture coordinates SDL's GL renderer gives this blit (as a
            // strip: its diagonal runs from the top right to the bottom left).
            const float tw = static_cast<float>(texture.width());
            const float th = static_cast<float>(texture.height());
            const float u0 = static_cast<float>(s.x) / tw, u1 = static_cast<float>(s.x + s.w) / tw;
            const float v0 = static_cast<float>(s.y) / th, v1 = static_cast<float>(s.y + s.h) / th;
            const SDL_Vertex v[4] = {{{x0, y0}, c, {u0, v0}},
                                     {{x1, y0}, c, {u1, v0}},
                                     {{x0, y1}, c, {u0, v1}},
                                     {{x1, y1}, c, {u1, v1}}};
            static const int strip[6] = {0, 1, 2, 1, 2, 3};
            HoldQuad(t, v, strip);
            return;
        }
        FlushQuads();
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(sdl, t, &s, &dst);
        else
            SDL_RenderCopyExF(sdl, t, &s, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    const float iw = 1.f / texture.width(), ih = 1.f / texture.height();
    const float u0 = src.x * iw, u1 = (src.x + src.w) * iw;
    const float v0 = src.y * ih, v1 = (src.y + src.h) * ih;  // v0 = top
    SDL_Vertex v[4] = {
        {{p[0].x, p[0].y}, c, {u0, v1}},
        {{p[1].x, p[1].y}, c, {u1, v1}},
        {{p[2].x, p[2].y}, c, {u1, v0}},
        {{p[3].x, p[3].y}, c, {u0, v0}},
    };
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    if (batchQuads) {
        HoldQuad(t, v, idx);
        return;
    }
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_RenderGeometry(sdl, t, v, 4, idx, 6);
}

void RenderContext::HoldQuad(SDL_Texture* t, const SDL_Vertex v[4], const int idx[6]) {
    if (t != quadTexture_) FlushQuads();
    quadTexture_ = t;
    const int base = static_cast<int>(quadVerts_.size());
    quadVerts_.insert(quadVerts_.end(), v, v + 4);
    for (int i = 0; i < 6; ++i) quadIdx_.push_back(base + idx[i]);
}

void RenderContext::FlushQuads() {
    if (quadIdx_.empty()) return;
    // Geometry takes its tint from the vertices.
    SDL_SetTextureColorMod(quadTexture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(quadTexture_, 255);
    SDL_RenderGeometry(sdl, quadTexture_, quadVerts_.data(), static_cast<int>(quadVerts_.size()),
                       quadIdx_.data(), static_cast<int>(quadIdx_.size()));
    quadVerts_.clear();
    quadIdx_.clear();
    quadTexture_ = nullptr;
}

void RenderContext::FillQuad(const Vec2 corners[4], Color color) {
    if (color.a <= 0) return;
    SDL_Color c = ToSdl(color);
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = ToPixels(corners[i]);
    if (signature) {
        Fold(p, sizeof p);
        FoldValue(c);
    }
    if (dryRun) return;
    FlushQuads();
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, c, {0, 0}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    if (software && FillOpaqueRects(v, idx, 6)) return;
    SDL_RenderGeometry(sdl, nullptr, v, 4, idx, 6);
}

bool RenderContext::FillOpaqueRects(const SDL_Vertex* vertices, const int* indices, size_t count) {
    static std::vector<SDL_FRect> rects;
    if (!OpaqueRects(vertices, indices, count, rects)) return false;
    const SDL_Color c = vertices[indices[0]].color;
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    if (!rects.empty()) SDL_RenderFillRectsF(sdl, rects.data(), static_cast<int>(rects.size()));
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    return true;
}

void RenderContext::FillOpaqueRect(int x, int y, int w, int h, SDL_Color color) {
    if (dryRun || w <= 0 || h <= 0) return;
    FlushQuads();
    const SDL_Rect r{x, y, w, h};
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, color.r, color.g, color.b, 255);
    SDL_RenderFillRect(sdl, &r);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

bool RenderContext::WholeStretch(int x, int y, int w, int h) const {
    // Partly off the target, SDL stretches the whole picture into a temporary and clips the
    // blit of that; inside it, SDL clips the stretch itself to the clip rectangle.
    if (x < 0 || y < 0 || x + w > width || y + h > height) return true;
    if (clips_.empty()) return true;
    const ClipRect& c = clips_.back();
    return x >= c.x && y >= c.y && x + w <= c.x + c.w && y + h <= c.y + c.h;
}

void RenderContext::DrawGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                                 const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return;
    if (signature) {
        FoldValue(texture);
        Fold(vertices.data(), vertices.size() * sizeof(SDL_Vertex));
        Fold(indices.data(), indices.size() * sizeof(int));
    }
    SubmitGeometry(texture, vertices, indices);
}

void RenderContext::SubmitGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                                   const std::vector<int>& indices) {
    if (dryRun || vertices.empty() || indices.empty()) return;
    if (batchQuads && texture) {
        // Joins the held pictures when it draws from their texture (the road pieces' fills
        // one after the other, their strips): the same triangles, fewer calls.
        if (texture != quadTexture_) FlushQuads();
        quadTexture_ = texture;
        const int base = static_cast<int>(quadVerts_.size());
        quadVerts_.insert(quadVerts_.end(), vertices.begin(), vertices.end());
        for (int i : indices) quadIdx_.push_back(base + i);
        return;
    }
    FlushQuads();
    const int nv = static_cast<int>(vertices.size()), ni = static_cast<int>(indices.size());
    if (software && !texture) {
        if (FillOpaqueRects(vertices.data(), indices.data(), indices.size())) return;
        if (OneOpaqueColour(vertices)) {
            // SDL blends a flat triangle by filling a temporary as large as the triangle's
            // box and blending that on; with full alpha the blend is the colour itself.
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(sdl, nullptr, vertices.data(), nv, indices.data(), ni);
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            return;
        }
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(sdl, texture, vertices.data(), nv, indices.data(), ni);
}

void RenderContext::PushClip(Vec2 min, Vec2 max) {
    Vec2 a = ToPixels(min), b = ToPixels(max);
    int x0 = static_cast<int>(std::floor(std::min(a.x, b.x)));
    int y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
    int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    if (!clips_.empty()) {
        const ClipRect& o = clips_.back();
        x0 = std::max(x0, o.x);
        y0 = std::max(y0, o.y);
        x1 = std::min(x1, o.x + o.w);
        y1 = std::min(y1, o.y + o.h);
    }
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    ApplyClip();
}

void RenderContext::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void RenderContext::ReapplyClip() {
    if (dryRun) return;
    FlushQuads();
    if (clips_.empty()) {
        SDL_RenderSetClipRect(sdl, nullptr);
        return;
    }
    const ClipRect& c = clips_.back();
    // An empty SDL clip rect means "no clipping": keep one pixel off-target instead.
    SDL_Rect r = c.w > 0 && c.h > 0 ? SDL_Rect{c.x, c.y, c.w, c.h} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(sdl, &r);
}

void RenderContext::ApplyClip() {
    if (signature) {
        const ClipRect none{0, 0, -1, -1};
        FoldValue(clips_.empty() ? none : clips_.back());
    }
    ReapplyClip();
}

}  // namespace engine
