#include "engine/render/picture_cache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/render_context.h"

namespace engine {
namespace {

/// A copy or tile no frame drew for this many frames goes (a second at 60 fps: a picture
/// that scrolled out of view).
constexpr uint64_t kKeepFrames = 60;
/// Scaled copies larger than this are not kept (SDL's own temporary is used instead).
constexpr long long kMaxCopyPixels = 4096LL * 2048;
/// Past this many bytes of copies the least recently drawn go first, whatever their age.
constexpr size_t kCopyBudgetBytes = 24u << 20;
/// Cleared tiles kept for the next bakes instead of freed.
constexpr size_t kSpareTiles = 8;

struct CopyKey {
    uint64_t serial;
    SDL_Texture* texture;  // the grey and the normal handle of one serial differ
    int x, y, w, h;        // source rectangle
    int dw, dh;            // size on screen
    bool operator==(const CopyKey&) const = default;
};

struct CopyKeyHash {
    size_t operator()(const CopyKey& k) const {
        uint64_t h = k.serial * 0x9e3779b97f4a7c15ull;
        auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
        mix(reinterpret_cast<uintptr_t>(k.texture));
        mix(static_cast<uint32_t>(k.x) | static_cast<uint64_t>(static_cast<uint32_t>(k.y)) << 32);
        mix(static_cast<uint32_t>(k.w) | static_cast<uint64_t>(static_cast<uint32_t>(k.h)) << 32);
        mix(static_cast<uint32_t>(k.dw) | static_cast<uint64_t>(static_cast<uint32_t>(k.dh)) << 32);
        return static_cast<size_t>(h);
    }
};

struct Copy {
    picture_cache::ScaledPicture picture;
    size_t bytes = 0;
    uint64_t lastFrame = 0;
};

/// Rows per band of a kept copy: low enough that a picture's see-through top and opaque
/// bottom fall into different bands, high enough that a picture is a few dozen blits.
constexpr int kBandRows = 8;

/// The bands of a w x h ARGB8888 picture (see ScaledPicture); runs of equal bands merge.
std::vector<picture_cache::ScaledPicture::Band> BandsOf(const std::vector<Uint32>& px, int w,
                                                        int h) {
    std::vector<picture_cache::ScaledPicture::Band> bands;
    for (int y = 0; y < h; y += kBandRows) {
        const int rows = std::min(kBandRows, h - y);
        int x0 = w, x1 = 0;
        for (int r = y; r < y + rows; ++r) {
            const Uint32* row = px.data() + static_cast<size_t>(r) * w;
            int a = 0;
            while (a < w && (row[a] >> 24) == 0) ++a;
            if (a == w) continue;
            int b = w;
            while ((row[b - 1] >> 24) == 0) --b;
            x0 = std::min(x0, a);
            x1 = std::max(x1, b);
        }
        if (x1 <= x0) continue;  // nothing visible
        bool opaque = true;
        for (int r = y; r < y + rows && opaque; ++r) {
            const Uint32* row = px.data() + static_cast<size_t>(r) * w;
            for (int x = x0; x < x1; ++x)
                if ((row[x] >> 24) != 255) {
                    opaque = false;
                    break;
                }
        }
        if (!bands.empty()) {
            auto& last = bands.back();
            if (last.y + last.h == y && last.x0 == x0 && last.x1 == x1 && last.opaque == opaque) {
                last.h += rows;
                continue;
            }
        }
        bands.push_back({y, rows, x0, x1, opaque});
    }
    return bands;
}

struct State {
    uint64_t frame = 1;
    std::unordered_map<CopyKey, Copy, CopyKeyHash> copies;
    /// Stretches drawn without a copy, and the frame each was last drawn in: a copy is made
    /// when the same stretch comes again in a later frame.
    std::unordered_map<CopyKey, uint64_t, CopyKeyHash> seen;
    size_t copyBytes = 0;
    std::vector<BakedTiles*> bakes;
    std::vector<SDL_Texture*> spare;
    long long tilesBaked = 0;
};

State& S() {
    static State s;
    return s;
}

SDL_Texture* TakeTile(SDL_Renderer* sdl) {
    State& s = S();
    if (!s.spare.empty()) {
        SDL_Texture* t = s.spare.back();
        s.spare.pop_back();
        return t;
    }
    // The screen's own format: a 1:1 blit of the tile is a plain row copy or blend.
    return SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                             BakedTiles::kSize, BakedTiles::kSize);
}

void GiveTile(SDL_Texture* t) {
    if (!t) return;
    State& s = S();
    if (s.spare.size() < kSpareTiles)
        s.spare.push_back(t);
    else
        SDL_DestroyTexture(t);
}

void DropCopy(decltype(State::copies)::iterator it) {
    State& s = S();
    SDL_DestroyTexture(it->second.picture.texture);
    s.copyBytes -= it->second.bytes;
    s.copies.erase(it);
}

}  // namespace

