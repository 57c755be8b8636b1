/*
 * Answers point, overlap and ray tests on a union of convex pieces. AddCircle and AddConvex drop
 * shapes without area, bring polygons to counter-clockwise order and widen the bounds. Contains
 * and Overlaps reject by bounds and stop at the first matching piece, while Raycast looks for the
 * nearest hit. The polygon tests take outward normals from the winding, so pieces built by hand
 * for the static tests must be counter-clockwise too.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The slack that makes touching count despite rounding. The circle tests add it to squared
// distances, so there it is not a plain length.
constexpr float kEps = 1e-6f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, positive for counter-clockwise points. For (0,0), (2,0), (2,1), (0,1) the terms
// are 0, 2, 2, 0, which gives an area of 2.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) a += Cross(p[i], p[(i + 1) % n]);
    return a * 0.5f;
}

// Outward unit normal of the edge a->b of a counter-clockwise polygon.
Vec2 OutwardNormal(Vec2 a, Vec2 b) { return Vec2{b.y - a.y, a.x - b.x}.Normalized(); }

Vec2 ClosestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.SqrLength();
    if (len2 < 1e-12f) return a;
    float t = std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

bool PolygonContains(const std::vector<Vec2>& poly, Vec2 p) {
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % n];
        if (Vec2::Dot(OutwardNormal(a, b), p - a) > kEps) return false;
    }
    return true;
}

// True when some edge normal of `a` separates the two polygons.
bool HasSeparatingAxis(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    for (size_t i = 0, n = a.size(); i < n; ++i) {
        Vec2 p = a[i], q = a[(i + 1) % n];
        Vec2 normal = OutwardNormal(p, q);
        float minB = std::numeric_limits<float>::max();
        // Distance of b's nearest vertex beyond this edge. If even that one lies outside, the
        // edge's line parts the polygons; touching gives about 0 and does not.
        for (Vec2 v : b) minB = std::min(minB, Vec2::Dot(normal, v - p));
        if (minB > kEps) return true;
    }
    return false;
}

bool CirclePolygon(Vec2 c, float r, const std::vector<Vec2>& poly) {
    // The centre test comes first because a small circle deep inside a large polygon reaches none
    // of its edges.
    if (PolygonContains(poly, c)) return true;
    for (size_t i = 0, n = poly.size(); i < n; ++i)
        if ((ClosestOnSegment(c, poly[i], poly[(i + 1) % n]) - c).SqrLength() <= r * r + kEps) return true;
    return false;
}

Rect PieceBounds(const Shape2D::Piece& p) {
    if (p.isCircle) return {p.center.x - p.radius, p.center.y - p.radius, 2 * p.radius, 2 * p.radius};
    return BoundsOf(p.points);
}

}  // namespace

Shape2D Shape2D::Circle(Vec2 center, float radius) {
    Shape2D s;
    s.AddCircle(center, radius);
    return s;
}

Shape2D Shape2D::ConvexPolygon(std::vector<Vec2> points) {
    Shape2D s;
    s.AddConvex(std::move(points));
    return s;
}

void Shape2D::Grow(Rect r) {
    // Must run after the push: a size of 1 marks the first piece, whose bounds replace the zero
    // rectangle. Merging with that rectangle would stretch the bounds to the origin.
    if (pieces_.size() == 1) {
        bounds_ = r;
        return;
    }
    float x0 = std::min(bounds_.x, r.x), y0 = std::min(bounds_.y, r.y);
    float x1 = std::max(bounds_.xMax(), r.xMax()), y1 = std::max(bounds_.yMax(), r.yMax());
    bounds_ = {x0, y0, x1 - x0, y1 - y0};
}

void Shape2D::AddCircle(Vec2 center, float radius) {
    if (!(radius > 0)) return;
    Piece p;
    p.isCircle = true;
    p.center = center;
    p.radius = radius;
    pieces_.push_back(std::move(p));
    Grow(PieceBounds(pieces_.back()));
}

void Shape2D::AddConvex(std::vector<Vec2> points) {
    if (points.size() < 3) return;
    float area = SignedArea(points);
    if (std::fabs(area) < 1e-10f) return;
    if (area < 0) std::reverse(points.begin(), points.end());
    Piece p;
    p.points = std::move(points);
    pieces_.push_back(std::move(p));
    Grow(PieceBounds(pieces_.back()));
}

void Shape2D::Clear() {
    pieces_.clear();
    bounds_ = {};
}

bool Shape2D::PieceContains(const Piece& piece, Vec2 point) {
    if (piece.isCircle) return (point - piece.center).SqrLength() <= piece.radius * piece.radius + kEps;
    return PolygonContains(piece.points, point);
}

bool Shape2D::PiecesOverlap(const Piece& a, const Piece& b) {
    if (a.isCircle && b.isCircle) {
        float r = a.radius + b.radius;
        return (a.center - b.center).SqrLength() <= r * r + kEps;
    }
    if (a.isCircle) return CirclePolygon(a.center, a.radius, b.points);
    if (b.isCircle) return CirclePolygon(b.center, b.radius, a.points);
    // Each call tries the normals of its first polygon only, so both orders are needed.
    return !HasSeparatingAxis(a.points, b.points) && !HasSeparatingAxis(b.points, a.points);
}

bool Shape2D::PieceRaycast(const Piece& piece, Vec2 origin, Vec2 dir, float maxDistance, RayHit& hit) {
    if (piece.isCircle) {
        Vec2 m = origin - piece.center;
        // Solves |m + t * dir| = radius, which needs dir to be a unit vector. From (-5,0) along
        // (1,0) to a unit circle at the origin: c = 24, b = -5, disc = 1, t = 5 - 1 = 4.
        float c = m.SqrLength() - piece.radius * piece.radius;
        if (c <= 0) {
            hit = {0, origin, -dir};
            return true;
        }
        float b = Vec2::Dot(m, dir);
        if (b > 0) return false;  // pointing away
        float disc = b * b - c;
        if (disc < 0) return false;
        float t = -b - std::sqrt(disc);
        if (t > maxDistance) return false;
        Vec2 p = origin + dir * t;
        hit = {t, p, (p - piece.center).Normalized()};
        return true;
    }
    // Clip the ray against each edge's half-plane (the polygon is convex).
    float tEnter = 0, tExit = maxDistance;
    Vec2 normal{};
    bool entered = false;
    const auto& poly = piece.points;
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % n];
        Vec2 nrm = OutwardNormal(a, b);
        float num = Vec2::Dot(nrm, a - origin);  // inside where dot(nrm, p - a) <= 0
        float den = Vec2::Dot(nrm, dir);
        if (std::fabs(den) < 1e-12f) {
            if (num < -kEps) return false;  // parallel and outside
            continue;
        }
        float t = num / den;
        // A negative den means the ray heads inward across this edge, so the latest such crossing
        // is the entry and the earliest outward one is the exit. For the square from (0,0) to
        // (2,2) and a ray from (-3,1) along (1,0), the left edge gives t = 3 and the right edge t
        // = 5, so the hit is at 3.
        if (den < 0) {
            if (t > tEnter) {
                tEnter = t;
                normal = nrm;
                entered = true;
            }
        } else {
            tExit = std::min(tExit, t);
        }
        if (tEnter > tExit + kEps) return false;
    }
    // No inward crossing lies ahead of the origin, so the ray starts inside or on the boundary.
    if (!entered) {
        hit = {0, origin, -dir};
        return true;
    }
    hit = {tEnter, origin + dir * tEnter, normal};
    return true;
}

bool Shape2D::Contains(Vec2 point) const {
    if (pieces_.empty()) return false;
    const Rect& b = bounds_;
    if (point.x < b.x - kEps || point.y < b.y - kEps || point.x > b.xMax() + kEps || point.y > b.yMax() + kEps)
        return false;
    for (const auto& p : pieces_)
        if (PieceContains(p, point)) return true;
    return false;
}

bool Shape2D::Overlaps(const Shape2D& other) const {
    if (pieces_.empty() || other.pieces_.empty()) return false;
    const Rect &a = bounds_, &b = other.bounds_;
    if (a.x > b.xMax() + kEps || b.x > a.xMax() + kEps || a.y > b.yMax() + kEps || b.y > a.yMax() + kEps) return false;
    for (const auto& p : pieces_)
        for (const auto& q : other.pieces_)
            if (PiecesOverlap(p, q)) return true;
    return false;
}

bool Shape2D::Raycast(Vec2 origin, Vec2 direction, float maxDistance, RayHit& hit) const {
    Vec2 dir = direction.Normalized();
    if (pieces_.empty() || dir.SqrLength() == 0 || !(maxDistance >= 0)) return false;
    bool found = false;
    for (const auto& p : pieces_) {
        RayHit h;
        // Later pieces are searched only up to the best hit so far, and on equal distance the
        // earlier piece wins. The caller's hit stays untouched when nothing is found.
        if (PieceRaycast(p, origin, dir, found ? hit.distance : maxDistance, h) && (!found || h.distance < hit.distance)) {
            hit = h;
            found = true;
        }
    }
    return found;
}

}  // namespace engine
