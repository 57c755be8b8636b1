#pragma once
// The earphone case's wiping tool: it tilts to rotationZ while held and comes to the front, and its
// dirt overlay (toolDirty) grows opaque with the step's progress, fully so from the goal on.
#include "engine/render/SpriteRenderer.h"
#include "gameplay/CleanObject.h"

class CleanToolAirpod : public CleanObject {
    TH_COMPONENT(CleanToolAirpod)
public:
    static constexpr int kHeldOrder = 100, kRestOrder = 13;

    float rotationZ = 0;                             // tilt while held, degrees
    engine::Ref<engine::SpriteRenderer> toolDirty;   // optional dirt overlay

    void OnStart() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    // Overlay alpha = curPercent / winPercent clamped to 0..1 (a goal of 0 or less counts as reached).
    void UpdateDirtyTool(float curPercent, float winPercent);

    void Fields(engine::FieldVisitor& v) override;
};