namespace picture_cache {

const ScaledPicture* ScaledCopy(SDL_Renderer* sdl, SDL_Texture* src, uint64_t serial,
                                const SDL_Rect& rect, int w, int h) {
    if (!sdl || !src || w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxCopyPixels)
        return nullptr;
    State& s = S();
    const CopyKey key{serial, src, rect.x, rect.y, rect.w, rect.h, w, h};
    if (auto it = s.copies.find(key); it != s.copies.end()) {
        it->second.lastFrame = s.frame;
        return &it->second.picture;
    }
    // A stretch drawn in one frame only (a picture on a frame drawn alone, as a screenshot,
    // or a size that a zoom's easing passes through) is not worth its copy: SDL's own
    // temporary draws it, the same pixels. It is kept from its second frame on.
    if (auto [seen, fresh] = s.seen.try_emplace(key, s.frame); fresh || seen->second == s.frame)
        return nullptr;
    else
        s.seen.erase(seen);
    Uint32 format = 0;
    if (SDL_QueryTexture(src, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    // The source's format, as SDL's temporary has: the stretch is then SDL's own stretch of
    // the source (no conversion), and blitting the copy blends as blitting the temporary does.
    SDL_Texture* copy = SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    SDL_Texture* old = SDL_GetRenderTarget(sdl);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(src, &blend);
    SDL_GetTextureColorMod(src, &r, &g, &b);
    SDL_GetTextureAlphaMod(src, &a);
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(src, &mode);
    // The stretch alone, without blending or tint: what SDL puts into its temporary.
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(src, 255, 255, 255);
    SDL_SetTextureAlphaMod(src, 255);
    SDL_SetRenderTarget(sdl, copy);
    const SDL_Rect whole{0, 0, w, h};
    const int drawn = SDL_RenderCopy(sdl, src, &rect, &whole);
    // Read once to find the bands, then freed (a copy is made seldom; a kept buffer of the
    // largest copy ever made would stay for the whole run).
    std::vector<Uint32> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    const bool read = drawn == 0 && SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                         px.data(), w * 4) == 0;
    SDL_SetRenderTarget(sdl, old);
    SDL_SetTextureBlendMode(src, blend);
    SDL_SetTextureColorMod(src, r, g, b);
    SDL_SetTextureAlphaMod(src, a);
    if (drawn != 0) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy, mode);
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    ScaledPicture picture{copy, {}};
    if (read)
        picture.bands = BandsOf(px, w, h);
    else
        picture.bands.push_back({0, h, 0, w, false});  // cannot look: the whole, blended
    auto it = s.copies.emplace(key, Copy{std::move(picture), bytes, s.frame}).first;
    s.copyBytes += bytes;
    return &it->second.picture;
}

void DrawScaledCopy(SDL_Renderer* sdl, const ScaledPicture& copy, int x, int y, uint8_t r,
                    uint8_t g, uint8_t b, uint8_t a) {
    SDL_Texture* t = copy.texture;
    SDL_SetTextureColorMod(t, r, g, b);
    SDL_SetTextureAlphaMod(t, a);
    for (const ScaledPicture::Band& band : copy.bands) {
        // SDL takes the blend mode with each queued copy.
        SDL_SetTextureBlendMode(t,
                                band.opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect from{band.x0, band.y, band.x1 - band.x0, band.h};
        const SDL_Rect to{x + band.x0, y + band.y, band.x1 - band.x0, band.h};
        SDL_RenderCopy(sdl, t, &from, &to);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

void EndFrame() {
    State& s = S();
    const uint64_t before = s.frame > kKeepFrames ? s.frame - kKeepFrames : 0;
    for (auto it = s.copies.begin(); it != s.copies.end();) {
        auto next = std::next(it);
        if (it->second.lastFrame < before) DropCopy(it);
        it = next;
    }
    std::erase_if(s.seen, [&s](const auto& e) { return e.second < s.frame; });
    while (s.copyBytes > kCopyBudgetBytes && !s.copies.empty()) {
        auto oldest = std::min_element(
            s.copies.begin(), s.copies.end(),
            [](const auto& a, const auto& b) { return a.second.lastFrame < b.second.lastFrame; });
        DropCopy(oldest);
    }
    for (BakedTiles* b : s.bakes) b->DropOlderThan(before);
    ++s.frame;
}

void ReleaseAll() {
    State& s = S();
    while (!s.copies.empty()) DropCopy(s.copies.begin());
    s.seen.clear();
    for (BakedTiles* b : s.bakes) b->DropOlderThan(UINT64_MAX);
    for (SDL_Texture* t : s.spare) SDL_DestroyTexture(t);
    s.spare.clear();
    s.tilesBaked = 0;
}

Stats CurrentStats() {
    const State& s = S();
    Stats st;
    st.copies = s.copies.size();
    for (const auto& [key, copy] : s.copies)
        for (const ScaledPicture::Band& b : copy.picture.bands) st.opaqueBands += b.opaque;
    st.bytes = s.copyBytes;
    for (const BakedTiles* b : s.bakes) st.tiles += b->TileCount();
    st.bytes += st.tiles * BakedTiles::kSize * BakedTiles::kSize * 4;
    st.tilesBaked = s.tilesBaked;
    return st;
}

}  // namespace picture_cache

BakedTiles::BakedTiles() { S().bakes.push_back(this); }

BakedTiles::~BakedTiles() {
    Clear();
    std::erase(S().bakes, this);
}

void BakedTiles::Clear() { DropOlderThan(UINT64_MAX); }

size_t BakedTiles::DropOlderThan(uint64_t before) {
    size_t dropped = 0;
    for (auto it = tiles_.begin(); it != tiles_.end();) {
        if (it->second.lastFrame < before) {
            GiveTile(it->second.texture);
            it = tiles_.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

std::optional<BakedTiles::Tile> BakedTiles::Bake(RenderContext& ctx, int i, int j,
                                                 const BakeFn& bake) {
    Tile tile;
    SDL_Renderer* sdl = ctx.sdl;
    SDL_Texture* t = TakeTile(sdl);
    if (!t) return std::nullopt;
    ++S().tilesBaked;
    SDL_Texture* old = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, t);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    RenderContext tileCtx;
    tileCtx.sdl = sdl;
    tileCtx.width = kSize;
    tileCtx.height = kSize;
    tileCtx.scale = ctx.scale;
    tileCtx.pixelSnap = ctx.pixelSnap;
    bake(tileCtx, i * kSize, j * kSize);

    // Blending onto a transparent tile leaves colour multiplied by alpha; divided back, the
    // tile blended onto the screen gives what blending the drawing there would have.
    static std::vector<Uint32> px;
    px.resize(static_cast<size_t>(kSize) * kSize);
    bool any = false, opaque = true;
    if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kSize * 4) == 0) {
        bool changed = false;
        for (Uint32& p : px) {
            const Uint32 a = p >> 24;
            if (a == 0) {
                opaque = false;
                continue;
            }
            any = true;
            if (a == 255) continue;
            opaque = false;
            auto un = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
            p = (a << 24) | un((p >> 16) & 255) << 16 | un((p >> 8) & 255) << 8 | un(p & 255);
            changed = true;
        }
        if (changed) SDL_UpdateTexture(t, nullptr, px.data(), kSize * 4);
    } else {
        any = true;  // cannot look: keep it as drawn
        opaque = false;
    }
    SDL_SetRenderTarget(sdl, old);
    ctx.ReapplyClip();
    if (!any) {
        GiveTile(t);
        return tile;
    }
    // An opaque tile is copied, not blended.
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    tile.texture = t;
    return tile;
}

bool BakedTiles::Draw(RenderContext& ctx, int ox, int oy, Vec2 lo, Vec2 hi, const BakeFn& bake) {
    // Object pixels on the target: [-ox, width - ox) x [-oy, height - oy).
    const float x0 = std::max(lo.x, static_cast<float>(-ox));
    const float x1 = std::min(hi.x, static_cast<float>(ctx.width - ox));
    const float y0 = std::max(lo.y, static_cast<float>(-oy));
    const float y1 = std::min(hi.y, static_cast<float>(ctx.height - oy));
    if (x1 <= x0 || y1 <= y0) return true;
    const int i0 = static_cast<int>(std::floor(x0 / kSize));
    const int i1 = static_cast<int>(std::floor(x1 / kSize));
    const int j0 = static_cast<int>(std::floor(y0 / kSize));
    const int j1 = static_cast<int>(std::floor(y1 / kSize));
    const uint64_t frame = S().frame;
    // Every tile first: when one cannot be made the caller draws the whole drawing itself.
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            auto it = tiles_.find(KeyOf(i, j));
            if (it == tiles_.end()) {
                std::optional<Tile> tile = Bake(ctx, i, j, bake);
                if (!tile) return false;
                it = tiles_.emplace(KeyOf(i, j), *tile).first;
            }
            it->second.lastFrame = frame;
        }
    }
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            const Tile& tile = tiles_.find(KeyOf(i, j))->second;
            if (!tile.texture) continue;
            const SDL_Rect dst{ox + i * kSize, oy + j * kSize, kSize, kSize};
            SDL_RenderCopy(ctx.sdl, tile.texture, nullptr, &dst);
        }
    }
    return true;
}

}  // namespace engine
