/*
 * Runs a carpet-wiping level on the picture-list base: the constructor sets the base's rules, and
 * each step builder fills the enter, execute and exit actions of one kind of step. Enter resets
 * the step's flags and loads its goal, execute runs while the step lasts, and exit refills the
 * mask. A wipe measures the erased share of the mask against its goal and ends on a pointer
 * release, going through OnStepEnd and CheckWin. Three step indexes carry extras, two of them a
 * wet overlay and one a new mask shape, and FieldProblems checks that the template supplies what
 * they use.
 */
#include "levels/Level9.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"

using engine::Vec3;

Level9::Level9() {
    rules.pictureField = "carpets";
    rules.hasTrash = false;  // its throw steps throw nothing
    rules.resetWinAndProgress = true;
    rules.toolOut = PictureListRules::ToolOut::ToStartPos;
    rules.toolIn = PictureListRules::ToolIn::WithDuration;
    rules.toolInSeconds = kToolInSeconds;
    rules.maskStart = PictureListRules::MaskStart::MaskOwnSprite;
    rules.sprayPoint = PictureListRules::SprayPoint::LastPickedTool;
    rules.moveGate = PictureListRules::MoveGate::MoreThan;
    rules.tiles = PictureListRules::Tiles::Pop;
}

// Kinds not named here fall to Rejected, so a newly added StepType stays rejected until it gets a
// case.
BasePictureListLv::KindRule Level9::RuleFor(StepType kind) const {
    switch (kind) {
        case StepType::Clean:
        case StepType::Spawn:
        case StepType::Throw: return KindRule::Handled;
        case StepType::None:
        case StepType::Arrange:
        case StepType::TurnOffGas:
        case StepType::DisAssemble:
        case StepType::Assemble:
        case StepType::Drop: return KindRule::Ignored;
        default: return KindRule::Rejected;
    }
}

// The second call may move the level to another step, so a caller that still needs the ended
// step's index must read it beforehand.
void Level9::CheckWin() {
    BaseCustomLv::CheckWin();
    BasePictureListLv::CheckWin();
}

// Null means either that the index has no overlay or that its field is unset; callers treat both
// alike.
engine::SceneObject* Level9::WetOverlayAt(int index) const {
    if (index == kWetStep) return objMaskWater.get();
    if (index == kWetStep2) return objMaskWater2.get();
    return nullptr;
}

void Level9::FadeOut(engine::SceneObject* overlay) {
    if (!overlay) return;
    auto* look = overlay->GetComponent<engine::SpriteRenderer>();
    // With no renderer there is no alpha to fade, so the overlay vanishes at once. Otherwise it
    // ends at alpha 0 with its object still active.
    if (!look) {
        overlay->SetActive(false);
        return;
    }
    engine::Tween::To<float>(
        engine::Ref<engine::Object>(look), [look] { return look->alpha(); }, [look](float a) { look->SetAlpha(a); },
        0.0f, kWetFadeSeconds);
}

void Level9::ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [] {};
    onExecute = [this] {
        // Passes on at its first frame, with no end test.
        curStepIndex += 1;
        try {
            StartStep();
        } catch (const std::out_of_range& e) {
            TH_LOG_ERROR("malformed level template: ", e.what(), "; the level stays on the previous step");
        }
    };
    onExit = [this] {
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

void Level9::SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        isFinishStep = false;
        // Without a step entry the goal and tile index keep their earlier values.
        if (const StepEntry* step = CurrentStep()) {
            curPercentWinStep = step->percentStepWin;
            indexSpawnSprite = step->indexSpawnSprite;
        }
    };
    onExecute = [this] {
        if (isFinishStep || !engine::Camera::Main()) return;
        // CheckWin is handed over as a callback, so the advance is started from within SprayFrame
        // and not from here.
        SprayFrame(StepSpray(), true, [this] { CheckWin(); });
    };
    onExit = [this] {
        isFinishStep = false;
        if (spriteMask) spriteMask->RefillTextureMask();  // the spray's erasing only measured progress
    };
}

