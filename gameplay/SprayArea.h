#pragma once
// The spray cone of a spray tool: a trigger on the tool's child that notes whether it overlaps a
// target area (tagged "AreaEffect"). Any such area leaving clears it, even while another overlaps.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
}

class SprayArea : public engine::Behaviour {
    TH_COMPONENT(SprayArea)
public:
    bool isCol = false;  // overlaps an area

    void OnTriggerEnter(engine::Collider2D* other) override;
    void OnTriggerExit(engine::Collider2D* other) override;

    void Fields(engine::FieldVisitor& v) override;
};
