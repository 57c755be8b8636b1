#pragma once
// One decoration layer over a room picture: its old look until the room is completed, then its new.
#include "core/LayerDecor.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"

class LayerRoom : public engine::Behaviour {
public:
    TH_COMPONENT(LayerRoom)
    void Fields(engine::FieldVisitor& visitor) override { visitor.Field("spRender", spRender); }

    engine::Ref<engine::SpriteRenderer> spRender;

    // Shows the layer at its authored place and order; `active` is true when the room is completed.
    void InitLayer(const LayerDecor& layer, bool active);
};
