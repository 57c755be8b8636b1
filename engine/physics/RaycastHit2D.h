#pragma once
// One hit of a ray query.
#include "engine/scene/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;        // where the ray enters the collider (the origin when it starts inside)
    Vec2 normal;       // surface normal there (minus the direction when the ray starts inside)
    float distance = 0;
    float fraction = 0;  // distance / the query's distance (0 for an unlimited ray)
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
