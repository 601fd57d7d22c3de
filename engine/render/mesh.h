#pragma once
// A 2D triangle mesh in an object's local space (world units), for terrain.
//
// `uv` are in tile space: one unit is one repeat of the mesh renderer's sprite, so a fill
// texture repeats every `tileSize` world units and a surface strip every `tileLength`
// along the road, whatever the atlas rectangle the sprite comes from.

#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Mesh {
    /// How far each column of AreaBelow overlaps its neighbours, in mesh units: about
    /// 1.6 px at the race's widest zoom (16 px a metre).
    static constexpr float kAreaOverlap = 0.1f;

    std::vector<Vec2> vertices;
    std::vector<Vec2> uv;        ///< one per vertex (tile space), or empty
    std::vector<int> triangles;  ///< three indices per triangle

    size_t TriangleCount() const { return triangles.size() / 3; }
    /// Local bounding box; false when empty.
    bool Bounds(Vec2& min, Vec2& max) const;

    /// The area between a surface line and the horizontal line y = bottom: one box from
    /// `bottom` up to the lowest height of the columns, and above it one column per segment
    /// of `surface` (any direction; points below `bottom` are clamped to it), each reaching
    /// `kAreaOverlap` into its neighbours and past the line's ends, so no crack opens
    /// between columns or between neighbouring pieces. The box keeps the deep fill to a
    /// couple of triangles per texture tile (a renderer cuts the mesh along the tiles).
    /// uv = position / tileSize, so the overlaps and neighbouring pieces in one parent line
    /// up.
    static Mesh AreaBelow(const std::vector<Vec2>& surface, float bottom, Vec2 tileSize);
    /// A strip of `width` along a polyline: the line runs `below` x width above the strip's
    /// lower edge (the strip sprite's pivot height). u runs along the line, one repeat per
    /// `tileLength`; v from 0 at the lower edge to 1 at the upper one.
    static Mesh Strip(const std::vector<Vec2>& line, float width, float below, float tileLength);
};

}  // namespace engine
