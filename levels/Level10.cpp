/*
 * Runs a picture-list level that can open with two buttons before the step machine takes over: the
 * first stops the looping sound and changes the machine's sprite, the second opens the door and
 * moves to the next step. From then on OnUpdate executes the step in play while _isPlaying is set,
 * and the routines clear that flag to pause it. Steps end on a pointer release and advance through
 * CheckWin or NextStep, or, after two of the wipes, through a routine that changes the background
 * first. _numOfActive and _countScrew carry the work left from a step's enter action to its
 * per-frame action.
 */
#include "levels/Level10.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/GameRemoteConfigHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"

using engine::Vec2;
using engine::Vec3;

Level10::Level10() {
    rules.pictureField = "machines";
    rules.hasTrash = true;  // the clothes
    // ArrangeStep clears isFinishStep neither on entry nor on exit, unlike the other steps built
    // here, so it depends on StartStep doing it.
    rules.resetFinishStep = true;
    rules.resetWinAndProgress = true;
    rules.toolOut = PictureListRules::ToolOut::ToStartPos;
    rules.toolIn = PictureListRules::ToolIn::WithDuration;
    rules.toolInSeconds = kToolInSeconds;
    rules.maskStart = PictureListRules::MaskStart::FirstPicture;
    rules.sprayPoint = PictureListRules::SprayPoint::StepTool;
    rules.moveGate = PictureListRules::MoveGate::MoreThan;
    rules.largeMask = PictureListRules::LargeMask::UnscaledTimes085;
    rules.largeMaskLog = true;
    rules.tiles = PictureListRules::Tiles::Custom;
    rules.throwInside = true;
}

// ---- start and the two buttons -------------------------------------------------------------------

void Level10::Init() {
    playSound();
    _numOfActive = static_cast<int>(liTrashObs.size());
    // The flags are cleared before the base Init at the end, which starts step 0: StartStep sets
    // _isPlaying for a handled kind, and clearing it afterwards would leave that step frozen.
    _isPlaying = false;
    _activeDoor = false;
    turningOff_ = false;
    if (btnTurnOff) {
        // Old listeners are removed first, so that a second Init does not leave two handlers on
        // one click.
        btnTurnOff->onClick.RemoveAllListeners();
        btnTurnOff->onClick.AddListener([this] { TurnOffMachine(btnTurnOff.get()); });
    }
    if (btnOpenDoor) {
        btnOpenDoor->onClick.RemoveAllListeners();
        btnOpenDoor->onClick.AddListener([this] { OpenDoorDirt(btnOpenDoor.get()); });
    }
    BasePictureListLv::Init();  // shows machines[0], loads the mask, readies the tools, starts step 0
}

void Level10::playSound() {
    AudioManager* audio = AudioManager::Instance();
    if (audio->effectsSource) {
        // The loop flag is saved before it is forced on; TurnOffMachine restores it before playing
        // its own effect, which would otherwise inherit the loop.
        effectsLoopBefore_ = audio->effectsSource->Loop();
        audio->effectsSource->SetLoop(true);
    }
    audio->PlaySFXLoop(AudioClipId::Maygiathong, /*forceReplay=*/true);
}

void Level10::TurnOffMachine(engine::Button* btn) {
    if (turningOff_) return;  // the button disables itself only when the machine has stopped
    turningOff_ = true;
    AudioManager* audio = AudioManager::Instance();
    audio->StopEffect();
    if (audio->effectsSource) audio->effectsSource->SetLoop(effectsLoopBefore_);
    audio->PlaySFX(AudioClipId::BamNutMaygiat, 1);
    // Progress reads full during the wait and falls back to 0 in the callback, when the door
    // button takes over.
    percentStep = 1;
    // The callback runs kButtonSeconds later, so it holds this handle and tests it again instead
    // of keeping the bare pointer.
    engine::Ref<engine::Button> button(btn);
    Invoke("TurnOffMachine", kButtonSeconds, [this, button] {
        if (curPictureOb)
            if (auto* look = curPictureOb->GetComponent<engine::SpriteRenderer>()) look->SetSprite(spMachineDirtOff.Shared());
        if (animMachine) {
            animMachine->SetEnabled(false);
            // Position and angle are zeroed so that the machine does not come to rest at an offset
            // the animation last gave it.
            animMachine->sceneObject()->SetLocalPosition({0, 0, 0});
            animMachine->sceneObject()->SetLocalRotation(0);
        }
        if (objKhoi) objKhoi->SetActive(false);
        if (button) button->interactable = false;
        // Until this is set, OpenDoorDirt drops clicks, so the door cannot be opened while the
        // machine is still stopping.
        _activeDoor = true;
        percentStep = 0;
    });
}