void Level9::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        isFinishStep = false;
        canCheckPercent = true;
        if (const StepEntry* step = CurrentStep()) curPercentWinStep = step->percentStepWin;
        if (curPictureOb)
            if (auto* look = curPictureOb->GetComponent<engine::SpriteRenderer>())
                look->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
        if (engine::SceneObject* wet = WetOverlayAt(curStepIndex)) {
            wet->SetActive(true);
            wet->SetLocalScale({kWetStartScale, kWetStartScale, 1});
        }
        // The shape and the scale of the mask's object are changed together, and nothing in this
        // class puts the old ones back.
        if (curStepIndex == kSecondMaskStep && spriteMask) {
            spriteMask->ResetSprite(maskSprite2.Shared());
            spriteMask->sceneObject()->SetLocalScale({kSecondMaskScale, kSecondMaskScale, 1});
        }
    };
    onExecute = [this] {
        if (isFinishStep) return;
        const engine::Input& input = engine::Input::Get();
        // The release is tested before the held check below, which leaves early when no pointer is
        // down.
        if (input.pointerUp() && isWinStep) {
            // Set before the advance so that later frames of this step return at the top and
            // cannot end it twice.
            isFinishStep = true;
            OnStepEnd();
            // CheckWin can change curStepIndex. After the wipe at 4 it may read 5, which has no
            // overlay, and the one at 4 would stay unfaded.
            const int ended = curStepIndex;
            CheckWin();
            FadeOut(WetOverlayAt(ended));
            return;
        }
        if (!input.pointerHeld()) return;
        const float erased = spriteMask ? spriteMask->percentDelete : 0.0f;
        const BaseTool* tool = curStepToolOb.get();
        if (tool && tool->sceneObject()->name() == kRagName)
            if (engine::SceneObject* wet = WetOverlayAt(curStepIndex)) {
                const float s = OverlayScale(erased, curPercentWinStep);
                wet->SetLocalScale({s, s, 1});
            }
        // Once the goal is reached the progress value freezes, while the overlay above still
        // follows the rubbing until the release.
        if (!isWinStep) {
            const float goal = static_cast<float>(curPercentWinStep);
            // With a goal of 80, 20 erased gives 0.25, and a frame that jumps to 84 gives 1.05. A
            // goal of 0 avoids the division, reports 1 and is won on the first held frame.
            percentStep = goal > 0 ? erased / goal : 1.0f;
            if (erased >= goal) isWinStep = true;  // the release ends the step
        }
    };
    // Every wipe that ends also moves on to the next picture, so the picture list has to keep pace
    // with the wipe steps.
    onExit = [this] {
        isFinishStep = false;
        if (spriteMask) spriteMask->RefillTextureMask();
        ClearTileMap();
        ChangeMaskOb();
    };
}

void Level9::Fields(engine::FieldVisitor& v) {
    BasePictureListLv::Fields(v);
    v.Field("maskSprite2", maskSprite2);
    v.Field("objMaskWater", objMaskWater);
    v.Field("objMaskWater2", objMaskWater2);
}

void Level9::FieldProblems(std::vector<FieldProblem>& out) const {
    BasePictureListLv::FieldProblems(out);
    const auto wipeAt = [this](int index) {
        // An index past the end counts as no wipe, so a short step list is not asked for objects
        // it never uses.
        return index < static_cast<int>(steps.size()) && steps[static_cast<size_t>(index)].stepType == StepType::Clean;
    };
    if (wipeAt(kWetStep)) Require(out, "objMaskWater", objMaskWater);
    if (wipeAt(kWetStep2)) Require(out, "objMaskWater2", objMaskWater2);
    if (wipeAt(kSecondMaskStep) && !maskSprite2) out.push_back({"maskSprite2", "the wipe at step 5 loads it into the mask"});
    // The empty test comes first because back() on an empty vector is undefined.
    if (!steps.empty() && !steps.back().stepTool) out.push_back({"steps", "the last step needs a tool (it leaves in the win show)"});
    // A throw step adds 1 to the index and starts that step. In a list of 6, a throw at index 5
    // would ask for step 6, which does not exist.
    if (!steps.empty() && steps.back().stepType == StepType::Throw)
        out.push_back({"steps", "a throw step passes straight on; it cannot be the last step"});
}
