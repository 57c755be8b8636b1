/*
 * Polls the cone's flag every frame, turns it into time spent, and compares that with the required
 * time.
 */
#include "gameplay/SprayDog.h"

#include "engine/runtime/World.h"
#include "engine/scene/FieldVisitor.h"
#include "gameplay/PlayHost.h"

void SprayDog::OnPointerUp(const engine::PointerEvent& e) { HoldObject::OnPointerUp(e); }

void SprayDog::OnUpdate() {
    if (!PlayHost::IsPlaying()) _isDragging = false;  // tools are idle while the game is paused
    const bool overArea = _sprayArea && _sprayArea->isCol;
    if (_isDragging) {
        // Tested before this frame's time is added, so the sprite appears on the next dragged
        // frame after the time is reached, even if the cone has just left.
        if (currentSprite && timeSpentInArea >= requiredTimeInArea) currentSprite->SetEnabled(true);
        if (overArea) timeSpentInArea += engine::time::Delta();
    }
    // Letting go over an area keeps the time; only leaving it resets.
    if (!overArea) timeSpentInArea = 0;
}

void SprayDog::Fields(engine::FieldVisitor& v) {
    HoldObject::Fields(v);
    v.Field("_sprayArea", _sprayArea);
}

void SprayDog::FieldProblems(std::vector<FieldProblem>& out) const { Require(out, "_sprayArea", _sprayArea); }