void Level10::OpenDoorDirt(engine::Button* btn) {
    if (!_activeDoor) return;
    // _activeDoor stays true after the click, so disabling the button is what keeps a second click
    // from starting the routine again and skipping a step.
    if (btn) btn->interactable = false;
    percentStep = 1;
    StartRoutine(OpenDoor());
}

// The three waits add up to 0.2 + 0.5 + 0.5 = 1.2 seconds from the click to the next step; the
// basket's slide is queued 0.7 seconds in.
engine::Routine Level10::OpenDoor() {
    _isPlaying = false;
    AudioManager::Instance()->PlaySFX(AudioClipId::MocuaMaygiat, 1);
    co_await engine::Seconds(0.2);
    if (doorCtrl) doorCtrl->OpenDoor();
    co_await engine::Seconds(0.5);
    SlideBasket(defaultBasket.get(), kBasketDelay);
    co_await engine::Seconds(0.5);
    // The opening step has no per-frame action that could advance it, so the routine raises the
    // index itself.
    curStepIndex += 1;
    StartStep();
}

void Level10::SlideBasket(engine::SceneObject* to, float delay) {
    if (!basket || !to) {
        TH_LOG_ERROR(sceneObject()->name(), ": basket, startPosBasket and defaultBasket must be set; the basket stays");
        return;
    }
    // The target position is read now, not when the delay ends, so moving the marker afterwards
    // does not change where the basket goes.
    engine::Tween::Move(basket.get(), to->position(), kBasketSeconds).SetDelay(delay);
}

// ---- the step machine ----------------------------------------------------------------------------

void Level10::OnUpdate() {
    // _isPlaying is the pause switch: OpenDoor and both background routines clear it, so no step
    // action runs while they wait, even though the index may already point at the next step.
    if (!isFinish && _isPlaying) _mainStep.Execute();
}

BasePictureListLv::KindRule Level10::RuleFor(StepType kind) const {
    switch (kind) {
        case StepType::Clean:
        case StepType::Spawn:
        case StepType::Throw:
        case StepType::Arrange:
        case StepType::Assemble:
        case StepType::UnPlug:
        case StepType::Plug: return KindRule::Handled;
        // An unlisted kind numbered 17 or above is rejected and makes StartStep throw; a lower one
        // is ignored. An ignored kind leaves _isPlaying as it was, which is how an opening button
        // step stays idle after Init.
        default: return static_cast<int>(kind) >= 17 ? KindRule::Rejected : KindRule::Ignored;
    }
}

void Level10::BuildStep(StepType kind, MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    switch (kind) {
        // Throw has its own builder instead of the base's ThrowTrashStep: items land in the basket
        // and are counted in _numOfActive.
        case StepType::Throw: ThrowClothesStep(onEnter, onExecute, onExit); return;
        case StepType::Arrange: ArrangeStep(onEnter, onExecute, onExit); return;
        case StepType::Assemble: AssembleStep(onEnter, onExecute, onExit); return;
        case StepType::UnPlug: UnPlugStep(onEnter, onExecute, onExit); return;
        case StepType::Plug: PlugStep(onEnter, onExecute, onExit); return;
        default: BasePictureListLv::BuildStep(kind, onEnter, onExecute, onExit); return;
    }
}

void Level10::StartStep() {
    engine::log::Error("Change step");
    BasePictureListLv::StartStep();  // a rejected kind throws here, leaving _isPlaying as it was
    // The flag is set only after the base has started the step, so OnUpdate does not execute one
    // that is half set up. An ignored kind does not clear it; callers that need a pause do so
    // themselves.
    if (RuleFor(StepKind()) == KindRule::Handled) _isPlaying = true;
}

void Level10::CheckWin() {
    // With 10 steps, index 9 wins and index 8 goes on; an empty list wins at once, since 0 >= -1.
    // ThrowClothesStep and CleanStep make this test themselves and leave the basket shown, so a
    // change to the rule has to be made there too.
    if (curStepIndex >= static_cast<int>(steps.size()) - 1) {
        if (basket) basket->SetActive(false);
        Win();
        return;
    }
    NextStep();
}

