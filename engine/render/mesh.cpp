#include "engine/render/mesh.h"

#include <algorithm>

namespace engine {

bool Mesh::Bounds(Vec2& min, Vec2& max) const {
    if (vertices.empty()) return false;
    min = max = vertices[0];
    for (const Vec2& v : vertices) {
        min = {std::min(min.x, v.x), std::min(min.y, v.y)};
        max = {std::max(max.x, v.x), std::max(max.y, v.y)};
    }
    return true;
}

Mesh Mesh::AreaBelow(const std::vector<Vec2>& surface, float bottom, Vec2 tileSize) {
    Mesh m;
    const size_t n = surface.size();
    if (n < 2) return m;
    const float tx = tileSize.x != 0 ? tileSize.x : 1, ty = tileSize.y != 0 ? tileSize.y : 1;
    auto top = [&](size_t i) { return Vec2{surface[i].x, std::max(surface[i].y, bottom)}; };
    // The height of segment i's line at x (its end height when the segment is vertical).
    auto lineAt = [&](size_t i, float x) {
        const Vec2 a = top(i), b = top(i + 1);
        if (b.x == a.x) return std::min(a.y, b.y);
        return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    };
    struct Column {
        Vec2 left, a, b, right;  // the column's top line: overhang, segment, overhang
    };
    std::vector<Column> columns;
    float floorTop = 0, xMin = 0, xMax = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        Vec2 a = top(i), b = top(i + 1);
        // The segments before and after this one in the line's order, -1 for none.
        long prev = static_cast<long>(i) - 1, next = i + 2 < n ? static_cast<long>(i) + 1 : -1;
        if (b.x < a.x) {
            std::swap(a, b);
            std::swap(prev, next);
        }
        // The column reaches kAreaOverlap into its neighbours' columns at both ends (and past
        // the line's ends, into the next piece's fill). A column that only touched its
        // neighbour would share a long edge with it, and a rasteriser that puts that edge
        // between pixels leaves a one-pixel crack down the whole fill; overlapping, the
        // texture (uv from position) draws the same pixels twice instead. The overhang's
        // top stays under both lines, so nothing shows above the surface.
        const float lx = a.x - kAreaOverlap, rx = b.x + kAreaOverlap;
        float ly = lineAt(i, lx), ry = lineAt(i, rx);
        if (prev >= 0) ly = std::min(ly, lineAt(static_cast<size_t>(prev), lx));
        if (next >= 0) ry = std::min(ry, lineAt(static_cast<size_t>(next), rx));
        ly = std::max(ly, bottom);
        ry = std::max(ry, bottom);
        const Column c{{lx, ly}, a, b, {rx, ry}};
        const float low = std::min({ly, ry, a.y, b.y});
        floorTop = columns.empty() ? low : std::min(floorTop, low);
        xMin = columns.empty() ? lx : std::min(xMin, lx);
        xMax = columns.empty() ? rx : std::max(xMax, rx);
        columns.push_back(c);
    }
    // A fan from the lower left corner over each convex piece.
    auto fan = [&m](std::initializer_list<Vec2> corners) {
        const int base = static_cast<int>(m.vertices.size());
        for (Vec2 v : corners) m.vertices.push_back(v);
        for (int k = 1; k + 1 < static_cast<int>(corners.size()); ++k)
            m.triangles.insert(m.triangles.end(), {base, base + k, base + k + 1});
    };
    if (floorTop > bottom)
        fan({Vec2{xMin, bottom}, Vec2{xMin, floorTop}, Vec2{xMax, floorTop}, Vec2{xMax, bottom}});
    for (const Column& c : columns) {
        if (std::max({c.left.y, c.a.y, c.b.y, c.right.y}) <= floorTop) continue;
        fan({Vec2{c.left.x, floorTop}, c.left, c.a, c.b, c.right, Vec2{c.right.x, floorTop}});
    }
    for (const Vec2& v : m.vertices) m.uv.push_back({v.x / tx, v.y / ty});
    return m;
}

Mesh Mesh::Strip(const std::vector<Vec2>& line, float width, float below, float tileLength) {
    Mesh m;
    const size_t n = line.size();
    if (n < 2) return m;
    const float len = tileLength > 0 ? tileLength : 1;
    float along = 0;
    for (size_t i = 0; i < n; ++i) {
        // Normal at a joint: the mean of the neighbouring segments' normals.
        Vec2 d0 = i > 0 ? (line[i] - line[i - 1]).normalized() : (line[1] - line[0]).normalized();
        Vec2 d1 = i + 1 < n ? (line[i + 1] - line[i]).normalized() : d0;
        Vec2 dir = (d0 + d1).normalized();
        if (dir.sqrMagnitude() == 0) dir = d1;
        Vec2 normal{-dir.y, dir.x};
        // Keep the strip's top up whichever way the line runs.
        if (normal.y < 0) normal = -normal;
        // Longer normals at sharp joints keep the strip's width (miter), capped.
        float cosHalf = std::max(0.5f, std::fabs(Vec2::Dot(normal, Vec2{-d1.y, d1.x})));
        Vec2 off = normal * (width / cosHalf);
        if (i > 0) along += Vec2::Distance(line[i], line[i - 1]);
        m.vertices.push_back(line[i] - off * below);
        m.vertices.push_back(line[i] + off * (1 - below));
        m.uv.push_back({along / len, 0});
        m.uv.push_back({along / len, 1});
    }
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
        int b0 = 2 * i, t0 = 2 * i + 1, b1 = 2 * i + 2, t1 = 2 * i + 3;
        m.triangles.insert(m.triangles.end(), {b0, b1, t1, b0, t1, t0});
    }
    return m;
}

}  // namespace engine
