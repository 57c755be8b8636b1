#pragma once
// Trash that tilts to rotationZ while held (also when the press itself is refused) and turns back
// when let go.
#include "gameplay/TrashOb.h"

class TrashRotation : public TrashOb {
    TH_COMPONENT(TrashRotation)
public:
    float rotationZ = 0;  // degrees

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    void Fields(engine::FieldVisitor& v) override;
};
