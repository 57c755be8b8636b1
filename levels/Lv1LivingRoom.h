#pragma once
// The living-room level of the mask-group family: a wall with its window (grime, glass, the dirty
// water that runs onto the sill, the curtains), then the fireplace (soot, broken parts taken away,
// the mantel, the front), two sets put back in order (logs, then bricks) and a background change.
//
// Its hooks on step indexes bind the template: clean steps at 1, 2, 3 and 12 (1 and 12 play on the
// mask scaled to kLargeMaskScale; 2 shows the dirty water, whose opacity follows the wiping; 3 shows
// curtainMask3 and lets the water be wiped inside the mask), a surface step at 4 (curtainMask3 drawn
// normally again), put-back steps at 13 (liAssembleObs, placed with PutInSound) and 14
// (liAssembleObs1, with Brick); decor fades in when step 13 ends. Step 0 is entered twice (Init runs
// again on the first frame), so it must not be a clean step.
#include <memory>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "levels/BaseMaskGroupLv.h"

class Lv1LivingRoom : public BaseMaskGroupLv {
    TH_COMPONENT(Lv1LivingRoom)
public:
    static constexpr int kLargeMaskStep = 1;
    static constexpr int kLargeMaskStep2 = 12;
    static constexpr int kWaterStep = 2;
    static constexpr int kCurtainStep = 3;
    static constexpr int kCurtainPlainStep = 4;
    static constexpr int kFirstSetStep = 13;
    static constexpr int kSecondSetStep = 14;
    static constexpr int kMinSteps = 15;
    // Local scales of the mask object (its holder scales by 0.01).
    static constexpr float kLargeMaskScale = 170.0f;
    static constexpr float kMaskScale = 100.0f;
    static constexpr float kWaterUpdateSeconds = 0.15f;
    static constexpr float kDecorFadeSeconds = 2.0f;
    static constexpr float kFirstSetSeconds = 2.0f;
    static constexpr float kSecondSetSeconds = 1.0f;
    static constexpr float kSecondSetDelay = 2.0f;
    static constexpr engine::Vec3 kFirstSetAt{5, -50, 0};   // local position of _assembles at rest
    static constexpr engine::Vec3 kSecondSetAt{0, -50, 0};  // local position of _assembles1 at rest

    // Template fields beyond the family's.
    engine::Ref<engine::SceneObject> _assembles1;       // container of the second set
    std::vector<engine::Ref<AssembleOb>> liAssembleObs1;  // the second set (step 14)
    engine::Ref<engine::SceneObject> winDownBg;        // hidden when step 2 starts
    engine::Ref<engine::SpriteRenderer> curtainMask3;  // shown when step 3 starts, drawn normally from step 4
    engine::Ref<engine::SpriteRenderer> dirtyWater;    // the water of step 2
    engine::Ref<engine::SpriteRenderer> decor;         // faded in when step 13 ends

    Lv1LivingRoom();

    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void AssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void ChangeMasksOb(const StepType1& nextStep, std::function<void()> callBack) override;

    // The base checks plus the hard-coded step indexes and the second set.
    void FieldProblems(std::vector<FieldProblem>& out) const override;

protected:
    void MemberFields(engine::FieldVisitor& v) override;
    // Step 13: _assembles slides in, its parts initialised at once; step 14: _assembles1 slides in
    // after 2 s and its parts are initialised when it arrives.
    std::vector<engine::Ref<AssembleOb>> EnterAssembleSet() override;
    AudioClipId AssemblePlaceSound() const override;

private:
    void ScaleMask(float scale);
};