void Level10::NextStep() {
    // The index moves before StartStep because the step to start is looked up by it, and the old
    // step's exit action also sees the new value.
    curStepIndex += 1;
    try {
        StartStep();
    } catch (const std::out_of_range& e) {
        TH_LOG_ERROR("malformed level template: ", e.what(), "; the level stays on the previous step");
    }
}

void Level10::AdvanceAfter(float seconds) {
    // Callers set isFinishStep first, which keeps their per-frame action idle while the timer
    // runs, so a second release cannot schedule another advance.
    Invoke("Advance", seconds, [this] { CheckWin(); });
}

void Level10::StepToolOut() {
    BaseTool* tool = curStepToolOb.get();
    if (!tool) return;
    if (startPosTool)
        tool->Move(tool->sceneObject(), startPosTool.get(), kToolSpeed);
    else
        TH_LOG_ERROR(sceneObject()->name(), ": startPosTool is not set; the step tool stays");
}

// The bounds are strict and lo must be the lower-left corner; swapped corners match nothing. With
// corners (-1, -2) and (3, 2), the point (0, 0) is inside and (3, 0), on the edge, is not. A
// missing corner counts as outside.
bool Level10::Inside(const engine::SceneObject* lo, const engine::SceneObject* hi, float x, float y) {
    if (!lo || !hi) return false;
    const Vec3 a = lo->position(), b = hi->position();
    return a.x < x && x < b.x && a.y < y && y < b.y;
}

// ---- clothes -------------------------------------------------------------------------------------

void Level10::ThrowClothesStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    // _numOfActive is not refilled here: this step works from the count Init set, whereas
    // ArrangeStep sets its own.
    onEnter = [this] {
        isFinishStep = false;
        for (const auto& item : liTrashObs)
            if (item) item->Init(this);
    };
    onExecute = [this] {
        if (!engine::Input::Get().pointerUp() || !curTrashOb || isFinishStep) return;
        TrashOb* item = curTrashOb.get();
        const Vec3 at = item->sceneObject()->position();
        if (!Inside(posThrowMin.get(), posThrowMax.get(), at.x, at.y)) return;  // stays the picked item
        engine::log::Error(engine::Str("Throw clothes ", _numOfActive));
        if (ClothesOb* clothes = Clothes(item)) clothes->Done();
        // As a child of the basket, the item travels with it when the basket slides away at the
        // end of the step.
        if (basket) item->sceneObject()->SetParent(basket.get());
        // Letting go of the item keeps a later release, with nothing newly picked, from counting
        // it twice.
        curTrashOb.Reset();
        _numOfActive -= 1;
        // The share already placed: with 5 items and 2 left, (5 - 2) / 5 = 0.6. The empty list is
        // skipped to avoid dividing by zero.
        if (!liTrashObs.empty())
            percentStep = static_cast<float>(static_cast<int>(liTrashObs.size()) - _numOfActive) /
                          static_cast<float>(liTrashObs.size());
        if (_numOfActive > 0) return;
        isFinishStep = true;
        OnStepEnd();
        Invoke("ThrowClothesEnd", kStepDelay, [this] {
            if (curStepIndex >= static_cast<int>(steps.size()) - 1) {
                Win();
                return;
            }
            // The slide is only queued, and NextStep follows at once, so the next step is entered
            // while the basket is still on its way.
            SlideBasket(startPosBasket.get(), kBasketDelay);
            NextStep();
        });
    };
    onExit = [this] { isFinishStep = false; };
}

