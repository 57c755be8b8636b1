#pragma once
// A triangle mesh in local units, edited in place every frame when it is dynamic.
#include <cstdint>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class Mesh {
public:
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;        // one per vertex, or empty (all 0)
    std::vector<Color> colors;    // one per vertex, or empty (all white)
    std::vector<uint32_t> triangles;  // three vertex indices per triangle

    void MarkDynamic() { dynamic_ = true; }
    bool dynamic() const { return dynamic_; }
    void SetVertices(std::vector<Vec3> v) { vertices = std::move(v); }
    void SetUvs(std::vector<Vec2> v) { uvs = std::move(v); }
    void SetColors(std::vector<Color> v) { colors = std::move(v); }
    void SetTriangles(std::vector<uint32_t> t) { triangles = std::move(t); }
    void Clear() {
        vertices.clear();
        uvs.clear();
        colors.clear();
        triangles.clear();
    }
    // Triangles whose indices all name a vertex (the rest are skipped when drawn).
    bool IsValid() const;
    Rect Bounds() const;

private:
    bool dynamic_ = false;
};

}  // namespace engine
