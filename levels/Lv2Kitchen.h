#pragma once
// The kitchen level with the lunch table: trash goes into a bin that slides in for the throw step, the
// surfaces are sprayed and wiped, after the wipe at stepCleanedBlink the clean table sparkles for five
// seconds before the next step, and the food is put on the table in batches of three that pop in one
// after another (a last batch of one or two comes to its own places, defaultPosItem[3] and [4]).
//
// Template: listItem holds at least three items (the batch size); defaultPosItem holds three places,
// five when the food does not come in full batches of three.
#include <vector>

#include "engine/scene/SceneObject.h"
#include "gameplay/BaseLvType1.h"

class Lv2Kitchen : public BaseLvType1 {
    TH_COMPONENT(Lv2Kitchen)
public:
    static constexpr float kBlinkPauseSeconds = 5.0f;
    static constexpr float kBinSlideSeconds = 0.3f;
    static constexpr float kBinInDelay = 0.5f;   // also when the ThrowTrash sound plays
    static constexpr float kBinOutDelay = 0.5f;
    static constexpr float kBinDrop = 3.0f;      // world units the bin sinks when the throw step ends
    static constexpr float kPopStep = 0.15f;     // each pop-in waits this much longer than the one before
    static constexpr float kPopSeconds = 0.15f;  // a hint picture's pop-in
    static constexpr float kFoodSlideSeconds = 0.1f;
    static constexpr float kFoodPopSeconds = 0.1f;
    static constexpr int kBatchSize = 3;  // a placed third item brings the next batch

    int stepCleanedBlink = -1;  // the wipe after which the sparkle pause runs; -1: none
    engine::Ref<engine::SceneObject> trashCan;
    engine::Ref<engine::SceneObject> defaultTrashCan;
    std::vector<engine::Ref<engine::SceneObject>> listHintFood;
    std::vector<engine::Ref<engine::SceneObject>> defaultPosItem;
    engine::Ref<engine::SceneObject> foodAnim;    // shown once all food is placed
    engine::Ref<engine::SceneObject> foodParent;  // hidden once all food is placed

    bool isInvoking = false;  // the sparkle pause runs
    float delayTime = kPopStep;  // grows with every pop-in, never reset
    int _cntFood = 0;             // food placed in the current batch
    int itemsToShow = kBatchSize;

    Lv2Kitchen();

    // Tile 0 pops in at a fixed angle, tiles 1 to 3 pop in turning (under the remote tool_effect flag).
    void SpawnTileMap(int index, engine::Vec3 pos) override;
    void ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The base wipe with its frame replaced: the release after the goal wins on the last step, starts
    // the sparkle pause at stepCleanedBlink, or moves on at once.
    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The food batches; all three actions are the level's own.
    void ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // Thrown only strictly inside the bin's opening.
    bool ShouldThrowTrash(float x, float y) override;

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;

private:
    void StartBlinkPause();
    // Slides the item to `place` in 0.1 s after `delay`; on arrival its scale pops to 1 after `popDelay`
    // (the pop-in delay read on arrival when `growingDelay`).
    void BringFood(ItemArrange* item, engine::SceneObject* place, float delay, bool growingDelay);
    void BringNextBatch();
};
