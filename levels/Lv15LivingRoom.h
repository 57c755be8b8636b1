#pragma once
// The living-room level with fabric cutting: a choose-tool step-list level. The tools wait in a tray
// (they slide to their rest places when step 0 starts); the player picks the right one for each step,
// and a wrong pick counts against the template's limit. The scissors cut the torn fabric pieces off
// the sofa (step kind CutFabric, counted down by ScissorsTool), the rubbish is flung off the room, the
// room is wiped, three clothes go into the laundry bag (step 5), the bag and the cushions go to their
// places (step 7), the late tool comes in for the last wipe (step 8) and the bag is carried out
// (step 9), which ends the level once it has left.
//
// Template: steps 5, 7 and 9 are arrange steps and step 8 a clean step; listItem holds at least three
// items, liTools at least four tools (the last one is the late wipe's and starts unusable off screen),
// listItem1 starts with the bag; maxNumOfFailTool must be positive and isChooseToolLv set.
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/AssetRef.h"
#include "engine/tween/TweenHandle.h"
#include "gameplay/BaseLvType1.h"
#include "gameplay/ItemArrange.h"
#include "gameplay/LevelCounters.h"

class Lv15LivingRoom : public BaseLvType1, public FabricCutLevel {
    TH_COMPONENT(Lv15LivingRoom)
public:
    static constexpr int kClothesStep = 5;   // listItem goes into the bag
    static constexpr int kBagStep = 7;       // the bag and listItem1 go to their places
    static constexpr int kLateCleanStep = 8;  // the last tool of liTools comes in
    static constexpr int kBagOutStep = 9;    // the bag is carried out
    static constexpr int kHiddenTools = 3;   // liTools below this index leave the tray at step 5
    static constexpr float kTraySeconds = 1.2f;        // tools to their rest places at step 0
    static constexpr float kItemSlideSeconds = 0.3f;   // clothes to defaultPos1..3, the bag out
    static constexpr float kTrayUp = 10.0f;            // liTools2 rise this far at step 9
    static constexpr float kTrayUpSeconds = 1.5f;
    static constexpr float kThrownDelay = 0.7f;        // the last trash out to the next step
    static constexpr float kArrangedDelay = 0.6f;      // the last item placed to the next step

    // What an arrange step of this level keeps while it is in play (a fresh record per entry).
    struct ItemStepState {
        std::vector<engine::Ref<ItemArrange>> items;  // still to place
        float total = 0;
        bool ready = false;  // the items stand still and may be dragged
        bool done = false;
    };
    // What the throw step keeps while it is in play.
    struct TrashStepState {
        std::vector<engine::Ref<TrashOb>> trash;  // still to throw
        bool done = false;
    };

    std::vector<engine::Ref<engine::SceneObject>> listFabric;  // the pieces the scissors cut
    engine::Ref<engine::SceneObject> defaultPos1, defaultPos2, defaultPos3;  // listItem[0..2] at step 5
    std::vector<engine::Ref<ItemArrange>> listItem1;  // the bag first, then what goes back at step 7
    engine::AssetRef<engine::Sprite> bagMask;  // the current stage's look once the clothes are packed
    engine::Ref<engine::SceneObject> layerBag;  // hidden when step 9 starts after a clean step
    std::vector<engine::Ref<engine::SceneObject>> liTools2;  // all but the last rise at step 9
    int sumOfActiveFabric = 0;  // pieces not yet cut; the scissors count it down

    int& SumOfActiveFabric() override { return sumOfActiveFabric; }

    void Init() override;
    void OnUpdate() override;
    void StartStep() override;
    // Tile 0 pops in at a fixed angle (under the remote tool_effect flag); tiles 1 to 3 are plain.
    void SpawnTileMap(int index, engine::Vec3 pos) override;
    void ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    virtual void CutFabricStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);

    // The arrange step's items still to place, with their slots (for probes).
    std::vector<StepLevelView::PartGoal> PartsToMove() const override;
    const ItemStepState* CurrentItemStep() const { return itemStep_.get(); }
    const TrashStepState* CurrentTrashStep() const { return trashStep_.get(); }

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;

private:
    void SlideToolsToRest();
    void EndItemStep(const std::shared_ptr<ItemStepState>& state);
    void BagLeft(const std::shared_ptr<ItemStepState>& state, int index);

    std::shared_ptr<ItemStepState> itemStep_;
    std::shared_ptr<TrashStepState> trashStep_;
    float fabricTotal_ = 0;  // pieces at the cutting step's entry
    std::vector<engine::TweenHandle> traySlides_;  // liTools to their rest places, by index
};
