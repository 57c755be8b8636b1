#pragma once
// A washing machine cleaned picture by picture. It hums and shakes when the level opens: the power
// button stops it, the door button opens it (the step machine waits meanwhile). Then the clothes go
// into the basket, the screwdriver takes the door's two screws out and the door is set aside; spray
// and wipe steps clean the drum, the seal and the machine, a background switch brings the detergent
// drawer up close (one wipe there fills it with water), a second switch cleans the door and puts it
// back; the player drags the screws back, fastens them with the screwdriver, and puts the clothes
// back into the drum.
//
// Template: an ignored kind first (the buttons play it); the hooks sit on the wipes at indexes 10
// (large mask, then the drawer), 11 (water) and 15 (the door comes back) and the plug step at 16;
// exactly two screws; the buttons are `btnTurnOff` and `btnOpenDoor`.
#include <memory>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "gameplay/ClothesOb.h"
#include "gameplay/DoorCtrl.h"
#include "gameplay/LevelCounters.h"
#include "gameplay/Screw.h"
#include "levels/BasePictureListLv.h"

class Level10 : public BasePictureListLv, public ScrewRepairLevel {
    TH_COMPONENT(Level10)
public:
    static constexpr int kLargeMaskStep = 10;  // its wipe shows the mask at kLargeMaskScale, then the drawer
    static constexpr int kWaterStep = 11;      // its wipe fills the water overlay
    static constexpr int kDoorBackStep = 15;   // its wipe cleans the door and puts it back
    static constexpr int kPlugStep = 16;       // hides the tool of the step before it
    static constexpr float kLargeMaskScale = 1.7f;
    static constexpr float kToolInSeconds = 0.5f;
    static constexpr float kScrewReach = 0.1f;     // the tool's position to a screw, on each axis (out) or apart (in)
    static constexpr float kButtonSeconds = 0.5f;  // power button to the machine stopped
    static constexpr float kDoorSlide = 3.0f;      // the door set aside and back, world units along x
    static constexpr float kDoorAsideSeconds = 0.5f;
    static constexpr float kDoorBackSeconds = 0.65f;
    static constexpr float kBasketSeconds = 1.0f;
    static constexpr float kBasketDelay = 0.2f;
    static constexpr float kWaterFadeSeconds = 1.5f;
    static constexpr float kStepDelay = 0.5f;  // a finished basket, plug or fastening step to the next

    // Template fields beyond the family's (declaration order).
    std::vector<engine::Ref<Screw>> screws;  // the door's two screws, in order
    engine::Ref<engine::SceneObject> basket;
    engine::Ref<engine::SceneObject> startPosBasket;  // basket off screen
    engine::Ref<engine::SceneObject> defaultBasket;   // basket on screen
    engine::Ref<engine::SceneObject> posArrangeMin;   // the drum rectangle
    engine::Ref<engine::SceneObject> posArrangeMax;
    engine::Ref<engine::SceneObject> objDoor;
    engine::Ref<engine::Animator> animMachine;  // the running machine; the clothes put back become its children
    engine::Ref<DoorCtrl> doorCtrl;
    engine::Ref<engine::SceneObject> objMaskWater;
    engine::AssetRef<engine::Sprite> spMachineDirtOff;
    engine::Ref<engine::SceneObject> objKhoi;  // smoke of the running machine
    engine::Ref<engine::SceneObject> bg2;      // the drawer's close-up; its first child slides in
    engine::Ref<engine::SpriteRenderer> objDoorHasGlued;
    engine::Ref<engine::SceneObject> objMachine;
    engine::Ref<engine::SceneObject> objWin;
    engine::Ref<engine::Button> btnTurnOff;
    engine::Ref<engine::Button> btnOpenDoor;

    // The family's fields under this level's names, and the level's own run-time state.
    std::vector<engine::Ref<engine::SceneObject>>& machines = pictures;
    engine::Ref<engine::SceneObject>& _curMachineOb = curPictureOb;
    int& _curStepIndex = curStepIndex;
    int& _curObIndex = curPictureIndex;
    int& _indexSpawnSprite = indexSpawnSprite;
    engine::Vec2& _lastPosMouse = lastPosMouse;
    int _numOfActive = 0;  // clothes still to move in this step
    int _countScrew = 0;   // screws still to do
    bool _isPlaying = false;
    bool _activeDoor = false;
    bool _crew1 = false, _crew2 = false;  // screw 0, screw 1 out
    engine::Ref<Screw> curScrew;

    Level10();

    void Init() override;
    // The power button: the machine stops 0.5 s later; a second press meanwhile is ignored.
    void TurnOffMachine(engine::Button* btn);
    // The door button, once the machine is off.
    void OpenDoorDirt(engine::Button* btn);
    void SubScrew() override { _countScrew -= 1; }
    engine::Ref<Screw>& CurScrew() override { return curScrew; }

    KindRule RuleFor(StepType kind) const override;
    void BuildStep(StepType kind, MainStep::Action& onEnter, MainStep::Action& onExecute,
                   MainStep::Action& onExit) override;
    void StartStep() override;
    void ChangeMaskOb(bool clear);
    void ChangeMaskOb() override { ChangeMaskOb(true); }
    // 0 is set plainly on tileMap and then pops there at a fixed angle; 1 pops spinning onto
    // tileMap1; 2 is set plainly on tileMap1.
    void SpawnTileMap(int index, engine::Vec3 pos) override;

    // The step machine's view for the probes: clothes to move in the basket and drum steps, the
    // rectangle that takes them, the screws the tool touches.
    std::vector<engine::Ref<TrashOb>> TrashToThrow() const override;
    bool ThrowsAt(float x, float y) const override;
    std::optional<engine::Rect> ThrowRect() const override;
    std::vector<engine::Ref<engine::SceneObject>> TouchTargets() const override;

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;

protected:
    void OnUpdate() override;
    void Win() override;
    // Below the last step the next one starts; at the last the basket hides and the win show runs.
    void CheckWin() override;

    void ThrowClothesStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    void UnPlugStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    void SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void PlugStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    void AssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    void ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);

private:
    void playSound();
    engine::Routine OpenDoor();
    engine::Routine SwitchBackground1();
    engine::Routine SwitchBackground2();
    // The next step after `seconds` (the advance rule).
    void AdvanceAfter(float seconds);
    void NextStep();
    void SlideBasket(engine::SceneObject* to, float delay);
    void StepToolOut();
    // True when (x, y) lies strictly inside the rectangle of the two corners.
    static bool Inside(const engine::SceneObject* lo, const engine::SceneObject* hi, float x, float y);
    static ClothesOb* Clothes(TrashOb* trash) { return dynamic_cast<ClothesOb*>(trash); }

    bool turningOff_ = false;
    bool effectsLoopBefore_ = false;
};
