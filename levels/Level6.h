#pragma once
// A toilet cleaned picture by picture: spray and wipe steps over the list of toilet pictures, a wipe
// of the wall behind it, and a drop step: the player drops the cleaning tablet into the bowl, which
// starts the flush (the swirl turns and fades while the dirt in the bowl shrinks away) and the flush's
// end starts the next step.
//
// Template: the drop step's tool is the tablet, `posThrowMin` / `posThrowMax` the bowl rectangle; the
// wipe whose exit enters step 8 loads the wall's shape (`maskWall`) into the mask at scale 200; the drop
// step's exit keeps its picture shown under the next one and loads that one into the mask.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/SceneObject.h"
#include "levels/BasePictureListLv.h"

class Level6 : public BasePictureListLv {
    TH_COMPONENT(Level6)
public:
    static constexpr int kWallStep = 8;             // the wipe exit that enters it loads maskWall
    static constexpr float kWallMaskScale = 200.0f;
    static constexpr float kToolInSeconds = 0.5f;
    static constexpr float kDirtInSeconds = 0.25f;    // the bowl's dirt grows in as the drop starts
    static constexpr float kSwirlTurnSeconds = 2.0f;
    static constexpr float kSwirlDegrees = 1080.0f;
    static constexpr float kFlushDirtDelay = 0.5f;    // swirl shown, then the dirt and the swirl go
    static constexpr float kDirtOutSeconds = 1.0f;
    static constexpr float kSwirlFadeSeconds = 2.5f;
    static constexpr float kFlushEndDelay = 2.5f;     // then the swirl hides and the next step starts
    static constexpr const char* kDoneTrigger = "done";

    // Template fields beyond the family's (declaration order).
    engine::Ref<engine::SceneObject> objDirt;   // the dirt in the bowl
    engine::Ref<engine::SceneObject> objFlush;  // the flush swirl
    engine::AssetRef<engine::Sprite> maskWall;  // the wall's dirt shape

    // The family's fields under this level's names.
    std::vector<engine::Ref<engine::SceneObject>>& toilets = pictures;
    engine::Ref<engine::SceneObject>& curToiletOb = curPictureOb;
    int& _curStepIndex = curStepIndex;
    int& _curObIndex = curPictureIndex;
    int& _indexSpawnSprite = indexSpawnSprite;
    engine::Vec2& _lastPosMouse = lastPosMouse;

    Level6();

    KindRule RuleFor(StepType kind) const override;
    void BuildStep(StepType kind, MainStep::Action& onEnter, MainStep::Action& onExecute,
                   MainStep::Action& onExit) override;
    void SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void DropStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    void OnUpdate() override;

    // The next picture; `keepShown` leaves the current one shown under it.
    void ChangeMaskOb(bool keepShown);
    // The win show's and the family's form: the current picture is hidden.
    void ChangeMaskOb() override { ChangeMaskOb(false); }
    // 0 and 3 pop onto tileMap at a fixed angle, 1 pops spinning onto tileMap1, 2 and 4 are placed plainly on tileMap1.
    void SpawnTileMap(int index, engine::Vec3 pos) override;

    // True while the flush runs (from the drop until the next step starts).
    bool IsFlushing() const { return flushing_; }

    void Fields(engine::FieldVisitor& v) override;
    // The family's checks; each drop step that is not the last shows one more picture; the drop's
    // tablet, bowl rectangle, dirt and swirl; the wall's shape when a wipe enters step 8.
    void FieldProblems(std::vector<FieldProblem>& out) const override;

private:
    // Starts the flush unless it runs; nothing in the level calls it, a template animation may by its
    // name "RunAnimFlush".
    void RunAnimFlush();
    // The timed flush: the swirl turns and fades, the dirt shrinks, then the advance rule.
    engine::Routine FlushWater();
    // The advance after the flush; a flush that ends while the level is lost waits for a revive.
    void EndFlush();

    bool flushing_ = false;
    bool advanceAfterRevive_ = false;
};
