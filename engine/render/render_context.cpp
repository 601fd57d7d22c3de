#include "engine/render/render_context.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
SDL_Color ToSdl(Color c) {
    auto u = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    return {u(c.r), u(c.g), u(c.b), u(c.a)};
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
    SDL_Texture* t = grey ? texture.GreyHandle() : texture.Handle();
    if (!t) return;
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = ToPixels(corners[i]);
    SDL_Color c = ToSdl(color);
    if (signature) {
        FoldValue(texture.contentSerial());
        FoldValue(src);
        Fold(p, sizeof p);
        FoldValue(c);
        FoldValue(grey);
    }
    if (dryRun) return;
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
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(sdl, t, &s, &dst);
        else
            SDL_RenderCopyExF(sdl, t, &s, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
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
    SDL_RenderGeometry(sdl, t, v, 4, idx, 6);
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
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, c, {0, 0}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl, nullptr, v, 4, idx, 6);
}

void RenderContext::DrawGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                                 const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return;
    if (signature) {
        FoldValue(texture);
        Fold(vertices.data(), vertices.size() * sizeof(SDL_Vertex));
        Fold(indices.data(), indices.size() * sizeof(int));
    }
    if (dryRun) return;
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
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

void RenderContext::ApplyClip() {
    if (signature) {
        const ClipRect none{0, 0, -1, -1};
        FoldValue(clips_.empty() ? none : clips_.back());
    }
    if (dryRun) return;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(sdl, nullptr);
        return;
    }
    const ClipRect& c = clips_.back();
    // An empty SDL clip rect means "no clipping": keep one pixel off-target instead.
    SDL_Rect r = c.w > 0 && c.h > 0 ? SDL_Rect{c.x, c.y, c.w, c.h} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(sdl, &r);
}

}  // namespace engine
