/*
 * Adds a stone-laying step, a larger mask for step 0 and a win animation to the mask-group level.
 * The stone step's actions share one StoneStepState, and stoneStep_ points to it while the step is
 * in play, so late callbacks and PartsToMove can tell whether it still counts. Laid stones leave
 * liAssembleObs while allStones_ keeps the full set; the difference between the two shows which
 * stones are laid, and an empty liAssembleObs ends the step.
 */
#include "levels/Lv3BathRoom.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"

using engine::Vec2;

Lv3BathRoom::Lv3BathRoom() = default;  // the family's default rules are this level's

void Lv3BathRoom::Init() {
    // The copy must be taken while the list is still full, because OnStoneReleased removes stones
    // from liAssembleObs and PartsToMove compares the two.
    allStones_ = liAssembleObs;
    stoneStep_.reset();
    if (animWin) animWin->SetActive(false);
    BaseMaskGroupLv::Init();
}

void Lv3BathRoom::AddStepActions(std::map<StepType, MainStep::StepAction>& table) {
    BaseMaskGroupLv::AddStepActions(table);
    // Set after the base has filled the table, so this entry stands even if the base put one there
    // for the same type.
    table[StepType::Assemble] = [this](auto& enter, auto& execute, auto& exit) { AssembleStep(enter, execute, exit); };
}

void Lv3BathRoom::ScaleMask(float scale) {
    if (spriteMask) spriteMask->sceneObject()->SetLocalScale({scale, scale, 1});
}

void Lv3BathRoom::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    // The family's actions are caught in locals and copied into the wrappers below, while its
    // frame action goes straight to the caller unchanged.
    MainStep::Action familyEnter, familyExit;
    BaseMaskGroupLv::CleanStep(familyEnter, onExecute, familyExit);
    // The entry's own index: the exit runs after the index moved on (or at the win, on the last one).
    auto entered = std::make_shared<int>(-1);
    onEnter = [this, entered, familyEnter] {
        *entered = curStepIndex;
        if (curStepIndex == 0) ScaleMask(kLargeMaskScale);  // before the surface loads
        familyEnter();
    };
    onExit = [this, entered, familyExit] {
        // The family's exit runs while the mask still has its large scale; the normal scale comes
        // back only afterwards, and only for the entry that changed it.
        familyExit();
        if (*entered == 0) ScaleMask(kMaskScale);
    };
}

