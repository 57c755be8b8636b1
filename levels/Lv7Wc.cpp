/*
 * Adds a plug-and-drain step, a sliding bin and a win animation to the base level's flow. In the
 * drainage step the enter action locks the trash and listens for the plug, the press starts the
 * fades that end by hiding the water, and the execute action takes the hidden water as its sign to
 * move on. The throw step unlocks the trash and slides the bin in and out around the base's own
 * actions.
 */
#include "levels/Lv7Wc.h"

#include "core/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"

namespace {

engine::TweenHandle FadeOut(engine::SpriteRenderer* look, float seconds) {
    return engine::Tween::To<float>(
        engine::Ref<engine::Object>(look), [look] { return look->alpha(); }, [look](float a) { look->SetAlpha(a); }, 0.0f,
        seconds);
}

}  // namespace

void Lv7Wc::Init() {
    BaseLvType1::Init();
    // In the table before StartStep runs below, so a level that opens with a drainage step already
    // has its entry.
    stepActions[StepType::Drainage] = [this] {
        _mainStep.ChangeStep([this](MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
            DrainageStep(onEnter, onExecute, onExit);
        });
    };
    StartStep();
    if (animWin) animWin->sceneObject()->SetActive(false);
}

void Lv7Wc::SetTrashColliders(bool enabled) {
    for (const auto& trash : liTrashObs)
        if (trash)
            if (auto* collider = trash->sceneObject()->GetComponent<engine::Collider2D>()) collider->SetEnabled(enabled);
}

void Lv7Wc::ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseLvType1::ThrowTrashStep(onEnter, onExecute, onExit);
    // Added with += to what the base put in; a plain = as in DrainageStep would drop the base's
    // throw handling. The slide starts 0.3 s after the enter, together with the sound, and ends at
    // 0.6 s.
    onEnter += [this] {
        SetTrashColliders(true);
        if (trashCan && startPosTrashCan) {
            engine::Tween::Move(trashCan.get(), startPosTrashCan->position(), kBinSlideSeconds).SetDelay(kBinInDelay);
            engine::Tween::DelayedCall(kBinInDelay, [] { AudioManager::Instance()->PlaySFX(AudioClipId::ThrowTrash, 1); })
                .SetTarget(engine::Ref<engine::Object>(this));
        } else if (trashCan) {
            TH_LOG_ERROR("Lv7Wc: startPosTrashCan is not set; the bin stays where it is");
        }
    };
    onExit += [this] {
        if (!trashCan) return;
        if (!defPosTrashCan) {
            TH_LOG_ERROR("Lv7Wc: defPosTrashCan is not set; the bin stays where it is");
            return;
        }
        engine::Tween::Move(trashCan.get(), defPosTrashCan->position(), kBinSlideSeconds).SetDelay(kBinOutDelay);
    };
}

bool Lv7Wc::ShouldThrowTrash(float x, float y) {
    if (!posThrowMin || !posThrowMax) {
        TH_LOG_ERROR("Lv7Wc: posThrowMin and posThrowMax must be set; nothing is thrown");
        return false;
    }
    // posThrowMin has to be the lower left corner: with (-1, 0) and (1, 2) the point (0, 1) is
    // inside and (1, 1) is not. Swapped corners would contain no point.
    const engine::Vec3 lo = posThrowMin->position(), hi = posThrowMax->position();
    return lo.x < x && x < hi.x && lo.y < y && y < hi.y;
}

void Lv7Wc::OnPlugPressed() {
    // Off before anything else, so a second press cannot start a second drain.
    btnDrainage->interactable = false;
    AudioManager::Instance()->PlaySFX(AudioClipId::GiatNapBonTam, 1);
    auto* plug = btnDrainage->sceneObject()->GetComponent<engine::SpriteRenderer>();
    if (!plug) {
        TH_LOG_ERROR("Lv7Wc: the plug's object has no sprite renderer; the water cannot drain");
        return;
    }
    AudioManager::Instance()->PlaySFX(AudioClipId::NuocOcOc, 1);
    // The parts run one after the other: plug from 0 to 1 s, water from 1 to 2 s, then the water
    // object is hidden. Water without a sprite renderer gets no fade and is hidden after 1 s.
    auto sequence = engine::Tween::Sequence();
    sequence.Append(FadeOut(plug, kFadeSeconds));
    engine::Ref<engine::SceneObject> water = waterDirty;
    if (water)
        if (auto* look = water->GetComponent<engine::SpriteRenderer>()) sequence.Append(FadeOut(look, kFadeSeconds));
    sequence.AppendCallback([water] {
        if (water) water->SetActive(false);
    });
    sequence.SetTarget(engine::Ref<engine::Object>(this));
    percentStep = 1;
}

void Lv7Wc::DrainageStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        isFinishStep = false;
        SetTrashColliders(false);
        if (!btnDrainage) {
            TH_LOG_ERROR("Lv7Wc: btnDrainage is not set; the drainage step cannot end");
            return;
        }
        btnDrainage->onClick.AddListener([this] { OnPlugPressed(); });
    };
    onExecute = [this] {
        // isFinishStep lets the advance be scheduled once, though this runs again during the
        // delay. With both fades the step moves on about 2.5 s after the press.
        if (isFinishStep || !waterDirty || waterDirty->activeSelf()) return;
        isFinishStep = true;
        ScheduleAdvance(kDrainedDelay, /*stepEndFirst=*/true);
    };
    onExit = [this] { isFinishStep = false; };
}

void Lv7Wc::Win() {
    // Read before the base call, so that a repeated Win neither restarts the animation nor arms
    // OnWin again.
    const bool showing = IsWinShowing();
    BaseLvType1::Win();
    if (showing || !IsWinShowing()) return;  // the base refused a second win show
    // Armed again for the same 4 s, as the win show starts here.
    CancelInvoke("OnWin");
    Invoke("OnWin", kWinReportDelay);
    if (animWin) {
        animWin->sceneObject()->SetActive(true);
        animWin->SetAnimation(0, "in", false);
        animWin->AddAnimation(0, "loop", true, 0);
    }
    AudioManager::Instance()->PlaySFX(AudioClipId::XaNuocBonTam, 1);
}

void Lv7Wc::Fields(engine::FieldVisitor& v) {
    BaseLvType1::Fields(v);
    v.Field("btnDrainage", btnDrainage);
    v.Field("waterDirty", waterDirty);
    v.Field("trashCan", trashCan);
    v.Field("startPosTrashCan", startPosTrashCan);
    v.Field("defPosTrashCan", defPosTrashCan);
    v.Field("animWin", animWin);
}
