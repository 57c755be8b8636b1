/*
 * Fills in the living-room level on top of the mask-group base. Each step builder sets an enter,
 * an execute and an exit action, either by wrapping what the base built (clean, spray, part steps)
 * or by writing all three itself (plug, screws). In the plug and screw steps execute polls once
 * per frame, sets percentStep and isFinishStep when the player is done, and leaves the move to the
 * next step to a delayed CheckWin. The screw steps share two counters, which are also reachable
 * through ScrewCountLevel. FieldProblems checks that the template holds what the chosen steps
 * need.
 */
#include "levels/Lv3LivingRoom.h"


#include "core/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"

Lv3LivingRoom::Lv3LivingRoom() {
    rules.toolsUsableAtStart = true;
    rules.resetFinishStep = true;
    rules.enterGate = true;
    rules.checkWinGuard = true;
    rules.cleanGoalStrict = false;
    rules.sprayMoveTest = true;
    rules.keptGroupChangesBg = true;
    rules.bgFade = true;
    rules.callbackToolOut = false;
    rules.callbackScalesMask = true;
    rules.surfacesFromMasks = false;
    rules.surfaceOnMaskLayer = false;
    rules.releaseSetsFinishStep = false;  // the once-per-step CheckWin guard stops repeats
    rules.hasChangeBgStep = false;
    rules.cleanExitRefills = false;
    rules.cleanExitClearsFoam = true;
    rules.cleanExitToolOut = true;
    rules.sprayExitRefills = false;  // the spray's exit sends its tool out
    rules.vfxEndBlink = false;
    rules.vfxEndStopsEffectSound = false;
    rules.hasPartSteps = true;
    rules.disAssembleInOrder = true;
    rules.assembleFinishGuard = true;
    rules.tiles = MaskGroupRules::Tiles::PopPlain;
}

// The base call comes first, so an entry written here replaces one the base may have made for the
// same step type. Just the plug and screw steps are added; the entries for the part steps have to
// come from the base.
void Lv3LivingRoom::AddStepActions(std::map<StepType, MainStep::StepAction>& table) {
    BaseMaskGroupLv::AddStepActions(table);
    table[StepType::UnPlug] = [this](auto& enter, auto& execute, auto& exit) { UnPlugStep(enter, execute, exit); };
    table[StepType::Plug] = [this](auto& enter, auto& execute, auto& exit) { PlugStep(enter, execute, exit); };
    table[StepType::UnScrew] = [this](auto& enter, auto& execute, auto& exit) { UnScrewStep(enter, execute, exit); };
    table[StepType::Screw] = [this](auto& enter, auto& execute, auto& exit) { ScrewStep(enter, execute, exit); };
}

void Lv3LivingRoom::ChangeMasksOb(const StepType1& nextStep, std::function<void()> callBack) {
    engine::log::Info("changeMasksOb");
    // The callback is moved away here, so nothing after this call may use callBack.
    BaseMaskGroupLv::ChangeMasksOb(nextStep, std::move(callBack));
}

void Lv3LivingRoom::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseMaskGroupLv::CleanStep(onEnter, onExecute, onExit);
    // Appended after the base has filled onExit, so it runs behind the base's own exit work. With
    // the flag cleared, the next step starts behind a closed gate instead of inheriting this
    // step's ready state.
    onExit += [this] { isFinishEnterStep = false; };
}

void Lv3LivingRoom::SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseMaskGroupLv::SprayStep(onEnter, onExecute, onExit);
    // A copy is needed because onEnter is overwritten on the next line; a lambda calling onEnter
    // itself would end up calling itself without end.
    const MainStep::Action enter = onEnter;
    onEnter = [enter] {
        engine::log::Info("SprayStep");
        enter();
    };
    onExit += [this] { isFinishEnterStep = false; };
}

void Lv3LivingRoom::DisAssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseMaskGroupLv::DisAssembleStep(onEnter, onExecute, onExit);
    // The wire goes away together with the old parts; EnterAssembleSet and the plug step show it
    // again.
    onExit += [this] {
        if (_disAssemble) _disAssemble->SetActive(false);
        if (wire) wire->SetActive(false);
    };
}

void Lv3LivingRoom::AssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseMaskGroupLv::AssembleStep(onEnter, onExecute, onExit);
    const MainStep::Action execute = onExecute;
    onExecute = [this, execute] {
        // isFinishStep is read before the base's execute runs, so the release that completes the
        // step is still logged.
        if (!isFinishStep && engine::Input::Get().pointerUp()) engine::log::Info("Assemble step excute");
        execute();
    };
}

