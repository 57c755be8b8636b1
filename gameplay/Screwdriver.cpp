/*
 * Adds an animation switch and a scale change to the base tool's press and release. A press
 * outside play does nothing, while a release restores the resting look in any game state.
 */
#include "gameplay/Screwdriver.h"

#include "gameplay/PlayHost.h"

void Screwdriver::OnPointerDown(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying()) return;
    BaseTool::OnPointerDown(e);  // ignores an unusable tool; the look below changes anyway
    if (IsStepTool()) ChangeAnim("default");
    sceneObject()->SetLocalScale(_pressScale);
}

void Screwdriver::OnPointerUp(const engine::PointerEvent& e) {
    BaseTool::OnPointerUp(e);
    ChangeAnim("using");
    sceneObject()->SetLocalScale(_defaultScale);
}
