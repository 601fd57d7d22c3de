/*
 * Maps the local points into the body's space, thins them out and adds them as one Box2D chain,
 * closed or open; too few remaining points add no shape.
 */
#include "engine/physics/chain_collider.h"

#include "engine/core/log.h"
#include "engine/physics/internal/shape_builder.h"

namespace engine {

void ChainCollider::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void ChainCollider::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    ShapeChanged();
}

void ChainCollider::BuildShapes(ShapeBuilder& out) const {
    // Box2D asserts on chain points closer than the linear slop: drop them first.
    constexpr float kMin = 1.5f * b2_linearSlop;
    std::vector<b2Vec2> v;
    v.reserve(points_.size());
    for (Vec2 p : points_) {
        const b2Vec2 q = out.Point(p);
        // Measured from the last point kept, after scaling, so a run of tiny steps still yields a
        // point once they add up.
        if (!v.empty() && b2DistanceSquared(v.back(), q) <= kMin * kMin) continue;
        v.push_back(q);
    }
    // A list that repeats its first point at the end would otherwise close with a zero-length
    // edge.
    if (loop_ && v.size() > 1 && b2DistanceSquared(v.back(), v.front()) <= kMin * kMin)
        v.pop_back();
    b2ChainShape chain;
    if (loop_) {
        if (v.size() < 3) {
            Log::Warning(Str("ChainCollider '", name(), "': a loop needs three points"));
            return;
        }
        chain.CreateLoop(v.data(), static_cast<int32>(v.size()));
    } else {
        if (v.size() < 2) {
            Log::Warning(Str("ChainCollider '", name(), "': needs two points"));
            return;
        }
        const size_t n = v.size();
        // Each ghost mirrors the inner neighbour across the end point: v[0] = (2, 0) and v[1] =
        // (0, 0) give prev = (4, 0).
        const b2Vec2 prev = 2.f * v[0] - v[1], next = 2.f * v[n - 1] - v[n - 2];
        chain.CreateChain(v.data(), static_cast<int32>(n), prev, next);
    }
    out.Add(chain);
}

}  // namespace engine