void Level10::ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        engine::log::Error("Start step Arrange");
        SlideBasket(defaultBasket.get(), kBasketDelay);
        // ThrowClothesStep ends with the count at 0. Without this refill the first item placed
        // would bring it to -1 and end the step at once.
        _numOfActive = static_cast<int>(liTrashObs.size());
        for (const auto& item : liTrashObs)
            if (item) item->Init(this);
    };
    onExecute = [this] {
        if (!engine::Input::Get().pointerUp() || !curTrashOb || isFinishStep) return;
        TrashOb* item = curTrashOb.get();
        const Vec3 at = item->sceneObject()->position();
        if (!Inside(posArrangeMin.get(), posArrangeMax.get(), at.x, at.y)) return;
        if (ClothesOb* clothes = Clothes(item)) clothes->Done();
        // From here the items belong to the machine's object and move with it, no longer with the
        // basket.
        if (animMachine) item->sceneObject()->SetParent(animMachine->sceneObject());
        curTrashOb.Reset();
        _numOfActive -= 1;
        if (!liTrashObs.empty())
            percentStep = static_cast<float>(static_cast<int>(liTrashObs.size()) - _numOfActive) /
                          static_cast<float>(liTrashObs.size());
        if (_numOfActive > 0) return;
        isFinishStep = true;
        OnStepEnd();
        if (basket && startPosBasket) engine::Tween::Move(basket.get(), startPosBasket->position(), kBasketSeconds);
        // The timer equals the slide's duration, so the step advances about when the basket
        // arrives.
        Invoke("ArrangeEnd", kBasketSeconds, [this] { CheckWin(); });
    };
    onExit = [] { engine::log::Error("Exit step"); };
}

// ---- screws --------------------------------------------------------------------------------------

void Level10::UnPlugStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        isFinishStep = false;
        _countScrew = static_cast<int>(screws.size());
    };
    onExecute = [this] {
        BaseTool* tool = curStepToolOb.get();
        if (!tool || isFinishStep) return;
        const engine::Input& input = engine::Input::Get();
        // The last screw is taken while the pointer is held, but the step ends on the release
        // after it. Testing this first also keeps the released frame out of the reach test below.
        if (input.pointerUp() && isWinStep) {
            isFinishStep = true;
            CheckWin();
            return;
        }
        if (!input.pointerHeld() || isWinStep) return;
        const Vec3 p = tool->sceneObject()->position();
        // The flags are reached by index so that one loop serves both screws. A set flag stops a
        // tool held over the same screw from lowering the count again in the next frame.
        bool* out[2] = {&_crew1, &_crew2};
        for (size_t i = 0; i < 2 && i < screws.size(); ++i) {
            Screw* screw = screws[i].get();
            if (!screw || *out[i]) continue;
            const Vec3 s = screw->sceneObject()->position();
            // The reach is a square, tested on each axis, so a tool at a diagonal counts up to
            // about 1.41 times kScrewReach away. AssembleStep measures a circle instead.
            if (std::fabs(p.x - s.x) < kScrewReach && std::fabs(p.y - s.y) < kScrewReach) {
                screw->Disassemble(this);
                *out[i] = true;
                _countScrew -= 1;
            }
        }
        // The 2 and the 0.5 assume exactly two screws, which FieldProblems demands: one left gives
        // 0.5, none left gives 1.
        percentStep = static_cast<float>(2 - _countScrew) * 0.5f;
        if (_countScrew <= 0) {
            isWinStep = true;
            OnStepEnd();
        }
    };
    onExit = [this] {
        isFinishStep = false;
        isWinStep = false;
        // SwitchBackground1 later adds the same kDoorSlide to bring the door back, so the two
        // moves have to change together.
        if (objDoor) engine::Tween::MoveX(objDoor.get(), objDoor->position().x - kDoorSlide, kDoorAsideSeconds);
        // The picture changes first, because the line below loads the mask from curPictureOb; the
        // other way round the mask would keep the old picture's sprite. False leaves the foam
        // tiles alone.
        ChangeMaskOb(false);
        if (spriteMask) spriteMask->ResetSprite(SpriteOf(curPictureOb.get()));
    };
}

void Level10::PlugStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        isFinishStep = false;
        // Only the Plug step at this fixed index hides the tool of the step before it; the size
        // test guards shorter lists.
        if (curStepIndex == kPlugStep && kPlugStep >= 1 && static_cast<int>(steps.size()) > kPlugStep)
            if (BaseTool* before = steps[kPlugStep - 1].stepTool.get()) before->sceneObject()->SetActive(false);
        _countScrew = static_cast<int>(screws.size());
        engine::log::Error(engine::Str("Count Screw: ", _countScrew));
        for (const auto& screw : screws)
            if (screw) screw->ActiveScrew();
    };
    onExecute = [this] {
        if (!engine::Input::Get().pointerUp() || !curScrew || isFinishStep) return;
        // curScrew is not cleared here, so later releases may find the same screw again; isPlug
        // keeps it from being plugged twice.
        if (!curScrew->isPlug) {
            curScrew->Plug();  // calls SubScrew
            percentStep = static_cast<float>(2 - _countScrew) * 0.5f;
        }
        if (_countScrew > 0) return;
        isFinishStep = true;
        OnStepEnd();
        AdvanceAfter(kStepDelay);
        engine::log::Error(engine::Str("Count Screw: ", _countScrew));
    };
    onExit = [this] { isFinishStep = false; };
}

