#pragma once
// A bicycle cleaned picture by picture: spray and wipe steps over the list of bicycle pictures; the
// wipes at indexes 1 and 4 wet the bicycle (their overlay grows opaque as the wipe goes), and a pump
// step in which the pump is put on the front and on the back valve, each pumping its tyre for 3 s.
// The step ends on a release made after both pumps have finished. The win show adds one more
// picture that fades in, then the particles.
//
// Template: wipes at indexes 1 and 4 for the overlays; the pump step (kind Arrange) has the pump as
// its tool; two pictures beyond the wipes' for the win show, the last one starting transparent.
#include <memory>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "levels/BasePictureListLv.h"

class Level17 : public BasePictureListLv {
    TH_COMPONENT(Level17)
public:
    static constexpr int kWetStep1 = 1, kWetStep2 = 4;
    static constexpr float kWetRangeBelowGoal = 10.0f;  // an overlay is opaque from goal - 10 on
    static constexpr float kValveReach = 0.5f;          // the pump's position this close to a valve
    static constexpr float kPumpSeconds = 3.0f;
    static constexpr float kWinFadeSeconds = 2.0f;
    static constexpr const char* kPumpTrigger = "bom";

    // What the pump step keeps while it is in play.
    struct PumpState {
        bool frontDone = false, backDone = false;
        bool ended = false;
    };

    // Template fields beyond the family's (declaration order).
    engine::Ref<engine::SceneObject> frontPos, backPos;  // the two valves
    engine::Ref<engine::SpriteRenderer> objMaskWater1, objMaskWater2;  // wet overlays of the wipes at 1 and 4
    engine::Ref<engine::SpriteRenderer> objMaskLowPressureFront, objMaskLowPressureBack;

    // The family's fields under this level's names.
    std::vector<engine::Ref<engine::SceneObject>>& bicycles = pictures;
    engine::Ref<engine::SceneObject>& _curBicycleOb = curPictureOb;
    int& _curStepIndex = curStepIndex;
    int& _curObIndex = curPictureIndex;
    int& _indexSpawnSprite = indexSpawnSprite;
    engine::Vec2& _lastPosMouse = lastPosMouse;
    bool _isFinish = false;  // the win show started: the steps stop
    int _numOfWheels = 2;    // tyres still to pump

    Level17();

    void Init() override;
    void OnUpdate() override;
    void Win() override;
    KindRule RuleFor(StepType kind) const override;
    void BuildStep(StepType kind, MainStep::Action& onEnter, MainStep::Action& onExecute,
                   MainStep::Action& onExit) override;
    void SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The pump step.
    void ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);

    // The valves the pump step still wants the pump on (for probes).
    std::vector<engine::Ref<engine::SceneObject>> TouchTargets() const override;
    // The pump step in play, or null.
    const PumpState* CurrentPump() const { return pump_.get(); }

    void Fields(engine::FieldVisitor& v) override;
    // The family's checks, the win show's second picture, the overlays and the valves.
    void FieldProblems(std::vector<FieldProblem>& out) const override;

private:
    engine::SpriteRenderer* WetOverlayAt(int index) const;
    void IncreasePressure(engine::Ref<engine::SpriteRenderer> marker);
    void ChangeMaskObWin();

    std::shared_ptr<PumpState> pump_;
};
