#pragma once
// Base of everything that puts items into the frame's draw list: sorting layer by name, order,
// material. The render system asks every enabled renderer on an active object to Submit.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DrawSorted.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

TH_ENUM_NAMES(MaskInteraction, {0, "None"}, {1, "VisibleInsideMask"}, {2, "VisibleOutsideMask"})

class Renderer : public Component, public DrawSorted {
public:
    ~Renderer() override;

    int drawSortingLayer() const override { return sortingLayer_; }
    int drawSortingOrder() const override { return sortingOrder; }

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    // An unknown layer logs an error naming it and uses "Default".
    void SetSortingLayerName(std::string_view name);
    int sortingLayer() const { return sortingLayer_; }  // sort key of the layer
    int sortingOrder = 0;

    // Null = the default sprite shader.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        material_ = std::move(material);
        ownMaterial_ = false;
    }
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    // This renderer's own copy of its material, made on first use (property changes then touch
    // only this renderer).
    const std::shared_ptr<Material>& material();

    // Axis-aligned world bounds of what it draws (empty rect when nothing).
    virtual Rect bounds() const { return {}; }
    // Adds this frame's items; called only while isActiveAndEnabled().
    virtual void Submit(DrawList& list) = 0;

    // Every renderer that should draw this frame, in creation order.
    static std::vector<Renderer*> Active();

protected:
    Renderer();
    // "sortingLayer" (a layer name), "sortingOrder" and "shader" (a built-in shader name; empty
    // keeps the default): derived renderers list these first.
    void RendererFields(FieldVisitor& visitor);
    // Fills layer, order, depth and material of an item from this renderer and its object.
    void FillSorting(DrawItem& item) const;

private:
    std::string sortingLayerName_ = "Default";
    int sortingLayer_ = 0;
    std::shared_ptr<Material> material_;
    bool ownMaterial_ = false;
};

}  // namespace engine
