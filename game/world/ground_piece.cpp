/*
 * Answers height queries by linear interpolation between surface points, which must run left to
 * right. World queries subtract the piece's x first and add its y afterwards.
 */
#include "game/world/ground_piece.h"

#include "engine/core/transform.h"

namespace game {

void GroundPiece::OnCreated() { cachedTransform = &transform(); }

engine::Vec3 GroundPiece::LeftEnd() const { return transform().position(); }

float GroundPiece::SurfaceHeightAt(float localX) const {
    if (surface.empty()) return 0.f;
    if (localX <= surface.front().x) return surface.front().y;
    if (localX >= surface.back().x) return surface.back().y;
    for (size_t i = 1; i < surface.size(); ++i) {
        const engine::Vec2 a = surface[i - 1], b = surface[i];
        if (localX <= b.x) {
            // Between (0, 2) and (10, 6), x = 5 gives t = 0.5 and height 4. The guard avoids
            // dividing by zero when two points share an x.
            const float t = b.x > a.x ? (localX - a.x) / (b.x - a.x) : 0.f;
            return a.y + (b.y - a.y) * t;
        }
    }
    return surface.back().y;
}

float GroundPiece::WorldSurfaceHeightAt(float worldX) const {
    const engine::Vec3 p = transform().position();
    return p.y + SurfaceHeightAt(worldX - p.x);
}

}  // namespace game
