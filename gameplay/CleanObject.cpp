/*
 * Adds the held look around the base tool's press and release; a wrong pick grows too, but only
 * the step's tool gets the "using" trigger.
 */
#include "gameplay/CleanObject.h"

#include "gameplay/PlayHost.h"

void CleanObject::OnPointerDown(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying()) return;
    BaseTool::OnPointerDown(e);  // ignores an unusable tool; the look below changes anyway
    if (IsStepTool()) ChangeAnim("using");
    sceneObject()->SetLocalScale(_pressScale);
}

void CleanObject::OnPointerUp(const engine::PointerEvent& e) {
    BaseTool::OnPointerUp(e);
    ChangeAnim("default");
    sceneObject()->SetLocalScale(_defaultScale);
}
