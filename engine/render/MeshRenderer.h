#pragma once
// Draws a (usually dynamic) triangle mesh in its object's local space with a texture, tint,
// material and sorting. The mesh is its own or, when unset, the MeshFilter's on the same object.
#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
public:
    TH_COMPONENT(MeshRenderer)
    void Fields(FieldVisitor& visitor) override;

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Texture> texture;  // null: the material's "_MainTex", else flat colour
    Color color = Color::White();
    MaskInteraction maskInteraction = MaskInteraction::None;

    std::shared_ptr<Mesh> activeMesh() const;
    Rect bounds() const override;
    void Submit(DrawList& list) override;
};

}  // namespace engine
