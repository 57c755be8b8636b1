/*
 * Toggles the cover between its two places, one move per permission. A release starts the move,
 * flips isAssemble and clears canUse, so further presses and releases are ignored until canUse is
 * set again from outside.
 */
#include "gameplay/DrainCover.h"

#include "core/AudioManager.h"
#include "engine/scene/FieldVisitor.h"
#include "gameplay/PlayHost.h"

void DrainCover::OnPointerDown(const engine::PointerEvent&) {
    if (!PlayHost::IsPlaying() || !canUse) return;
    sceneObject()->SetLocalScale({1.2f, 1.2f, 1});
}

void DrainCover::OnPointerUp(const engine::PointerEvent&) {
    if (!PlayHost::IsPlaying() || !canUse) return;
    sceneObject()->SetLocalScale({1, 1, 1});
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickTrash, 1);
    if (isAssemble)
        Move(posDefault.get(), posMOve.get(), kMoveSpeed, 0, engine::Ease::Linear, true);
    else
        Move(posMOve.get(), posDefault.get(), kMoveSpeed, 0, engine::Ease::Linear, true);
    canUse = false;
    // Flips as the move starts, not when it arrives. A cover that is on leaves for posMOve and
    // reads false at once; the next permitted release brings it back to posDefault.
    isAssemble = !isAssemble;
}

void DrainCover::Fields(engine::FieldVisitor& v) {
    BaseObDeran::Fields(v);
    v.Field("canUse", canUse);
    v.Field("isAssemble", isAssemble);
    v.Field("posDefault", posDefault);
    v.Field("posMOve", posMOve);
    v.Field("liMask", liMask);
}

void DrainCover::FieldProblems(std::vector<FieldProblem>& out) const {
    Require(out, "posDefault", posDefault);
    Require(out, "posMOve", posMOve);
}
