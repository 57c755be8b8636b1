#pragma once
// The living-room level with the thirsty flower: trash goes into a bin that slides in for the throw
// step, surfaces are sprayed and wiped, and the flower is watered by holding the watering can (a
// HoldObject) over it until it changes (step kind SprayWater).
//
// Template: a clean step entered at index 5 wipes the textured surface (the mask takes maskTexture's
// shape instead of its stage's), one entered at index 9 the wall (maskWall); entered from any other
// kind of step they keep their stage's own shape. `flower` carries a box collider (left disabled; the
// watering step enables it), the tag "AreaEffect" and the sprite renderer the can hides when done.
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/AssetRef.h"
#include "gameplay/BaseLvType1.h"

class Lv12LivingRoom : public BaseLvType1 {
    TH_COMPONENT(Lv12LivingRoom)
public:
    static constexpr int kTextureStep = 5;  // maskTexture is loaded when this step is entered from a wipe
    static constexpr int kWallStep = 9;     // maskWall likewise
    static constexpr float kBinSlideSeconds = 0.3f;
    static constexpr float kBinInDelay = 0.5f;   // also when the ThrowTrash sound plays
    static constexpr float kBinOutDelay = 0.2f;
    static constexpr float kBinDrop = 3.0f;      // world units the bin sinks when the throw step ends

    engine::Ref<engine::SceneObject> trashCan;
    engine::Ref<engine::SceneObject> startTrashCan;  // only its presence matters: the bin slides in when set
    engine::Ref<engine::SceneObject> defPosTrashCan;
    engine::Ref<engine::SceneObject> flower;
    engine::AssetRef<engine::Sprite> maskWall;
    engine::AssetRef<engine::Sprite> maskTexture;

    void Init() override;
    // The base win show with the "OnWin" report armed again for the same 4 s.
    void Win() override;
    // Tile 0: plain, then popped in at a fixed angle on the same cell; 1 and 2 plain; 3 popped in while
    // turning (the pop-ins under the remote tool_effect flag); other indexes nothing.
    void SpawnTileMap(int index, engine::Vec3 pos) override;
    void ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The base wipe with its exit replaced: tiles cleared, next stage, the wall or texture shape at
    // steps 9 and 5, mask refilled.
    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // Thrown only strictly inside the bin's opening.
    bool ShouldThrowTrash(float x, float y) override;
    // The watering: progress is the can's time over the flower; the step ends on the release after the
    // flower was hidden.
    virtual void SprayWaterStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;
};
