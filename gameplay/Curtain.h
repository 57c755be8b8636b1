#pragma once
// A curtain that must be gathered before it comes off: its first press and release gathers it to
// minScale of its width in 1 s and gives it a fresh box collider that fits it; from then on it is
// dragged away like any part.
#include "gameplay/DisAssembleOb.h"

class Curtain : public DisAssembleOb {
    TH_COMPONENT(Curtain)
public:
    static constexpr float kGatherSeconds = 1.0f;

    bool _isLeft = false;
    float minScale = 0.2f;
    float maxScale = 1.0f;
    bool canDisAssemble = false;
    engine::Vec2 _startP, _endP;  // pointer at the last press and release

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void ChangeStateDisAs();

    void Fields(engine::FieldVisitor& v) override;
};
