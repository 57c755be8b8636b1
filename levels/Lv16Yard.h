#pragma once
// The yard level: two sets of trash go into a bin that slides in, leaves are vacuumed up (alone at
// step 1, together with a wipe at step 4), the chairs are moved aside and back by their buttons (step
// kind MoveChair), surfaces are wiped, and at the last step a box opened by its button gives the key
// while the car pieces are put into place before the win animation shows.
//
// Template: throw steps stand only at indexes 0 (liTrashObs) and 3 (liTrashObs2), the vacuum steps at
// 1 (listTrashVacuum1) and 4 (listTrashVacuum2), whose pieces are tagged "TrashVacuum" for the
// vacuum's nozzle; the steps before 2, 5, 7 and 9 are wipes (entering 2 shows the second vacuum set,
// entering 5, 7 and 9 loads mask1, mask2 and mask3). listPosChair holds one place per chair.
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "gameplay/BaseLvType1.h"
#include "gameplay/LevelCounters.h"

class Lv16Yard : public BaseLvType1, public VacuumLevel {
    TH_COMPONENT(Lv16Yard)
public:
    static constexpr int kFirstThrowStep = 0;   // liTrashObs
    static constexpr int kSecondThrowStep = 3;  // liTrashObs2
    static constexpr int kFirstVacuumStep = 1;  // vacuum only
    static constexpr int kSecondVacuumStep = 4;  // vacuum and wipe
    static constexpr int kShowVacuum2Step = 2;
    static constexpr int kMask1Step = 5;
    static constexpr int kMask2Step = 7;
    static constexpr int kMask3Step = 9;
    static constexpr int kHideChairsStep = 12;  // entered from a wipe, the chairs go
    static constexpr float kBinSlideSeconds = 0.3f;
    static constexpr float kBinFirstDelay = 0.5f;   // also when the ThrowTrash sound plays
    static constexpr float kSecondSoundDelay = 0.2f;
    static constexpr float kBinDrop = 3.0f;
    static constexpr int kSecondSetOrder = 4;  // sorting order of the second trash set once it can be picked
    static constexpr float kChairSeconds = 1.0f;
    static constexpr float kKeySeconds = 1.0f;
    static constexpr float kKeyRise = 0.5f;
    static constexpr float kBoxProgress = 0.5f;
    static constexpr float kPlacedAdvanceSeconds = 1.0f;

    std::vector<engine::Ref<TrashOb>> liTrashObs2;
    std::vector<engine::Ref<engine::SceneObject>> listTrashVacuum1;
    std::vector<engine::Ref<engine::SceneObject>> listTrashVacuum2;
    std::vector<engine::Ref<engine::SceneObject>> listChair;
    std::vector<engine::Ref<engine::SceneObject>> listPosChair;
    std::vector<engine::Ref<engine::Button>> btnMoveChair;
    engine::AssetRef<engine::Sprite> mask1;
    engine::AssetRef<engine::Sprite> mask2;
    engine::AssetRef<engine::Sprite> mask3;
    engine::Ref<engine::SceneObject> carPiece1;  // hidden while the chairs stand aside
    engine::AssetRef<engine::Sprite> carPieceNew;
    engine::Ref<engine::Button> openBox;
    engine::Ref<engine::SceneObject> key;  // comes up out of the box
    engine::Ref<engine::SceneObject> trashCan;
    engine::Ref<engine::SceneObject> defPosTrashCan;
    engine::Ref<engine::SceneObject> animWin;  // shown when the last car piece is placed

    int numOfActiveVacuum = 0;  // vacuum pieces of the step in play still there
    bool isMoved = false;       // the chairs stand aside
    std::vector<engine::Vec3> originPos;  // each chair's first place, taken at the first chair step

    void Init() override;
    // Tile 0 pops in at a fixed angle (under the remote tool_effect flag); tiles 1 to 3 are plain, only
    // with tileMap1 set.
    void SpawnTileMap(int index, engine::Vec3 pos) override;
    // All three actions are the level's own: the bin, the trash set of the index, the second set shown
    // (not yet to be picked) once the first is thrown.
    void ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The base wipe with its frame replaced per index: vacuum only at 1, vacuum and wipe at 4, else a
    // wipe; its exit shows the second vacuum set and loads the mask sprites.
    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The car pieces and the box with the key; placed pieces hide, and the step ends a second after the last.
    void ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The chair buttons: the first chair step moves the chairs aside, the next one brings them back.
    virtual void MoveChairStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    // Thrown only strictly inside the bin's opening.
    bool ShouldThrowTrash(float x, float y) override;

    int& NumOfActiveVacuum() override { return numOfActiveVacuum; }

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;

private:
    void OnChairButton();
    void MoveBin(float delay);
    void DropBin();

    engine::TweenHandle _binDrop;  // the bin sinking away; hides it at its end
};
