/*
 * Scales the tool while held and ignores presses and releases outside play. The release handler
 * does not call the base one, so it ends the drag itself.
 */
#include "gameplay/Tweezer.h"

#include "engine/scene/FieldVisitor.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/HeadOfTweer.h"
#include "gameplay/PlayHost.h"

void Tweezer::OnPointerDown(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying()) return;
    BaseTool::OnPointerDown(e);
    sceneObject()->SetLocalScale(_pressScale);
}

void Tweezer::OnPointerUp(const engine::PointerEvent&) {
    if (!PlayHost::IsPlaying()) return;
    _isDragging = false;
    BaseCustomLv* lv = level();
    // Needs the flag from this use, so it must run before the flag is cleared.
    if (lv && lv->isChooseToolLv && !lv->isUsingCorrectTool) MoveBack();
    if (lv) lv->isUsingCorrectTool = false;
    ChangeAnim("default");
    sceneObject()->SetLocalScale(_defaultScale);
}

void Tweezer::Fields(engine::FieldVisitor& v) {
    BaseTool::Fields(v);
    v.Field("isCatching", isCatching);
    v.Field("head", head);
}
