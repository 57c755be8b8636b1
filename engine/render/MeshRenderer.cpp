/*
 * Turns a mesh into one draw item per Submit. Both bounds and Submit take the mesh from
 * activeMesh, so they agree on which one is used, and both place it with the object's current
 * transform.
 */
#include "engine/render/MeshRenderer.h"

#include <array>

#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void MeshRenderer::Fields(FieldVisitor& v) {
    RendererFields(v);
    v.Field("color", color);
    v.Field("maskInteraction", maskInteraction);
}

std::shared_ptr<Mesh> MeshRenderer::activeMesh() const {
    if (mesh) return mesh;
    if (auto* filter = sceneObject()->GetComponent<MeshFilter>()) return filter->mesh;
    return nullptr;
}

Rect MeshRenderer::bounds() const {
    auto m = activeMesh();
    if (!m || m->vertices.empty()) return {};
    Rect b = m->Bounds();
    Affine2 world = sceneObject()->LocalToWorld();
    // All four corners are transformed because rotation changes which ones are outermost: a 2 x 2
    // box turned by 45 degrees needs one about 2.83 wide.
    return BoundsOf(std::array<Vec2, 4>{world.Apply({b.x, b.y}), world.Apply({b.xMax(), b.y}),
                                        world.Apply({b.xMax(), b.yMax()}), world.Apply({b.x, b.yMax()})});
}

void MeshRenderer::Submit(DrawList& list) {
    auto m = activeMesh();
    if (!m || m->triangles.empty() || color.a <= 0) return;
    if (!m->IsValid()) {
        TH_LOG_ERROR("mesh of '", sceneObject()->name(), "' has indices or attributes that do not match its vertices; not drawn");
        return;
    }
    DrawItem item;
    item.texture = texture;
    // HasProperty is asked first because GetTexture logs an error for a name that is neither set
    // nor declared.
    if (!item.texture && sharedMaterial() && sharedMaterial()->HasProperty("_MainTex"))
        item.texture = sharedMaterial()->GetTexture("_MainTex");
    item.color = color;
    item.maskInteraction = maskInteraction;
    item.mesh = m;
    item.meshTransform = sceneObject()->LocalToWorld();
    FillSorting(item);
    list.Add(std::move(item));
}

}  // namespace engine
