#include "gameplay/HoldObject.h"

#include "core/AudioManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/World.h"
#include "engine/scene/FieldVisitor.h"
#include "gameplay/PlayHost.h"

bool HoldObject::IsArea(const engine::Collider2D* other) {
    return other && other->sceneObject() && other->sceneObject()->CompareTag(kAreaTag);
}

void HoldObject::OnPointerDown(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying()) return;
    BaseTool::OnPointerDown(e);  // ignores an unusable tool; the step's tool still looks in use
    if (!IsStepTool()) return;
    ChangeAnim("using");
    sceneObject()->SetLocalScale(_pressScale);
    AudioManager::Instance()->PlaySFXLoop(audioId, true);
}

void HoldObject::OnPointerUp(const engine::PointerEvent& e) {
    BaseTool::OnPointerUp(e);
    ChangeAnim("default");
    sceneObject()->SetLocalScale(_defaultScale);
    timeSpentInArea = 0;
    AudioManager::Instance()->StopEffect();
}

void HoldObject::OnTriggerStay(engine::Collider2D* other) {
    if (!IsArea(other) || !_isDragging) return;
    timeSpentInArea += engine::FrameTime::fixedDeltaTime;  // once per physics step of overlap
    if (!currentSprite) currentSprite = other->sceneObject()->GetComponent<engine::SpriteRenderer>();
}

void HoldObject::OnTriggerExit(engine::Collider2D* other) {
    if (!IsArea(other)) return;
    timeSpentInArea = 0;
    currentSprite.Reset();
}

void HoldObject::OnUpdate() {
    if (!PlayHost::IsPlaying()) _isDragging = false;  // tools are idle while the game is paused
    if (!_isDragging || !currentSprite || timeSpentInArea < requiredTimeInArea) return;
    if (animWin) animWin->SetActive(true);
    currentSprite->sceneObject()->SetActive(false);
    currentSprite.Reset();  // the time keeps counting while the tool stays over the area
}

void HoldObject::Fields(engine::FieldVisitor& v) {
    BaseTool::Fields(v);
    v.Field("requiredTimeInArea", requiredTimeInArea);
    v.Field("animWin", animWin);
    v.Field("currentSprite", currentSprite);
}
