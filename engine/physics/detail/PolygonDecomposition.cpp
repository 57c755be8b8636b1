/*
 * Cuts an outline into convex, counter-clockwise pieces, given as indices into the cleaned points
 * of the result, not into the input. Points that repeat their neighbour are removed first. Then a
 * crossing outline yields its hull, a convex one a single piece and a concave one triangles; an
 * outline without area yields no pieces.
 */
#include "engine/physics/detail/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::detail {

namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 &u = p[i], &v = p[(i + 1) % n];
        a += u.x * v.y - u.y * v.x;
    }
    return a * 0.5f;
}

bool IsConvex(const std::vector<Vec2>& p) {
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
    return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Strict on both sides, so segments that only touch or lie along each other do not count as
// crossing.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SelfIntersects(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

// Monotone chain: the lower side from left to right, then the upper side back, popping points that
// do not make a left turn. The result is counter-clockwise.
std::vector<int> ConvexHull(const std::vector<Vec2>& p) {
    std::vector<int> idx(p.size());
    std::iota(idx.begin(), idx.end(), 0);
    std::sort(idx.begin(), idx.end(), [&](int a, int b) { return p[a].x < p[b].x || (p[a].x == p[b].x && p[a].y < p[b].y); });
    std::vector<int> hull(2 * idx.size());
    size_t k = 0;
    for (int i : idx) {
        while (k >= 2 && Cross(p[hull[k - 2]], p[hull[k - 1]], p[i]) <= 0) --k;
        hull[k++] = i;
    }
    // t keeps the finished lower chain from being popped. The loop starts one before the rightmost
    // point, which is already in place.
    for (size_t i = idx.size() - 1, t = k + 1; i-- > 0;) {
        int v = idx[i];
        while (k >= t && Cross(p[hull[k - 2]], p[hull[k - 1]], p[v]) <= 0) --k;
        hull[k++] = v;
    }
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

}  // namespace

PolygonDecomposition DecomposePolygon(const std::vector<Vec2>& input) {
    PolygonDecomposition out;
    for (Vec2 v : input)
        if (out.points.empty() || (v - out.points.back()).SqrLength() > 1e-12f) out.points.push_back(v);
    while (out.points.size() > 1 && (out.points.front() - out.points.back()).SqrLength() <= 1e-12f) out.points.pop_back();
    auto& pts = out.points;
    if (pts.size() < 3) return out;
    // Tested before the area, because crossing lobes can cancel out: (0,0), (2,2), (2,0), (0,2)
    // has signed area 0 but a square hull.
    if (SelfIntersects(pts)) {
        std::vector<int> hull = ConvexHull(pts);
        if (hull.size() >= 3) {
            out.usedHull = true;
            out.pieces.push_back(std::move(hull));
        }
        return out;
    }
    if (std::fabs(SignedArea(pts)) < 1e-10f) return out;
    // Must come before the index lists below are made, since reversing renumbers the points.
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());

    std::vector<int> all(pts.size());
    std::iota(all.begin(), all.end(), 0);
    if (IsConvex(pts)) {
        out.pieces.push_back(all);
        return out;
    }
    // Ear clipping: O(n^3) worst case, fine for hand-made outlines.
    std::vector<int> ring = all;
    size_t guard = ring.size() * ring.size() + 8;
    while (ring.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0, n = ring.size(); i < n; ++i) {
            int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            if (Cross(pts[a], pts[b], pts[c]) <= 1e-9f) continue;  // reflex or flat corner
            bool empty = true;
            // An ear may hold no other corner, not even on its edge. In the L shape (0,0), (2,0),
            // (2,1), (1,1), (1,2), (0,2), corner 0 is refused because (1,1) lies on the cut from
            // (0,2) to (2,0); corner 1 is clipped first, and four triangles result.
            for (int v : ring)
                if (v != a && v != b && v != c && InTriangle(pts[v], pts[a], pts[b], pts[c])) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.pieces.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;
    }
    // The last three corners must pass the same flatness test as an ear.
    if (ring.size() == 3 && Cross(pts[ring[0]], pts[ring[1]], pts[ring[2]]) > 1e-9f) out.pieces.push_back(ring);
    return out;
}

}  // namespace engine::detail
