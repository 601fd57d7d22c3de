#pragma once
// What a renderer draws with during one pass: the SDL renderer, the target's size, and
// the map from world units to target pixels (the camera's, or the screen's for overlay
// UI, where one unit is one pixel and (0, 0) is the bottom-left corner).
//
// Target pixels have y down, world units y up; every helper takes world points.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;

namespace engine {

class RenderContext {
  public:
    SDL_Renderer* sdl = nullptr;
    int width = 0, height = 0;  ///< target size in pixels
    Vec2 center;                ///< world point at the middle of the target
    float scale = 1;            ///< target pixels per world unit
    uint32_t cullingMask = 0xffffffffu;
    bool screenSpace = false;  ///< the overlay pass (UI over everything)
    /// Round blit edges to whole pixels (the software renderer, which would otherwise
    /// round position and size apart and leave gaps between neighbouring pieces).
    bool pixelSnap = false;
    /// SDL's software renderer, which scales and fills on the CPU: scaled pictures are kept
    /// between frames (picture_cache), meshes may draw from baked tiles, and opaque flat
    /// rectangles are filled without blending. Same pixels, fewer computed each frame.
    bool software = false;

    /// Consecutive pictures and textured triangles from one texture go to SDL as one
    /// triangle list (GL passes: each SDL call is a draw call, and a GL driver without a GPU
    /// pays for each on this thread).
    /// The pass calls FlushQuads at its end; every other drawing call flushes first.
    bool batchQuads = false;
    void FlushQuads();

    /// When set, every drawing call folds what it draws (texture, corners, colour, clip)
    /// into this hash: two passes with the same result drew the same picture. The display
    /// uses it to tell a still screen from a moving one.
    uint64_t* signature = nullptr;
    /// Only fold into `signature`; make no SDL call (the still screen's check for change).
    bool dryRun = false;
    /// Folds raw bytes into `signature` (no-op without one).
    void Fold(const void* data, size_t size);
    template <class T>
    void FoldValue(const T& v) {
        Fold(&v, sizeof v);
    }

    /// The pass for the screen overlay: one unit per pixel, origin bottom-left.
    static RenderContext ForScreen(SDL_Renderer* sdl, int width, int height);

    Vec2 ToPixels(Vec2 world) const {
        return {(world.x - center.x) * scale + width * 0.5f,
                height * 0.5f - (world.y - center.y) * scale};
    }
    /// True when the world box [min, max] overlaps the target.
    bool Visible(Vec2 min, Vec2 max) const;

    /// Draws the texture rectangle `src` (texture pixels, top-left origin) onto the quad
    /// whose world corners are `corners` = bottom-left, bottom-right, top-right, top-left of
    /// the picture. An axis-aligned quad is one blit; any other goes through geometry.
    void DrawQuad(Texture& texture, const Sprite::PixelRect& src, const Vec2 corners[4],
                  Color color, bool grey = false);
    /// A flat-coloured quad (corners as above).
    void FillQuad(const Vec2 corners[4], Color color);
    /// Triangles with target-pixel positions; `texture` may be null for flat fills.
    void DrawGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                      const std::vector<int>& indices);
    /// The same without folding: for callers that fold what names the triangles themselves
    /// (cheaper than every vertex's bytes).
    void SubmitGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                        const std::vector<int>& indices);

    /// Fills the target pixels [x, x + w) x [y, y + h) with an opaque colour (no blending;
    /// the colour's alpha is taken as full).
    void FillOpaqueRect(int x, int y, int w, int h, SDL_Color color);

    /// Clips later drawing to the intersection of the current clip and the world box
    /// [min, max] (axis-aligned in target pixels); PopClip restores.
    void PushClip(Vec2 min, Vec2 max);
    void PopClip();
    /// Sets SDL's clip rectangle to this pass's again (after drawing into another target,
    /// which drops it); folds nothing.
    void ReapplyClip();

  private:
    struct ClipRect {
        int x, y, w, h;
    };
    std::vector<ClipRect> clips_;
    SDL_Texture* quadTexture_ = nullptr;  ///< the texture of the held pictures
    std::vector<SDL_Vertex> quadVerts_;
    std::vector<int> quadIdx_;
    /// Holds a picture's four corners (and the two triangles of `idx` over them).
    void HoldQuad(SDL_Texture* t, const SDL_Vertex v[4], const int idx[6]);
    void ApplyClip();
    /// True when a blit to `dst` (target pixels) gives the same pixels from a stretched copy
    /// as from SDL's own stretch: SDL stretches the whole picture unless a clip cuts it.
    bool WholeStretch(int x, int y, int w, int h) const;
    /// Fills the triangles as rectangles without blending when they are opaque one-colour
    /// rectangles (see render_context.cpp); false, with nothing drawn, otherwise.
    bool FillOpaqueRects(const SDL_Vertex* vertices, const int* indices, size_t count);
};

}  // namespace engine
