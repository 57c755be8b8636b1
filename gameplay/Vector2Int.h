#pragma once
// Integer 2D point: a pixel of a mask texture (x to the right, y up from the bottom row).
#include "engine/scene/FieldVisitor.h"

struct Vector2Int {
    int x = 0, y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
    void Fields(engine::FieldVisitor& v) {
        v.Field("x", x);
        v.Field("y", y);
    }
};
