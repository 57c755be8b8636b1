/*
 * Turns a release into a one-time tear: the film slides away, then the new protector is
 * initialised and its collider enabled. A press reaches the base tool only while the film is
 * usable and untorn.
 */
#include "gameplay/PhoneScrProtector.h"

#include "core/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "gameplay/AssembleOb.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/PlayHost.h"

void PhoneScrProtector::OnPointerDown(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying() || !_canUse || isTeared) return;
    BaseTool::OnPointerDown(e);
}

void PhoneScrProtector::OnPointerUp(const engine::PointerEvent&) {
    if (!PlayHost::IsPlaying()) return;
    // Cleared before the checks below, so a release that tears nothing still ends the drag and
    // resets the level's correct-tool flag.
    _isDragging = false;
    BaseCustomLv* lv = level();
    if (lv) lv->isUsingCorrectTool = false;
    if (isTeared || !IsStepTool()) return;
    // Both references are checked before anything moves, so a missing one leaves isTeared false
    // and the film in place.
    if (!posMoveOut || !screenProtector) {
        TH_LOG_ERROR("PhoneScrProtector ", sceneObject()->name(), ": posMoveOut and screenProtector must be set");
        return;
    }
    MoveWithSpeed(sceneObject(), posMoveOut.get(), kTearSpeed, false);  // from where it is
    AudioManager::Instance()->PlaySFX(AudioClipId::Tearing, 1);
    isTeared = true;
    screenProtector->Init(lv);
    if (screenProtector->col) screenProtector->col->SetEnabled(true);
}

void PhoneScrProtector::Fields(engine::FieldVisitor& v) {
    BaseTool::Fields(v);
    v.Field("isTeared", isTeared);
    v.Field("posMoveOut", posMoveOut);
    v.Field("screenProtector", screenProtector);
}

void PhoneScrProtector::FieldProblems(std::vector<FieldProblem>& out) const {
    Require(out, "posMoveOut", posMoveOut);
    Require(out, "screenProtector", screenProtector);
}