void Level10::AssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        isFinishStep = false;
        _countScrew = static_cast<int>(screws.size());
    };
    onExecute = [this] {
        if (isFinishStep) return;
        BaseTool* tool = curStepToolOb.get();
        if (engine::Input::Get().pointerUp() && isWinStep) {
            isFinishStep = true;
            StepToolOut();
            if (tool) tool->_canUse = false;
            engine::log::Error(engine::Str("Count Screw: ", _countScrew));
            AdvanceAfter(kStepDelay);
            return;
        }
        if (isWinStep || !tool) return;
        const Vec3 p = tool->sceneObject()->position();
        // Touched screws leave the list itself, so a later step that takes its count from
        // screws.size() sees only the rest; steps that need the screws must come before this one.
        // An empty entry is kept and still counted, which is why FieldProblems reports it. Contact
        // alone is enough: no held pointer is required.
        std::erase_if(screws, [this, p](const engine::Ref<Screw>& screw) {
            if (!screw) return false;
            const Vec3 s = screw->sceneObject()->position();
            if (Vec2::Distance(s.xy(), p.xy()) >= kScrewReach) return false;
            _countScrew -= 1;
            AudioManager::Instance()->PlaySFX(AudioClipId::UnScrewing, 1);
            return true;
        });
        percentStep = static_cast<float>(2 - _countScrew) * 0.5f;
        if (_countScrew <= 0) {
            OnStepEnd();
            isWinStep = true;
        }
    };
    onExit = [this] { isFinishStep = false; };
}

// ---- spray and wipe ------------------------------------------------------------------------------

void Level10::SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        isFinishStep = false;
        if (const StepEntry* step = CurrentStep()) {
            curPercentWinStep = MaskGoal(*step, /*logIt=*/true);
            indexSpawnSprite = step->indexSpawnSprite;
        }
    };
    onExecute = [this] {
        if (isFinishStep) return;
        // False leaves isFinishStep unset on the release. CheckWin runs at once there, with no
        // timer to wait for, so nothing has to block a second release in between.
        SprayFrame(StepSpray(), false, [this] { CheckWin(); });
    };
    onExit = [this] {
        isFinishStep = false;
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

void Level10::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        isFinishStep = false;
        canCheckPercent = true;
        // The picture now shows only where the mask still covers it, so erasing the mask is what
        // makes the dirt disappear.
        if (curPictureOb)
            if (auto* look = curPictureOb->GetComponent<engine::SpriteRenderer>())
                look->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
        if (objMaskWater) objMaskWater->SetLocalScale({0, 0, 0});
        // The scale is set before MaskGoal runs, since a large-mask goal is worked out from an x
        // scale.
        if (curStepIndex == kLargeMaskStep && spriteMask)
            spriteMask->sceneObject()->SetLocalScale({kLargeMaskScale, kLargeMaskScale, 1});
        if (const StepEntry* step = CurrentStep()) curPercentWinStep = MaskGoal(*step, rules.largeMaskLog);
    };
    onExecute = [this] {
        if (isFinishStep) return;
        const engine::Input& input = engine::Input::Get();
        const float erased = spriteMask ? spriteMask->percentDelete : 0.0f;
        if (input.pointerHeld() && curStepIndex == kWaterStep && objMaskWater) {
            // A goal of 10 or less has no range to grow over: the water shows at full size.
            const float s = curPercentWinStep > 10 ? std::min(1.0f, erased / static_cast<float>(curPercentWinStep - 10)) : 1.0f;
            objMaskWater->SetLocalScale({s, s, s});
        }
        if (input.pointerUp() && isWinStep) {
            isFinishStep = true;
            if (curStepIndex >= static_cast<int>(steps.size()) - 1) {
                Win();
                return;
            }
            // The index is raised before the branches below, so the finished step's number is kept
            // for them. Both routines call StartStep themselves after their waits; until then this
            // wipe's exit action has not run and the old picture is still the current one.
            const int ended = curStepIndex;
            curStepIndex += 1;
            if (ended == kDoorBackStep) {
                StartRoutine(SwitchBackground1());
            } else if (ended == kLargeMaskStep) {
                StartRoutine(SwitchBackground2());
            } else {
                // The fade runs alongside the next step instead of delaying it. Nothing in this
                // class raises the water's alpha again, so it stays invisible afterwards.
                if (ended == kWaterStep && objMaskWater)
                    if (auto* look = objMaskWater->GetComponent<engine::SpriteRenderer>())
                        engine::Tween::To<float>(
                            engine::Ref<engine::Object>(look), [look] { return look->alpha(); },
                            [look](float a) { look->SetAlpha(a); }, 0.0f, kWaterFadeSeconds);
                try {
                    StartStep();
                } catch (const std::out_of_range& e) {
                    TH_LOG_ERROR("malformed level template: ", e.what(), "; the level stays on the previous step");
                }
            }
            // The next step may already be running here, so the held-frame work below must not
            // follow.
            return;
        }
        if (input.pointerHeld() && !isWinStep) UpdateWipeHeld();
    };
    onExit = [this] {
        isFinishStep = false;
        ClearTileMap();
        ChangeMaskOb(true);
        if (spriteMask) {
            // curStepIndex already names the step being entered: leaving the step before
            // kLargeMaskStep enlarges the mask, and leaving kLargeMaskStep itself sets it back to
            // 1.
            const float s = curStepIndex == kLargeMaskStep ? kLargeMaskScale : 1.0f;
            spriteMask->sceneObject()->SetLocalScale({s, s, 1});
            spriteMask->RefillTextureMask();
            spriteMask->ResetSprite(SpriteOf(curPictureOb.get()));
        }
    };
}