std::vector<engine::Ref<AssembleOb>> Lv3LivingRoom::EnterAssembleSet() {
    if (wire) wire->SetActive(true);
    if (!_assembles) {
        TH_LOG_ERROR(sceneObject()->name(), ": _assembles is not set; no parts to put back");
        return liAssembleObs;
    }
    _assembles->SetActive(true);
    // The container's own z is kept, so its depth does not change: from (3, -5, 2) it slides to
    // (0, 0, 2).
    const engine::Vec3 to{0, 0, _assembles->position().z};
    engine::Tween::Move(_assembles.get(), to, kAssembleMoveSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete(ForThisEntry([this] {
            // The parts are initialised when the slide is over, although the list is returned to
            // the caller at once. Empty entries are skipped.
            for (const auto& part : liAssembleObs)
                if (part) part->Init(this);
        }));
    return liAssembleObs;
}

void Lv3LivingRoom::CheckWinAfter(float seconds) {
    // The serial is taken now and compared when the timer fires. If the step was left in between,
    // the late call does nothing and cannot end a step it was not meant for.
    const unsigned serial = EntrySerial();
    Invoke("CheckWin", seconds, [this, serial] {
        if (IsEntryLive(serial)) CheckWin();
    });
}

bool Lv3LivingRoom::PlugReleased() const {
    // The null test has to come first: an unset plug would otherwise equal an empty curBaseOb.
    // Callers also rely on it, since they use wirePlug without testing it once this returned true.
    return wirePlug && engine::Input::Get().pointerUp() && curBaseOb.get() == wirePlug.get();
}

// ---- plug ----------------------------------------------------------------------------------------

void Lv3LivingRoom::UnPlugStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        engine::log::Info(" OnEnter UnPlug Step");
        if (wirePlug) {
            wirePlug->Init(this);
            // Set after Init, so the step starts with the plug in whatever state Init leaves
            // behind.
            wirePlug->Pluged = true;
            if (wirePlug->col) wirePlug->col->SetEnabled(true);
        } else {
            TH_LOG_ERROR(sceneObject()->name(), ": wirePlug is not set; the unplug step cannot end");
        }
        if (wire) wire->SetActive(true);
        // This enter replaces the action instead of wrapping a base one, so it has to ask for the
        // step's background itself.
        ChangeBg();
    };
    onExecute = [this] {
        if (isFinishStep || !PlugReleased()) return;
        AudioManager::Instance()->PlaySFX(AudioClipId::PutInSound, 1);
        wirePlug->SetUnPlug();
        curBaseOb.Reset();
        percentStep = 1;
        // Raised before the timer starts, so further releases during the 0.7 seconds of waiting
        // are ignored by the test at the top.
        isFinishStep = true;
        CheckWinAfter(kPlugCheckWinDelay);
    };
    onExit = [this] {
        if (spriteMask) spriteMask->RefillTextureMask();
        // The plug takes no presses in the steps between; the plug step turns its collider on
        // again.
        if (wirePlug && wirePlug->col) wirePlug->col->SetEnabled(false);
    };
}

void Lv3LivingRoom::PlugStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        engine::log::Info(" OnEnter Plug Step");
        if (wire) wire->SetActive(true);
        if (wirePlug) {
            // The plug is not initialised again here, as the unplug step did; it is just made
            // usable.
            wirePlug->canUse = true;
            if (wirePlug->col) wirePlug->col->SetEnabled(true);
        } else {
            TH_LOG_ERROR(sceneObject()->name(), ": wirePlug is not set; the plug step cannot end");
        }
    };
    onExecute = [this] {
        if (isFinishStep || !PlugReleased()) return;
        // Let go before the distance is tested, so a drop out of reach also ends the hold and the
        // next try needs a new press on the plug.
        curBaseOb.Reset();
        // The limit itself counts as near: a distance of 10.0 goes in, 10.1 does not. A miss
        // leaves isFinishStep down, so the step goes on.
        if (wirePlug->distance > kPlugDistance) return;  // dropped away from the socket: it stays there
        AudioManager::Instance()->PlaySFX(AudioClipId::PutInSound, 1);
        wirePlug->SetPLug();
        isFinishStep = true;
        percentStep = 1;
        CheckWinAfter(kPlugCheckWinDelay);
    };
    onExit = [this] {
        if (wirePlug && wirePlug->col) wirePlug->col->SetEnabled(false);
    };
}

// ---- screws --------------------------------------------------------------------------------------

void Lv3LivingRoom::UnScrewStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    ScrewSteps(/*out=*/true, onEnter, onExecute, onExit);
}

void Lv3LivingRoom::ScrewStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    ScrewSteps(/*out=*/false, onEnter, onExecute, onExit);
}

