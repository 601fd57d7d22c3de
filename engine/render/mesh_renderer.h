#pragma once
// Draws a Mesh at its object's pose, filled with a repeating sprite or a flat colour.
//
// SDL cannot wrap texture coordinates inside an atlas, so a textured mesh is cut once
// along the tile grid of its uv (when the mesh or sprite changes) and each piece maps into
// the sprite's rectangle; every frame only moves the cut vertices. The colour is the same
// at every vertex: the software renderer fills large areas fast only without gradients.

#include <memory>
#include <vector>

#include "engine/render/animation_target.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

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
};

}  // namespace engine
