/*
 * Answers a tap on the pack by comparing the level's current tool with cleanTool: a match swaps
 * the closed look for the torn one and turns the collider off, anything else raises the level's
 * count of failed tools and shows the wrong-tool sign. Taps outside play are dropped without a
 * count.
 */
#include "gameplay/WipeBag.h"

#include "core/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/CleanObject.h"
#include "gameplay/PlayHost.h"

void WipeBag::OnPointerDown(const engine::PointerEvent&) {
    if (!PlayHost::IsPlaying()) return;
    BaseCustomLv* level = lv.get();
    if (!level) {
        TH_LOG_ERROR("WipeBag ", sceneObject()->name(), ": lv is not set; the tap is ignored");
        return;
    }
    // The first half of the test matters when both references are empty: they would compare equal,
    // and a pack without a tool would count as belonging to the step.
    const bool ownStep = cleanTool && level->curStepToolOb.get() == cleanTool.get();
    if (!ownStep || isTeared) {
        level->SetNumOfFailTool(level->NumOfFailTool() + 1);
        AudioManager::Instance()->PlaySFX(AudioClipId::ToolWrong, 1);
        PlayHost::ShowWrongToolIcon();
        return;
    }
    if (intactWipe) intactWipe->SetActive(false);
    if (rippedWipe) rippedWipe->SetActive(true);
    AudioManager::Instance()->PlaySFX(AudioClipId::ThrowTrash, 1);
    if (col) col->SetEnabled(false);
}

void WipeBag::Fields(engine::FieldVisitor& v) {
    v.Field("intactWipe", intactWipe);
    v.Field("rippedWipe", rippedWipe);
    v.Field("isTeared", isTeared);
    v.Field("col", col);
    v.Field("cleanTool", cleanTool);
    v.Field("lv", lv);
}

void WipeBag::FieldProblems(std::vector<FieldProblem>& out) const {
    Require(out, "intactWipe", intactWipe);
    Require(out, "rippedWipe", rippedWipe);
    Require(out, "col", col);
    Require(out, "cleanTool", cleanTool);
    Require(out, "lv", lv);
}