void Lv3BathRoom::AssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    // A new record for each build of the step. Its address serves as the entry's identity in the
    // comparisons with stoneStep_.
    auto state = std::make_shared<StoneStepState>();
    onEnter = [this, state] {
        stoneStep_ = state;
        isFinishStep = false;
        engine::log::Info("dinh da step");
        state->stonesAtEntry = liAssembleObs.size();
        if (_assembles) _assembles->SetActive(true);
        // Runs at once when the box or its target is not set, otherwise when the box arrives.
        // Until it has run, ready is false and PartsToMove offers nothing.
        auto initStones = [this, state] {
            if (stoneStep_ != state) return;  // the step was left before the box arrived
            for (const auto& stone : liAssembleObs)
                if (stone) stone->Init(this);
            state->ready = true;
        };
        if (!stoneBox) {
            TH_LOG_ERROR(sceneObject()->name(), ": stoneBox is not set; the stones are laid without it");
            initStones();
            return;
        }
        stoneBox->SetActive(true);
        if (!posInStoneBox) {
            TH_LOG_ERROR(sceneObject()->name(), ": posInStoneBox is not set; the stone box stays where it is");
            initStones();
            return;
        }
        // Only x and y come from the target; the box keeps its own z, and with it its depth.
        engine::Tween::Move(stoneBox.get(), {posInStoneBox->position().xy(), stoneBox->position().z}, kStoneBoxSeconds)
            .SetEase(engine::Ease::OutCubic)
            .OnComplete(initStones);
    };
    onExecute = [this, state] {
        if (isFinishStep || !engine::Input::Get().pointerUp() || !curBaseOb) return;
        OnStoneReleased(*state);
    };
    onExit = [this, state] {
        // Clears the record only if it is still this entry's, so a newer one is not dropped.
        if (stoneStep_ == state) stoneStep_.reset();
        isFinishStep = false;
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

// A release either lays the stone or sends it back. The piece is read from curBaseOb before the
// reset, so the same release is not handled twice.
void Lv3BathRoom::OnStoneReleased(StoneStepState& state) {
    auto* stone = dynamic_cast<Stone*>(curBaseOb.get());
    curBaseOb.Reset();
    if (!stone) return;  // only stones are pressed in this step
    if (stone->CanAssemble()) {
        stone->MoveIn();
        liAssembleObs.erase(std::remove(liAssembleObs.begin(), liAssembleObs.end(), engine::Ref<Stone>(stone)),
                            liAssembleObs.end());
        AudioManager::Instance()->PlaySFX(AudioClipId::ArrangeItem, 1);
        // With 4 stones at entry and 1 left, this is 3 / 4 = 0.75. The test avoids a division by
        // zero.
        if (state.stonesAtEntry > 0)
            percentStep = static_cast<float>(state.stonesAtEntry - liAssembleObs.size()) /
                          static_cast<float>(state.stonesAtEntry);
    } else {
        stone->MoveBack();
    }
    // isFinishStep is set only after the box has left, so the frame action stays live until then;
    // ending keeps a further release from scheduling the end twice.
    if (!liAssembleObs.empty() || state.ending) return;
    state.ending = true;
    if (box && startPosTool)
        engine::Tween::Move(box.get(), {startPosTool->position().xy(), box->position().z}, kBoxOutSeconds);
    const unsigned serial = EntrySerial();
    // The wait is the same whether or not the box could slide. The serial ties the call to this
    // entry, so if the step is left in the meantime it does nothing.
    Invoke("EndStoneStep", kBoxOutSeconds, [this, serial] {
        if (!IsEntryLive(serial)) return;
        isFinishStep = true;
        OnStepEnd();
        CheckWin();
    });
}

// Gives each active unlaid stone the first of its places that is still free. If two stones share
// places A and B and neither is laid, the first gets A and the second finds A handed out and gets
// B. A stone with no free place gets no goal.
std::vector<StepLevelView::PartGoal> Lv3BathRoom::PartsToMove() const {
    std::vector<PartGoal> out;
    if (!stoneStep_ || !stoneStep_->ready || isFinishStep) return out;
    // Places are never marked as taken: a place is free while no laid stone lies on it.
    auto laid = [this](const Stone* s) {
        return std::find(liAssembleObs.begin(), liAssembleObs.end(), engine::Ref<Stone>(const_cast<Stone*>(s))) ==
               liAssembleObs.end();
    };
    std::vector<Vec2> taken;
    for (const auto& s : allStones_)
        if (s && laid(s.get())) taken.push_back(s->sceneObject()->position().xy());
    std::vector<Vec2> handedOut;
    for (const auto& stone : liAssembleObs) {
        if (!stone || !stone->sceneObject()->activeInHierarchy()) continue;
        for (const auto& place : stone->posCorrects) {
            if (!place) continue;
            const Vec2 at = place->position().xy();
            // Places are compared by distance, not by object, so two places closer together than
            // kSnapDistance count as one.
            auto near = [at](Vec2 p) { return Vec2::Distance(p, at) < Stone::kSnapDistance; };
            if (std::any_of(taken.begin(), taken.end(), near) || std::any_of(handedOut.begin(), handedOut.end(), near))
                continue;
            handedOut.push_back(at);
            out.push_back({stone->sceneObject(), at, stone->_canDrag});
            break;
        }
    }
    return out;
}

void Lv3BathRoom::OnWin() {
    if (playOb) playOb->SetActive(false);
    if (animWin) {
        animWin->SetActive(true);
        if (auto* anim = animWin->GetComponent<engine::SkeletonAnimation>())
            anim->SetAnimation(0, kWinAnimation, false);
        else
            TH_LOG_ERROR(sceneObject()->name(), ": animWin has no skeleton animation; the win shows it still");
    }
    // Scheduled whether or not there is an animation, so a missing animWin delays the base win but
    // does not block it.
    Invoke("OnBaseWin", kWinShowSeconds, [this] { OnBaseWin(); });
}

void Lv3BathRoom::MemberFields(engine::FieldVisitor& v) {
    v.Field("liAssembleObs", liAssembleObs);
    v.Field("_assembles", _assembles);
    v.Field("stoneBox", stoneBox);
    v.Field("posInStoneBox", posInStoneBox);
    v.Field("box", box);
}

void Lv3BathRoom::FieldProblems(std::vector<FieldProblem>& out) const {
    BaseMaskGroupLv::FieldProblems(out);
    // CleanStep is what applies the large scale, so a step 0 of another type would never get it.
    if (!steps.empty() && steps.front().stepType != StepType::Clean)
        out.push_back({"steps", "step 0 must be a clean step: it plays on the large mask"});
    const bool stones = std::any_of(steps.begin(), steps.end(), [](const StepType1& s) { return s.stepType == StepType::Assemble; });
    if (!stones) return;
    // The end is checked only after a stone is released, so a step without stones could not
    // finish.
    if (liAssembleObs.empty()) out.push_back({"liAssembleObs", "the stone step has no stones"});
    // An empty entry would never be removed by a release, so the list could not become empty and
    // the step could not end.
    for (size_t i = 0; i < liAssembleObs.size(); ++i)
        if (!liAssembleObs[i]) out.push_back({engine::Str("liAssembleObs[", i, "]"), "required reference is empty"});
    // box and _assembles are not required, because the step skips what it does with them when they
    // are unset.
    Require(out, "stoneBox", stoneBox);
    Require(out, "posInStoneBox", posInStoneBox);
}
