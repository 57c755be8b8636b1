#pragma once
// The garden level: surfaces are wiped and sprayed, a plant is watered by holding the water spray
// (a SprayDog) so that its spray cone stays over the plant's area (step kind SprayWater), two sets of
// items are put in place, and a win animation loops at the end.
//
// Template: arrange steps stand only at indexes 2 (listItem; listItem[0] comes in to defaultPosTool)
// and 8 (listItem2; its first two items come in to defPosItem1 and defPosItem2). Steps 1 and 4 follow
// wipes: entering step 1 takes the holder (and its colliders, listCol) away, entering step 4 loads
// mask1 into the mask; a spray step started while the fourth stage (mask index 3) is current loads
// mask2. `textureSpray` is tagged "AreaEffect" and carries the collider (left disabled) the watering
// step enables; that step's tool is a SprayDog.
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/Sprite.h"
#include "engine/scene/AssetRef.h"
#include "gameplay/BaseLvType1.h"
#include "gameplay/ItemArrange.h"

class SprayDog;

class Lv19Garden : public BaseLvType1 {
    TH_COMPONENT(Lv19Garden)
public:
    static constexpr int kHolderStep = 1;         // the holder goes when this step follows a wipe
    static constexpr int kMask1Step = 4;          // mask1 is loaded when this step follows a wipe
    static constexpr int kMask2Stage = 3;         // spray steps at this mask index use mask2
    static constexpr int kFirstArrangeStep = 2;   // listItem
    static constexpr int kSecondArrangeStep = 8;  // listItem2
    static constexpr float kWateringSeconds = 0.98f;  // the spray's time over the area must pass this
    static constexpr float kItemSlideSeconds = 0.3f;
    static constexpr float kItemsDoneDelay = 0.6f;    // last item placed to the next step

    engine::Ref<engine::SceneObject> textureSpray;  // the watering area
    std::vector<engine::Ref<engine::Collider2D>> listCol;
    engine::Ref<engine::SceneObject> holder;
    engine::AssetRef<engine::Sprite> mask1;
    engine::AssetRef<engine::Sprite> mask2;
    std::vector<engine::Ref<ItemArrange>> listItem2;
    engine::Ref<engine::SceneObject> defPosItem1;
    engine::Ref<engine::SceneObject> defPosItem2;
    engine::Ref<engine::SkeletonAnimation> animWin;

    // What an arrange step of this level keeps: the items still to place and their number at entry.
    struct ItemsState {
        std::vector<engine::Ref<ItemArrange>> left;
        float total = 0;
    };

    void Init() override;
    // The base win show with the "OnWin" report armed again for the same 4 s, then animWin loops.
    void Win() override;
    // The base spray step; entered while mask index 3 is current it sprays the shape of mask2.
    void SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The base wipe with its exit replaced: tiles cleared, then (not when step 0 is entered again) the
    // next stage, the holder gone at step 1 and mask1 at step 4; the mask refilled.
    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // Its own item lists per index; each placed item is hidden, and the step ends 0.6 s after the last.
    void ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The watering: progress is the spray's time over the area; past 0.98 s while held the goal is met,
    // and the release after that ends the step.
    virtual void SprayWaterStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);

    // The arrange step in play (null while another kind plays); read by tests.
    const ItemsState* CurrentItemsState() const { return items_.get(); }
    // The mask index each step is entered with, as the clean exits move it along the list.
    std::vector<int> MaskIndexPerStep() const;

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;

private:
    std::shared_ptr<ItemsState> items_;
};
