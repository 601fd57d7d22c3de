#pragma once
// One hand-made ground piece of a road (or of a background layer): a strip of ground
// whose transform position is its left end and which reaches `width` metres to the right.
//
// The road generator only needs the width, the cached transform, the mesh renderer and
// the slot in which it records the parent the piece had at start; the surface curve is
// kept for height queries (pickups, drop points, tests). The mesh and the chain collider
// are built by the terrain kit in content/levels/ from the same curve.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class GroundPiece : public engine::Component {
  public:
    /// Extent along x in world units (metres), measured from the piece's position.
    float width = 100.f;
    /// Top surface in the piece's local space, left to right (x from 0 to `width`).
    /// May be empty for pieces that are only a picture (background layers).
    std::vector<engine::Vec2> surface;
    /// The parent the piece had when its streamer started; pieces leaving play go back here.
    engine::Ref<engine::Transform> parentAtStart;
    /// Cached when created.
    engine::Ref<engine::Transform> cachedTransform;
    /// The fill mesh (set by the terrain kit; may be null for sprite-only pieces).
    engine::Ref<engine::MeshRenderer> meshRenderer;

    float Width() const { return width; }
    /// World position of the left end (the transform's position).
    engine::Vec3 LeftEnd() const;
    /// Height of the surface at local x (clamped to the curve's ends), in local units;
    /// 0 when the piece has no surface.
    float SurfaceHeightAt(float localX) const;
    /// World height of the surface at world x, assuming an unrotated, unscaled piece.
    float WorldSurfaceHeightAt(float worldX) const;

    void OnCreated() override;
};

}  // namespace game
