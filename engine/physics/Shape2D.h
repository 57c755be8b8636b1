#pragma once
// World-space geometry of a collider: a union of convex pieces (circles and convex polygons).
// Touching counts as overlapping; every query is inclusive of the boundary.
#include <limits>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class Shape2D {
public:
    struct Piece {
        bool isCircle = false;
        Vec2 center;                // circle centre
        float radius = 0;           // circle radius
        std::vector<Vec2> points;   // convex polygon, counter-clockwise
    };
    struct RayHit {
        float distance = 0;  // 0 when the ray starts inside
        Vec2 point;
        Vec2 normal;         // surface normal; minus the direction when the ray starts inside
    };

    static Shape2D Circle(Vec2 center, float radius);
    // Convex polygon in any winding; a degenerate one (no area) adds nothing.
    static Shape2D ConvexPolygon(std::vector<Vec2> points);

    void AddCircle(Vec2 center, float radius);
    void AddConvex(std::vector<Vec2> points);
    void Clear();

    bool empty() const { return pieces_.empty(); }
    const std::vector<Piece>& pieces() const { return pieces_; }
    // Axis-aligned bounds; a zero rectangle when empty.
    Rect bounds() const { return bounds_; }

    bool Contains(Vec2 point) const;
    bool Overlaps(const Shape2D& other) const;
    // First entry of the ray origin + t * direction (direction normalised here), 0 <= t <= maxDistance.
    bool Raycast(Vec2 origin, Vec2 direction, float maxDistance, RayHit& hit) const;

    // Piece tests, usable on their own.
    static bool PieceContains(const Piece& piece, Vec2 point);
    static bool PiecesOverlap(const Piece& a, const Piece& b);
    static bool PieceRaycast(const Piece& piece, Vec2 origin, Vec2 unitDirection, float maxDistance, RayHit& hit);

private:
    void Grow(Rect r);
    std::vector<Piece> pieces_;
    Rect bounds_{};
};

}  // namespace engine
