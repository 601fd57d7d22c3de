#pragma once
// Pictures the software renderer keeps between frames, so that it copies pixels instead of
// computing them again every frame (engine-internal; RenderContext::software turns it on).
//
// SDL's software renderer scales a picture by stretching it into a temporary surface and
// blending that onto the target, every frame; it fills a triangle by testing every pixel of
// the triangle's bounding box. A race frame spends most of its time there: the background
// layers are scaled pictures and the road is thousands of thin triangles. Two caches:
//
//   ScaledCopy   the stretched copy of (texture, source rectangle, size on screen), made the
//                way SDL makes its temporary one, so a 1:1 blit of it gives the same pixels;
//                made when the same stretch is drawn in a second frame (a frame drawn alone,
//                as a screenshot, and the sizes a zoom eases through keep none).
//   BakedTiles   a drawing cut into 256 x 256 pixel tiles of a whole-pixel grid its owner
//                picks (MeshRenderer: world pixels at one scale), each drawn once into a
//                texture and then blitted. The owner says when the drawing changed (Clear)
//                and bakes a missing tile. A see-through pixel of a tile holds the drawing's
//                blend onto transparency divided back by its alpha, so that the tile blended
//                onto the screen gives the drawing's blend there, within a few levels.
//
// Entries no frame drew for a while are dropped (EndFrame), and everything goes when the
// display closes (ReleaseAll). Neither cache does anything on the GL renderers, which scale
// and fill on the GPU.

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class RenderContext;

namespace picture_cache {

/// A kept stretched copy and where its pixels are: rows of it in bands, each with the
/// columns that hold any visible pixel and whether all of those are opaque. A band's blit
/// leaves out the see-through margins, and an opaque band is copied, not blended (with full
/// alpha the blend is the picture itself).
struct ScaledPicture {
    struct Band {
        int y = 0, h = 0;    ///< rows [y, y + h)
        int x0 = 0, x1 = 0;  ///< columns [x0, x1) hold every visible pixel of those rows
        bool opaque = false;
    };
    SDL_Texture* texture = nullptr;
    std::vector<Band> bands;
};

/// The copy of `src` (a texture of the current display, `serial` naming its pixels) cut to
/// `rect` and stretched to w x h pixels with the texture's scale mode, made now when missing
/// and drawn in an earlier frame; null when it is not kept (yet), cannot be made or would be
/// too large to keep: the caller draws the stretch itself.
const ScaledPicture* ScaledCopy(SDL_Renderer* sdl, SDL_Texture* src, uint64_t serial,
                                const SDL_Rect& rect, int w, int h);
/// Blits the copy 1:1 with its top-left corner at target pixel (x, y), tinted by the colour
/// and alpha modulation given, band by band.
void DrawScaledCopy(SDL_Renderer* sdl, const ScaledPicture& copy, int x, int y, uint8_t r,
                    uint8_t g, uint8_t b, uint8_t a);

/// Ends a drawn frame: drops copies and tiles that no frame drew lately.
void EndFrame();
/// Frees every copy and tile (before the renderer goes away).
void ReleaseAll();

/// Copies and tiles held now, and their bytes (tests and benchmarks).
struct Stats {
    size_t copies = 0, tiles = 0, bytes = 0;
    size_t opaqueBands = 0;    ///< bands of the kept copies that are copied, not blended
    long long tilesBaked = 0;  ///< since the display opened
};
Stats CurrentStats();

}  // namespace picture_cache

class BakedTiles {
  public:
    static constexpr int kSize = 256;
    /// Draws the tile whose top-left corner is grid pixel (x0, y0) into the current target
    /// (kSize x kSize pixels, cleared to transparent); grid pixels run right and down.
    using BakeFn = std::function<void(RenderContext& tile, int x0, int y0)>;

    BakedTiles();
    ~BakedTiles();
    BakedTiles(const BakedTiles&) = delete;
    BakedTiles& operator=(const BakedTiles&) = delete;

    /// Forgets every tile (the drawing changed).
    void Clear();
    /// Draws the part of the drawing inside the pass's target: grid pixel (0, 0) lands on
    /// target pixel (ox, oy); the drawing lies within grid pixels [lo, hi]. Tiles not yet
    /// baked are baked first. False, with nothing drawn, when a tile cannot be made.
    bool Draw(RenderContext& ctx, int ox, int oy, Vec2 lo, Vec2 hi, const BakeFn& bake);

    /// Engine-internal (picture_cache): drops tiles not drawn since frame `before`.
    size_t DropOlderThan(uint64_t before);
    size_t TileCount() const { return tiles_.size(); }

  private:
    struct Tile {
        SDL_Texture* texture = nullptr;  ///< null: nothing drawn in it
        uint64_t lastFrame = 0;
    };
    static int64_t KeyOf(int i, int j) {
        return (static_cast<int64_t>(i) << 32) ^ static_cast<uint32_t>(j);
    }
    std::optional<Tile> Bake(RenderContext& ctx, int i, int j, const BakeFn& bake);

    std::unordered_map<int64_t, Tile> tiles_;
};

}  // namespace engine
