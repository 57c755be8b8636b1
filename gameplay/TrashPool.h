#pragma once
// Floating trash of the pool: the hand cannot pick it (presses and releases do nothing); it drifts with
// the "AreaEffect" it touches (it becomes that object's child) and is not hidden by the "Edge" border.
// The net (VotRac) catches it.
#include "gameplay/TrashOb.h"

class TrashPool : public TrashOb {
    TH_COMPONENT(TrashPool)
public:
    void OnPointerDown(const engine::PointerEvent&) override {}
    void OnPointerUp(const engine::PointerEvent&) override {}
    void OnTriggerEnter(engine::Collider2D* other) override;
};
