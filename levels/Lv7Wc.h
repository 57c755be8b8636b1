#pragma once
// The bathtub level: the plug is pressed to drain the dirty water (step kind Drainage), trash goes
// into a bin that slides in for the throw step, the tub is wiped, and the win plays a water-running
// animation ("in", then "loop") with its sound.
//
// Template: Drainage must come before the throw step (the drainage step locks the trash, the throw
// step unlocks it); `btnDrainage`'s object carries the plug's sprite renderer.
#include <memory>

#include "engine/render/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "gameplay/BaseLvType1.h"

class Lv7Wc : public BaseLvType1 {
    TH_COMPONENT(Lv7Wc)
public:
    static constexpr float kFadeSeconds = 1.0f;     // plug, then water
    static constexpr float kDrainedDelay = 0.5f;    // water gone to the next step
    static constexpr float kBinSlideSeconds = 0.3f;
    static constexpr float kBinInDelay = 0.3f;      // also when the ThrowTrash sound plays
    static constexpr float kBinOutDelay = 0.5f;

    engine::Ref<engine::Button> btnDrainage;     // the plug
    engine::Ref<engine::SceneObject> waterDirty;  // fades out after the plug, then hidden
    engine::Ref<engine::SceneObject> trashCan;
    engine::Ref<engine::SceneObject> startPosTrashCan;  // where the bin slides to when a throw step starts
    engine::Ref<engine::SceneObject> defPosTrashCan;    // where it slides to when the throw step ends
    engine::Ref<engine::SkeletonAnimation> animWin;

    void Init() override;
    void Win() override;
    void ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // Thrown only strictly inside the bin's opening.
    bool ShouldThrowTrash(float x, float y) override;
    void DrainageStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);

    void Fields(engine::FieldVisitor& v) override;

private:
    void SetTrashColliders(bool enabled);
    void OnPlugPressed();
};