// The next step starts 3.5 + 1.0 = 4.5 seconds after the wipe ends; the background's half-second
// slide fits inside the last wait. The wiped picture is hidden at once, and the next one appears
// when StartStep runs the wipe's exit action.
engine::Routine Level10::SwitchBackground2() {
    _isPlaying = false;
    StepToolOut();
    if (curPictureOb) curPictureOb->SetActive(false);
    AudioManager::Instance()->PlaySFX(AudioClipId::Blink1, 1);
    if (vfxWin) vfxWin->SetActive(true);
    co_await engine::Seconds(3.5);
    if (vfxWin) vfxWin->SetActive(false);
    if (bg2) {
        bg2->SetLocalPosition({0, 0, 0});
        if (!bg2->children().empty()) engine::Tween::LocalMove(bg2->children().front(), {0, 0, 0}, 0.5f);
    }
    co_await engine::Seconds(1.0);
    StartStep();
}

engine::Routine Level10::SwitchBackground1() {
    _isPlaying = false;
    StepToolOut();
    if (objDoorHasGlued) objDoorHasGlued->SetAlpha(0);
    AudioManager::Instance()->PlaySFX(AudioClipId::Blink1, 1);
    if (vfxWin) vfxWin->SetActive(true);
    if (doorCtrl) doorCtrl->SwitchClean();
    co_await engine::Seconds(2.5);
    if (vfxWin) vfxWin->SetActive(false);
    if (bg2) bg2->SetPosition({15, 0, 0});
    // The move is relative to where the door is now, so it undoes the slide made on leaving
    // UnPlugStep only if that slide has ended and nothing else has moved the door. The next step
    // starts 3.5 seconds after the wipe.
    if (objDoor) engine::Tween::MoveX(objDoor.get(), objDoor->position().x + kDoorSlide, kDoorBackSeconds);
    co_await engine::Seconds(1.0);
    StartStep();
}

// ---- pictures, foam, win -------------------------------------------------------------------------

void Level10::ChangeMaskOb(bool clear) {
    if (curPictureOb) curPictureOb->SetActive(false);
    // The index rises even when no picture is there to show; an empty entry keeps the current
    // picture just as the end of the list does.
    curPictureIndex += 1;
    if (curPictureIndex < static_cast<int>(pictures.size()) && pictures[static_cast<size_t>(curPictureIndex)])
        curPictureOb = pictures[static_cast<size_t>(curPictureIndex)];
    if (curPictureOb) curPictureOb->SetActive(true);  // past the end the last picture stays
    if (clear) ClearTileMap();
}

