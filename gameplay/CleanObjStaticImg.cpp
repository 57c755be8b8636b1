/*
 * Keeps an attached image in place while its tool is dragged. Arrival of the marker move records
 * the image's world position; a press moves the image out to the tool's parent at that position,
 * and a release takes it back in.
 */
#include "gameplay/CleanObjStaticImg.h"

#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "gameplay/PlayHost.h"

engine::SceneObject* CleanObjStaticImg::Body() const {
    const auto& children = sceneObject()->children();
    return children.empty() ? nullptr : children.front();
}

// Unlike the base form this leaves _canUse alone at the start: a usable tool can be pressed in
// mid-slide, one not yet usable waits for arrival.
void CleanObjStaticImg::MoveWithSpeed(engine::SceneObject* posA, engine::SceneObject* posB, float speed) {
    if (!posA || !posB) {
        TH_LOG_ERROR("CleanObjStaticImg ", sceneObject()->name(), ": a move needs both position markers; not moved");
        return;
    }
    sceneObject()->SetPosition(posA->position());
    const float seconds = engine::Vec3::Distance(posA->position(), posB->position()) / speed;
    StartMove(posB->position(), seconds, [this] {
        _canUse = true;
        if (objStatic) initPosObjStatic = objStatic->position();
    });
}

void CleanObjStaticImg::OnPointerDown(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying()) return;
    BaseTool::OnPointerDown(e);  // ignores an unusable tool; the image and the look change anyway
    if (objStatic) {
        // Out of the tool but still in the level's tree, so it goes with the level.
        objStatic->SetParent(sceneObject()->parent(), true);
        objStatic->SetPosition(initPosObjStatic);
    }
    if (IsStepTool()) ChangeAnim("using");
    // The scale comes from the tool's own object at Init, not from the body's.
    if (engine::SceneObject* body = Body()) body->SetLocalScale(_pressScale);
}

// Has no check for play, so the image and the look are restored even if play stopped during the
// hold.
void CleanObjStaticImg::OnPointerUp(const engine::PointerEvent& e) {
    BaseTool::OnPointerUp(e);
    if (objStatic) {
        objStatic->SetParent(sceneObject(), true);
        objStatic->SetPosition(initPosObjStatic);
    }
    ChangeAnim("default");
    if (engine::SceneObject* body = Body()) body->SetLocalScale(_defaultScale);
}

void CleanObjStaticImg::Fields(engine::FieldVisitor& v) {
    BaseTool::Fields(v);
    v.Field("objStatic", objStatic);
}
