/*
 * Adds the pressed and resting looks to the base tool. A press counts only during play, and its
 * animation only for the step's tool, while a release puts both scale and animation back in any
 * game state.
 */
#include "gameplay/SpawnObject.h"

#include "engine/scene/FieldVisitor.h"
#include "gameplay/PlayHost.h"

void SpawnObject::OnPointerDown(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying()) return;
    BaseTool::OnPointerDown(e);
    if (IsStepTool()) ChangeAnim("using");
    sceneObject()->SetLocalScale(_pressScale);
}

void SpawnObject::OnPointerUp(const engine::PointerEvent& e) {
    BaseTool::OnPointerUp(e);
    ChangeAnim("default");
    sceneObject()->SetLocalScale(_defaultScale);
}

void SpawnObject::Fields(engine::FieldVisitor& v) {
    BaseTool::Fields(v);
    v.Field("indexSpawn", indexSpawn);
    v.Field("timeSpawn", timeSpawn);
}
