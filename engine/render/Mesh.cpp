/*
 * Checks that a mesh's arrays agree in length and its indices stay in range, and measures its
 * bounds from the vertices.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

bool Mesh::IsValid() const {
    if (triangles.size() % 3 != 0) return false;
    if (!uvs.empty() && uvs.size() != vertices.size()) return false;
    if (!colors.empty() && colors.size() != vertices.size()) return false;
    return std::all_of(triangles.begin(), triangles.end(), [&](uint32_t i) { return i < vertices.size(); });
}

Rect Mesh::Bounds() const { return BoundsOf(vertices); }

}  // namespace engine
