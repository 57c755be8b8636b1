/*
 * Bends a textured grid by recomputing its vertices each frame from an unmoved rest copy. Static
 * initialization registers the two clip properties that write the progress inputs; OnStart then
 * builds the grid, the mesh and the renderer settings, and Animate turns inputs and curves into
 * vertex positions. Since each step starts from cachedVertices and not from the last result,
 * offsets never add up over frames.
 */
#include "meta/TextEffectDecorComplete.h"

#include <algorithm>
#include <cmath>

#include "engine/render/AnimationClip.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace {

// Called through the initializer of registered_, which is why it returns a value. The setters look
// the component up on the animated object and do nothing when it has none.
bool RegisterClipProperties() {
    auto setter = [](float TextEffectDecorComplete::*field) {
        return [field](engine::SceneObject& object, float value) {
            if (auto* text = object.GetComponent<TextEffectDecorComplete>()) text->*field = value;
        };
    };
    engine::AnimationClip::RegisterProperty("TextEffectDecorComplete.blowProgress",
                                            setter(&TextEffectDecorComplete::blowProgress));
    engine::AnimationClip::RegisterProperty("TextEffectDecorComplete.bounceProgress",
                                            setter(&TextEffectDecorComplete::bounceProgress));
    return true;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Zero counts as positive, so with an even height the middle row bounces the same way as the upper
// half.
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

}  // namespace

bool TextEffectDecorComplete::registered_ = RegisterClipProperties();

void TextEffectDecorComplete::Fields(engine::FieldVisitor& v) {
    v.Field("tweenScaleCurve", tweenScaleCurve);
    v.Field("scaleCurve", scaleCurve);
    v.Field("bounceCurve", bounceCurve);
    v.Field("blowProgress", blowProgress);
    v.Field("bounceProgress", bounceProgress);
    v.Field("bounceX", bounceX);
    v.Field("bounceY", bounceY);
    v.Field("width", width);
    v.Field("height", height);
    v.Field("sortingLayerName", sortingLayerName);
    v.Field("sortingOrder", sortingOrder);
    v.Field("textPicture", textPicture);
}

void TextEffectDecorComplete::BuildGrid(int w, int h, std::vector<engine::Vec3>& rest, std::vector<engine::Vec2>& uvs,
                                        std::vector<uint32_t>& triangles) {
    // At least one cell each way keeps the divisions below from dividing by zero; Animate limits
    // the width the same way.
    w = std::max(w, 1);
    h = std::max(h, 1);
    // Cells share their corner vertices: 30 x 10 cells need 31 x 11 = 341 vertices and 6 x 300 =
    // 1800 indices.
    const size_t count = static_cast<size_t>(w + 1) * static_cast<size_t>(h + 1);
    rest.assign(count, {});
    uvs.assign(count, {});
    for (int row = 0; row <= h; ++row)
        for (int col = 0; col <= w; ++col) {
            const size_t i = static_cast<size_t>(col + row * (w + 1));
            // Centred on the origin, so 30 x 10 cells span x from -15 to 15 and y from -5 to 5.
            // Animate relies on this to measure the distance from the centre column.
            rest[i] = {static_cast<float>(col) - static_cast<float>(w) / 2, static_cast<float>(row) - static_cast<float>(h) / 2, 0};
            uvs[i] = {static_cast<float>(col) / static_cast<float>(w), static_cast<float>(row) / static_cast<float>(h)};
        }
    triangles.clear();
    triangles.reserve(static_cast<size_t>(6 * w * h));
    for (int col = 0; col < w; ++col)
        for (int row = 0; row < h; ++row) {
            const auto a = static_cast<uint32_t>(col + row * (w + 1));
            const auto stride = static_cast<uint32_t>(w + 1);
            // Two triangles with the same winding. With 30 columns the first cell gives 0, 31, 32
            // and 0, 32, 1.
            triangles.insert(triangles.end(), {a, a + stride, a + stride + 1, a, a + stride + 1, a + 1});
        }
}

void TextEffectDecorComplete::OnStart() {
    std::vector<engine::Vec2> uvs;
    std::vector<uint32_t> triangles;
    BuildGrid(width, height, cachedVertices, uvs, triangles);
    vertices = cachedVertices;
    mesh = std::make_shared<engine::Mesh>();
    mesh->MarkDynamic();
    mesh->SetVertices(cachedVertices);
    mesh->SetUvs(std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    engine::SceneObject* object = gameObject();
    auto* filter = object->GetComponent<engine::MeshFilter>();
    if (!filter) filter = object->AddComponent<engine::MeshFilter>();
    filter->mesh = mesh;
    // A missing filter is added above, but a missing renderer is not; without a textPicture the
    // renderer keeps its own texture.
    if (auto* renderer = object->GetComponent<engine::MeshRenderer>()) {
        renderer->SetSortingLayerName(sortingLayerName);
        renderer->sortingOrder = sortingOrder;
        if (textPicture) renderer->texture = textPicture->texture();
    }
    // Poses the grid from the current inputs at once, without waiting for the first update.
    Animate();
}

void TextEffectDecorComplete::OnUpdate() { Animate(); }

void TextEffectDecorComplete::Animate() {
    if (!mesh || cachedVertices.empty()) return;
    const float half = static_cast<float>(std::max(width, 1)) / 2;
    const float c = bounceCurve.Evaluate(bounceProgress);
    vertices.resize(cachedVertices.size());
    for (size_t i = 0; i < cachedVertices.size(); ++i) {
        const engine::Vec3 p = cachedVertices[i];
        // Distance from the centre column, 0 there and 1 at the left and right edges.
        const float a = std::fabs(p.x) / half;
        // How far this column has been blown in, over a soft front 0.65 wide. With 30 columns, x =
        // 12 gives a = 0.8: t is 0 up to blowProgress 0.15, 0.5 at 0.475 and 1 from 0.8 on.
        const float t = 1 - Clamp01((a - blowProgress) / 0.65f);
        const float s = scaleCurve.Evaluate(t);
        const float e = tweenScaleCurve.Evaluate(t);
        // The bounce grows with a, so the centre column gets none. The scale s also shrinks the
        // vertical bounce, and e lowers the vertex by 2 units at 0 and by nothing at 1.
        vertices[i] = {p.x + bounceX * Sign(p.x) * a * c, s * (p.y + bounceY * Sign(p.y) * a * c) - 2 * (1 - e), 0};
    }
    mesh->vertices = vertices;  // same size: the mesh's storage is reused
}
