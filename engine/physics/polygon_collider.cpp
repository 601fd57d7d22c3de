/*
 * Turns the outline into Box2D polygon shapes. Points are welded, checked for area and put in
 * counter-clockwise order; a small convex outline then becomes one shape, and others are cut into
 * triangles. The corner and inside tests rely on that order, so the reversal must come before
 * them.
 */
#include "engine/physics/polygon_collider.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/log.h"
#include "engine/physics/internal/shape_builder.h"

namespace engine {
namespace {

// Twice the signed area of triangle o, a, b: positive for a left turn, zero when the points are in
// line.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

// Shoelace sum, twice the signed area: a unit square gives 2 counter-clockwise and -2 clockwise.
float Area2(const std::vector<b2Vec2>& v) {
    float a = 0;
    for (size_t i = 0, n = v.size(); i < n; ++i) a += b2Cross(v[i], v[(i + 1) % n]);
    return a;
}

bool Convex(const std::vector<b2Vec2>& v) {
    for (size_t i = 0, n = v.size(); i < n; ++i)
        if (Cross(v[i], v[(i + 1) % n], v[(i + 2) % n]) < 0) return false;
    return true;
}

// Needs a counter-clockwise triangle; points on an edge count as inside.
bool InTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider::BuildShapes(ShapeBuilder& out) const {
    // Box2D asserts on degenerate polygons: weld close points and check the area first.
    constexpr float kMin = 1.5f * b2_linearSlop;
    std::vector<b2Vec2> v;
    v.reserve(points_.size());
    for (Vec2 p : points_) {
        const b2Vec2 q = out.Point(p);
        // Compares with the last point kept, not the last one read, so a run of tiny steps still
        // yields a point once it has gone far enough.
        if (!v.empty() && b2DistanceSquared(v.back(), q) <= kMin * kMin) continue;
        v.push_back(q);
    }
    if (v.size() > 1 && b2DistanceSquared(v.back(), v.front()) <= kMin * kMin) v.pop_back();
    const float area2 = v.size() >= 3 ? Area2(v) : 0.f;
    if (std::fabs(area2) <= 2.f * kMin * kMin) {
        Log::Warning(Str("PolygonCollider '", name(), "': no area, no shape"));
        return;
    }
    if (area2 < 0) std::reverse(v.begin(), v.end());  // counter-clockwise from here on

    if (v.size() <= b2_maxPolygonVertices && Convex(v)) {
        b2PolygonShape poly;
        poly.Set(v.data(), static_cast<int32>(v.size()));
        out.Add(poly);
        return;
    }
    // Ear clipping: cut off a convex corner with no other point inside, until a triangle
    // is left.
    std::vector<size_t> idx(v.size());
    // The remaining outline is a list of indices into v, so cutting a corner erases one index and
    // moves no points.
    std::iota(idx.begin(), idx.end(), size_t{0});
    auto emit = [&](b2Vec2 a, b2Vec2 b, b2Vec2 c) {
        // The caller removes the corner even when its sliver is skipped, so clipping still
        // advances.
        if (Cross(a, b, c) <= 2.f * kMin * kMin) return;  // sliver: nothing to collide with
        const b2Vec2 tri[3] = {a, b, c};
        b2PolygonShape poly;
        poly.Set(tri, 3);
        out.Add(poly);
    };
    while (idx.size() > 3) {
        const size_t m = idx.size();
        bool clipped = false;
        for (size_t i = 0; i < m && !clipped; ++i) {
            const b2Vec2 a = v[idx[(i + m - 1) % m]], b = v[idx[i]], c = v[idx[(i + 1) % m]];
            if (Cross(a, b, c) <= 0) continue;  // reflex corner
            bool inside = false;
            for (size_t j = 0; j < m && !inside; ++j) {
                const size_t k = idx[j];
                // The triangle's own corners would count as inside, so they are skipped by index.
                if (k == idx[(i + m - 1) % m] || k == idx[i] || k == idx[(i + 1) % m]) continue;
                inside = InTriangle(v[k], a, b, c);
            }
            if (inside) continue;
            emit(a, b, c);
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // Without an ear the outline can't shrink and the loop would never end. Triangles already
        // added stay in the output.
        if (!clipped) {
            Log::Warning(Str("PolygonCollider '", name(), "': self-intersecting outline"));
            return;
        }
    }
    emit(v[idx[0]], v[idx[1]], v[idx[2]]);
}

}  // namespace engine
