#pragma once
// Draws a Mesh at its object's pose, filled with a repeating sprite or a flat colour.
//
// SDL cannot wrap texture coordinates inside an atlas, so a textured mesh is cut once
// along the tile grid of its uv (when the mesh or sprite changes) and each piece maps into
// the sprite's rectangle; every frame only moves the cut vertices. The colour is the same
// at every vertex: the software renderer fills large areas fast only without gradients.
//
// With the software renderer every vertex lands on a whole pixel of the world at the pass's
// scale (world pixels: the world point times the scale, floored), and the pass shows those
// pixels moved by a whole number: a camera move shifts the mesh's picture without changing
// it, and pieces that share a point share its pixel. So a textured mesh that stays where it
// was laid, with its scale and colour, is baked into tiles (BakedTiles) and later frames
// blit them: a road piece is filled once as it comes into view, not every frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/animation_target.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

struct SDL_Texture;

namespace engine {

class BakedTiles;
struct Affine2D;

class MeshRenderer : public Renderer, public AnimationTarget {
  public:
    /// Replaces the mesh (cut again before the next draw).
    void SetMesh(Mesh mesh);
    const Mesh& mesh() const { return mesh_; }

    /// The repeating fill picture; none: flat `color`.
    Sprite sprite;
    Color color = Color::white();
    std::shared_ptr<Material> material;

    /// Triangles sent per draw after the tile cut (for tests and benchmarks).
    size_t DrawnTriangleCount();

    void Draw(RenderContext& ctx) override;

    MeshRenderer();
    ~MeshRenderer() override;

    bool GetAnimatedColor(Color& out) const override {
        out = color;
        return true;
    }
    bool SetAnimatedColor(const Color& c) override {
        color = c;
        return true;
    }

  private:
    void Rebuild();
    Mesh mesh_;
    bool dirty_ = true;
    Sprite cutFor_;
    std::vector<Vec2> cutPos_;  ///< local positions after the cut
    std::vector<Vec2> cutTex_;  ///< texture coordinates (0..1 of the texture)
    std::vector<int> cutIdx_;
    uint64_t cutVersion_ = 0;  ///< counts Rebuild calls

    /// What the whole-pixel positions and the baked tiles were made for.
    struct SnapKey {
        Vec2 origin, ex, ey;  ///< the world pose
        float scale = 0;
        uint64_t cutVersion = 0;
        const void* texture = nullptr;
        uint64_t textureSerial = 0;
        uint32_t colour = 0;
        bool operator==(const SnapKey&) const = default;
    };
    void DrawSnapped(RenderContext& ctx, const Affine2D& m, SDL_Texture* tex, uint32_t colour);
    SnapKey snapKey_;
    std::vector<Vec2> snapped_;        ///< whole world pixels (x right, y down)
    std::vector<Vec2> triLo_, triHi_;  ///< each triangle's box in those pixels
    Vec2 snapLo_, snapHi_;
    bool fillsBox_ = false;  ///< the snapped triangles cover their box exactly (a flat fill)
    int sameKeyDraws_ = 0;   ///< draws in a row with this key
    std::unique_ptr<BakedTiles> tiles_;
};

}  // namespace engine