void Level10::SpawnTileMap(int index, Vec3 pos) {
    const bool fx = GameRemoteConfigHandler::tool_effect;
    // Only the upper bound is checked, because the tile numbers passed below are the constants 0
    // and 2. A missing map or tile is logged and the foam is skipped.
    const auto plain = [this, pos](engine::Tilemap* map, int tile) {
        if (!map || tile >= static_cast<int>(tiles.size())) {
            TH_LOG_ERROR(sceneObject()->name(), ": foam tile ", tile, " has no tile map or tile");
            return;
        }
        map->SetTile(map->WorldToCell(pos), tiles[static_cast<size_t>(tile)].Shared());
    };
    switch (index) {
        case 0:
            plain(tileMap.get(), 0);
            PlaceTileWithScalingAndRotation(tileMap.get(), tiles, pos, 0, fx, fx, false);
            return;
        case 1: PlaceTileWithScalingAndRotation(tileMap1.get(), tiles, pos, 1, fx, false, fx); return;
        case 2: plain(tileMap1.get(), 2); return;
        default: return;
    }
}

void Level10::Win() {
    // This guard comes before any effect, so a second call neither replays the sounds nor moves
    // the picture on twice.
    if (!BeginWinShow()) return;
    engine::log::Info("win");
    AudioManager* audio = AudioManager::Instance();
    audio->PlaySFX(AudioClipId::MayGiatChay, 1);
    audio->PlaySFX(AudioClipId::Blink2, 1);
    // These three calls do the clearing and picture change that a wipe's exit action would do,
    // since that action does not run for the last step.
    if (spriteMask) spriteMask->RefillTextureMask();
    ClearTileMap();
    ChangeMaskOb(true);
    if (objMachine) objMachine->SetActive(false);
    if (objWin) objWin->SetActive(true);
    if (vfxWin) vfxWin->SetActive(true);
    StepToolOut();
    Invoke("OnWin", rules.winReportDelay);
    isFinish = true;
}

// ---- the probes' view ----------------------------------------------------------------------------

std::vector<engine::Ref<TrashOb>> Level10::TrashToThrow() const {
    std::vector<engine::Ref<TrashOb>> out;
    const StepType kind = StepKind();
    // The list is empty whenever a release would not be accepted: in other kinds of step, while a
    // routine has paused play, and once the last item is placed.
    if ((kind != StepType::Throw && kind != StepType::Arrange) || !_isPlaying || isFinishStep) return out;
    for (const auto& item : liTrashObs) {
        const ClothesOb* clothes = dynamic_cast<const ClothesOb*>(item.get());
        if (clothes && clothes->_active && clothes->sceneObject()->activeInHierarchy()) out.push_back(item);
    }
    return out;
}

bool Level10::ThrowsAt(float x, float y) const {
    // The same corners and strict test as in the step actions, so the answer matches what a
    // release would do.
    if (StepKind() == StepType::Arrange) return Inside(posArrangeMin.get(), posArrangeMax.get(), x, y);
    return Inside(posThrowMin.get(), posThrowMax.get(), x, y);
}

std::optional<engine::Rect> Level10::ThrowRect() const {
    const bool drum = StepKind() == StepType::Arrange;
    const engine::SceneObject* lo = drum ? posArrangeMin.get() : posThrowMin.get();
    const engine::SceneObject* hi = drum ? posArrangeMax.get() : posThrowMax.get();
    if (!lo || !hi) return std::nullopt;
    const Vec2 a = lo->position().xy(), b = hi->position().xy();
    return engine::Rect{a.x, a.y, b.x - a.x, b.y - a.y};
}

std::vector<engine::Ref<engine::SceneObject>> Level10::TouchTargets() const {
    std::vector<engine::Ref<engine::SceneObject>> out;
    if (!_isPlaying || isFinishStep || isWinStep) return out;
    const StepType kind = StepKind();
    if (kind == StepType::UnPlug) {
        // UnPlugStep leaves its screws in the list and marks them by flag, so the flags filter
        // them here. AssembleStep removes them, so whatever remains in the list is still to do.
        const bool done[2] = {_crew1, _crew2};
        for (size_t i = 0; i < 2 && i < screws.size(); ++i)
            if (screws[i] && !done[i]) out.emplace_back(screws[i]->sceneObject());
    } else if (kind == StepType::Assemble) {
        for (const auto& screw : screws)
            if (screw) out.emplace_back(screw->sceneObject());
    }
    return out;
}