void Lv3LivingRoom::ScrewSteps(bool out, MainStep::Action& onEnter, MainStep::Action& onExecute,
                               MainStep::Action& onExit) {
    // Held by a shared_ptr so that the flag outlives this function and stays one flag for all
    // copies of onExecute.
    auto toolSentBack = std::make_shared<bool>(false);  // this entry's own
    onEnter = [this, out] {
        // Stays null when the step brings no tool; then curStepToolOb keeps what it held and
        // nothing slides in.
        const StepType1* tooled = nullptr;
        if (!out)
            tooled = CurrentStep();
        else if (curStepIndex == kUnScrewToolStep && static_cast<int>(steps.size()) > kUnScrewToolStep)
            tooled = &steps[kUnScrewToolStep];
        if (tooled) {
            curStepToolOb = tooled->stepTool;
            SlideToolIn(curStepToolOb.get());
        }
        for (const auto& screw : liScrew) {
            if (!screw) continue;
            screw->Init(this);
            screw->canUse = true;
            // Set after Init: the screws start as mounted when they are to come out and as removed
            // when they are to go in.
            screw->isAssemble = out;
        }
        if (Screws) Screws->SetActive(true);
        // Both counters start at the full count and run down separately: numOfScrewed reaching 0
        // sets isWinStep, numOfScrew reaching 0 lets the step finish.
        numOfScrew = numOfScrewed = static_cast<int>(liScrew.size());
        if (out) engine::log::Info(" OnEnter UnScrew Step");
    };
    onExecute = [this, toolSentBack] {
        if (isFinishStep) return;
        if (engine::Input::Get().pointerUp() && numOfScrewed <= 0 && !*toolSentBack) {
            SlideToolOut(curStepToolOb.get());
            *toolSentBack = true;
        }
        if (!isWinStep) {
            // With four screws and one touched, numOfScrewed is 3 and the progress is (4 - 3) *
            // 0.25 = 0.25; at 0 it is 1. Once isWinStep is up the value is no longer updated.
            percentStep = static_cast<float>(kScrewCount - numOfScrewed) * 0.25f;
            if (numOfScrewed <= 0) {
                isWinStep = true;
                OnStepEnd();
            }
        }
        // Not an else branch, so both stages can pass in the same frame if the last turn is
        // already over.
        if (isWinStep && numOfScrew <= 0) {
            isFinishStep = true;
            // The last turn can end while the finger is still down, before the release above has
            // sent the tool back, so it is sent out here too.
            SlideToolOut(curStepToolOb.get());
            CheckWinAfter(kScrewCheckWinDelay);
        }
    };
    onExit = [this, out] {
        SlideToolOut(curStepToolOb.get());
        // Screws that were turned in stay visible; those taken out are hidden with their
        // container.
        if (out && Screws) Screws->SetActive(false);
    };
}

// ---- win -----------------------------------------------------------------------------------------

void Lv3LivingRoom::OnWin() {
    Invoke("OnWin", kWinPictureDelay, [this] {
        if (playOb) playOb->SetActive(false);
        if (animWin) animWin->SetActive(true);
        AudioManager::Instance()->PlaySFX(AudioClipId::FanSpinning, 1);
        // Started from inside the first timer, so the two waits add up: the win is reported 2 + 2
        // = 4 seconds after OnWin.
        Invoke("OnBaseWin", kWinReportDelay, [this] { OnBaseWin(); });
    });
}

// ---- template ------------------------------------------------------------------------------------

void Lv3LivingRoom::MemberFields(engine::FieldVisitor& v) {
    // The part lists and _assembles belong to the family and are not listed here. The screw
    // counters are left out because the screw steps set them on entry.
    v.Field("_disAssemble", _disAssemble);
    v.Field("wirePlug", wirePlug);
    v.Field("wire", wire);
    v.Field("Screws", Screws);
    v.Field("liScrew", liScrew);
}

void Lv3LivingRoom::FieldProblems(std::vector<FieldProblem>& out) const {
    BaseMaskGroupLv::FieldProblems(out);
    // The steps are scanned first, so that a reference is demanded just when some step uses it; a
    // template without screw steps may leave Screws empty.
    bool plugSteps = false, screwSteps = false, disassemble = false, assemble = false;
    for (size_t i = 0; i < steps.size(); ++i) {
        const StepType kind = steps[i].stepType;
        plugSteps |= kind == StepType::UnPlug || kind == StepType::Plug;
        screwSteps |= kind == StepType::UnScrew || kind == StepType::Screw;
        disassemble |= kind == StepType::DisAssemble;
        assemble |= kind == StepType::Assemble;
        // ScrewSteps brings the unscrew tool at this one index, so an unscrew step anywhere else
        // would start without it.
        if (kind == StepType::UnScrew && static_cast<int>(i) != kUnScrewToolStep)
            out.push_back({"steps", engine::Str("unscrew step ", i, " brings no screwdriver; it must be step ",
                                                kUnScrewToolStep)});
        if ((kind == StepType::UnScrew || kind == StepType::Screw) && !steps[i].stepTool)
            out.push_back({"steps", engine::Str("screw step ", i, " has no tool")});
    }
    if (plugSteps) Require(out, "wirePlug", wirePlug);
    if (screwSteps) {
        Require(out, "Screws", Screws);
        // The progress formula assumes this count: three screws would show (4 - 3) * 0.25 = 0.25
        // before the first touch.
        if (liScrew.size() != static_cast<size_t>(kScrewCount))
            out.push_back({"liScrew", engine::Str("holds ", liScrew.size(), " screws; the screw steps count ",
                                                  kScrewCount)});
    }
    if (disassemble) Require(out, "_disAssemble", _disAssemble);
    if (assemble) Require(out, "_assembles", _assembles);
}
