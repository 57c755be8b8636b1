#pragma once
// A carpet cleaned picture by picture: spray and wipe steps over the list of carpet pictures. Two wipes
// make the carpet wet: their overlay grows from half size while the rag rubs and dries away (fades)
// when the wipe ends; one wipe loads a second dirt shape into the mask, which keeps it for the rest of
// the level. A throw step passes straight on to the next step.
//
// Template: the wet wipes are step indexes 4 and 8, the second shape is loaded at index 5; the rag's
// scene object is named "ragClean" (only it grows the overlays); the last step has a tool.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/SceneObject.h"
#include "levels/BasePictureListLv.h"

class Level9 : public BasePictureListLv {
    TH_COMPONENT(Level9)
public:
    static constexpr int kWetStep = 4;         // wipe with objMaskWater
    static constexpr int kSecondMaskStep = 5;  // wipe that loads maskSprite2
    static constexpr int kWetStep2 = 8;        // wipe with objMaskWater2
    static constexpr float kToolInSeconds = 0.6f;
    static constexpr float kWetStartScale = 0.5f;
    static constexpr float kWetFadeSeconds = 1.5f;
    static constexpr float kSecondMaskScale = 100.0f;
    static constexpr const char* kRagName = "ragClean";

    // Template fields beyond the family's (declaration order).
    engine::AssetRef<engine::Sprite> maskSprite2;  // the dirt shape of the wipe at kSecondMaskStep
    engine::Ref<engine::SceneObject> objMaskWater;   // wet overlay of the wipe at kWetStep
    engine::Ref<engine::SceneObject> objMaskWater2;  // wet overlay of the wipe at kWetStep2

    // The family's fields under this level's names.
    std::vector<engine::Ref<engine::SceneObject>>& carpets = pictures;
    engine::Ref<engine::SceneObject>& _curCarpetOb = curPictureOb;
    int& _curStepIndex = curStepIndex;
    int& _curObIndex = curPictureIndex;
    int& _indexSpawnSprite = indexSpawnSprite;
    engine::Vec2& _lastPosMouse = lastPosMouse;

    Level9();

    KindRule RuleFor(StepType kind) const override;
    void ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;

    void Fields(engine::FieldVisitor& v) override;
    // The family's checks, and the hooks' objects when the steps reach their indexes.
    void FieldProblems(std::vector<FieldProblem>& out) const override;

protected:
    // The level-base CheckWin, then the advance rule.
    void CheckWin() override;

private:
    // The overlay a wipe at `index` grows, or null.
    engine::SceneObject* WetOverlayAt(int index) const;
    static void FadeOut(engine::SceneObject* overlay);
};