// ---- template ------------------------------------------------------------------------------------

void Level10::Fields(engine::FieldVisitor& v) {
    BasePictureListLv::Fields(v);
    v.Field("screws", screws);
    v.Field("basket", basket);
    v.Field("startPosBasket", startPosBasket);
    v.Field("defaultBasket", defaultBasket);
    v.Field("posArrangeMin", posArrangeMin);
    v.Field("posArrangeMax", posArrangeMax);
    v.Field("objDoor", objDoor);
    v.Field("animMachine", animMachine);
    v.Field("doorCtrl", doorCtrl);
    v.Field("objMaskWater", objMaskWater);
    v.Field("spMachineDirtOff", spMachineDirtOff);
    v.Field("objKhoi", objKhoi);
    v.Field("bg2", bg2);
    v.Field("objDoorHasGlued", objDoorHasGlued);
    v.Field("objMachine", objMachine);
    v.Field("objWin", objWin);
    v.Field("btnTurnOff", btnTurnOff);
    v.Field("btnOpenDoor", btnOpenDoor);
}

void Level10::FieldProblems(std::vector<FieldProblem>& out) const {
    BasePictureListLv::FieldProblems(out);
    const auto uses = [this](StepType kind) {
        return std::any_of(steps.begin(), steps.end(), [kind](const StepEntry& s) { return s.stepType == kind; });
    };
    // The special steps are found by fixed index, so their fields are demanded only when the list
    // reaches that index and holds a wipe there.
    const auto wipeAt = [this](int index) {
        return index < static_cast<int>(steps.size()) && steps[static_cast<size_t>(index)].stepType == StepType::Clean;
    };
    if (uses(StepType::Throw) || uses(StepType::Arrange)) {
        Require(out, "basket", basket);
        Require(out, "startPosBasket", startPosBasket);
        Require(out, "defaultBasket", defaultBasket);
        // The cast also gives null for an empty entry, so empty items are reported together with
        // those of the wrong type.
        for (size_t i = 0; i < liTrashObs.size(); ++i)
            if (!dynamic_cast<const ClothesOb*>(liTrashObs[i].get()))
                out.push_back({"liTrashObs", engine::Str("item ", i, " is no clothes item")});
    }
    if (uses(StepType::Arrange)) {
        Require(out, "posArrangeMin", posArrangeMin);
        Require(out, "posArrangeMax", posArrangeMax);
        Require(out, "animMachine", animMachine);
    }
    // Two is built into the step code: a pair of flags, loops that stop at 2, and progress in
    // halves.
    if ((uses(StepType::UnPlug) || uses(StepType::Plug) || uses(StepType::Assemble)) && screws.size() != 2)
        out.push_back({"screws", engine::Str("the door has two screws; the list has ", screws.size())});
    for (size_t i = 0; i < screws.size(); ++i)
        if (!screws[i]) out.push_back({"screws", engine::Str("screw ", i, " is empty")});
    if (uses(StepType::UnPlug)) Require(out, "objDoor", objDoor);
    if (wipeAt(kWaterStep)) Require(out, "objMaskWater", objMaskWater);
    if (wipeAt(kLargeMaskStep) || wipeAt(kDoorBackStep)) {
        Require(out, "bg2", bg2);
        Require(out, "vfxWin", vfxWin);
    }
    if (wipeAt(kDoorBackStep)) {
        Require(out, "doorCtrl", doorCtrl);
        Require(out, "objDoor", objDoor);
    }
    // An ignored first step never sets _isPlaying, so the buttons are the way out of it; without
    // them the level could not get past its start.
    if (!steps.empty() && RuleFor(steps.front().stepType) == KindRule::Ignored) {
        Require(out, "btnTurnOff", btnTurnOff);
        Require(out, "btnOpenDoor", btnOpenDoor);
        if (!spMachineDirtOff) out.push_back({"spMachineDirtOff", "the power button shows it on the first machine picture"});
    }
    Require(out, "objMachine", objMachine);
    Require(out, "objWin", objWin);
}
