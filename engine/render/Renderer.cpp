/*
 * Keeps the sorting and material state shared by drawable components and copies it into their draw
 * items. Construction registers each renderer, and Active filters that registry for the frame's
 * collection.
 */
#include "engine/render/Renderer.h"

#include "engine/render/SortingLayers.h"
#include "engine/render/detail/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Renderer::Renderer() { detail::Registry<Renderer>::Add(this); }
Renderer::~Renderer() = default;

void Renderer::SetSortingLayerName(std::string_view name) {
    sortingLayer_ = SortingLayers::ValueOf(name);
    // The stored name falls back together with the sort key, so an unknown name is not written out
    // again later.
    sortingLayerName_ = SortingLayers::Exists(name) ? std::string(name) : std::string("Default");
}

// Clones once, then returns the same copy. SetSharedMaterial clears the flag, so the next call
// clones the new material.
const std::shared_ptr<Material>& Renderer::material() {
    if (!ownMaterial_) {
        material_ = material_ ? material_->Clone() : Material::Create();
        ownMaterial_ = true;
    }
    return material_;
}

std::vector<Renderer*> Renderer::Active() {
    std::vector<Renderer*> out;
    // A snapshot reference can be null, hence the test before use.
    for (auto& ref : detail::Registry<Renderer>::Snapshot())
        if (Renderer* r = ref.get(); r && r->isActiveAndEnabled()) out.push_back(r);
    return out;
}

void Renderer::RendererFields(FieldVisitor& v) {
    std::string layer = sortingLayerName_;
    v.Field("sortingLayer", layer);
    if (v.IsReading() && layer != sortingLayerName_) SetSortingLayerName(layer);
    v.Field("sortingOrder", sortingOrder);
    std::string shader = material_ ? material_->shaderName() : std::string();
    v.Field("shader", shader);
    // An unchanged shader name keeps the current material, along with its property values and
    // sharing.
    if (v.IsReading() && !shader.empty() && (!material_ || material_->shaderName() != shader))
        SetSharedMaterial(Material::Create(shader));
}

void Renderer::FillSorting(DrawItem& item) const {
    item.space = DrawSpace::World;
    item.sortingLayer = sortingLayer_;
    item.order = sortingOrder;
    item.depth = sceneObject()->position().z;
    if (material_) {
        item.material = material_;
        item.materialId = static_cast<int>(material_->id());
    }
}

}  // namespace engine
