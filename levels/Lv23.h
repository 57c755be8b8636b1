#pragma once
// The earphone-case level: a choose-tool step-list level. The case opens frame by frame and the
// earphones are pulled up out of it (the throw step: they follow the finger only upward and fly off
// once above the keep area); the case is wiped outside, then inside (step 3 moves the erasable mask
// into the case and gives it the case's inner shape); at step 6 the case slides aside, the earphones
// come back and the first two tool trays leave while the next two come in; the earphones are wiped
// with tools whose dirt overlay grows with the wipe; at step 12 the trays and the earphones leave,
// the clean case slides in and the earphones are put back into it, and it closes.
// Half a second after it is created the level starts itself a second time; until then its tools and
// pieces take no input, and a level won, lost or skipped by then, or a paused game, is left as it is.
//
// Template: step 0 throws the earphones (liTrashObs, hidden at start); steps 3, 6 and 11 are clean
// steps; step 12 exists (the arrange step puts listItem back, the left one named "TaiNgheLeft");
// the erasable mask's parent is scaled so that its local y of 49 lies inside the case;
// maxNumOfFailTool must be positive and isChooseToolLv set.
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/AssetRef.h"
#include "gameplay/BaseLvType1.h"
#include "gameplay/PlayHost.h"

class Lv23 : public BaseLvType1 {
    TH_COMPONENT(Lv23)
public:
    static constexpr float kSecondInitDelay = 0.5f;
    static constexpr int kCaseInsideStep = 3;    // the mask moves into the case
    static constexpr int kEarphonesStep = 6;     // case aside, earphones back, trays swapped
    static constexpr int kPutBackStep = 12;      // the second trays and the earphones leave
    static constexpr float kFrameSeconds = 0.3f;           // between the opening case's frames
    static constexpr float kEarphonesReadyDelay = 0.9f;    // throw step start to draggable earphones
    static constexpr float kThrownDelay = 0.5f;            // the last earphone out to the next step
    static constexpr float kMaskInsideLocalY = 49.0f;
    static constexpr float kMaskShapeDelay = 0.5f;
    static constexpr float kTrayDistance = 10.0f;          // trays leave to the level's y -/+ this
    static constexpr float kTraySeconds = 2.0f;
    static constexpr float kFirstTraysDelay = 1.0f;        // step 6 start to the first trays leaving
    static constexpr float kSecondTraysDelay = 4.0f;       // the first trays leaving to the next coming in
    static constexpr float kSwapDelay = 4.0f;              // step 6 start to case aside, earphones back
    static constexpr float kSwapSeconds = 2.0f;
    static constexpr float kCaseAside = 5.0f;              // right of the level's x
    static constexpr float kEarphonesAsideDelay = 1.0f;    // step 12 start to the earphones leaving
    static constexpr float kEarphonesAside = 10.0f;        // right of the level's x
    static constexpr float kCaseInDelay = 1.0f, kCaseInSeconds = 2.0f;  // the clean case at the put-back
    static constexpr float kSlotSeconds = 1.0f;            // a placed earphone slides into its slot
    static constexpr float kCloseDelay = 1.0f;             // the last earphone placed to the case closing
    static constexpr float kCloseSeconds = 1.0f;
    static constexpr float kCloseDrop = 1.0f;              // the closed case settles to the level's y - this
    static constexpr float kPutBackAdvanceDelay = 2.5f;
    static constexpr int kPlacedOrder = 4, kClosedCaseOrder = 100;
    static constexpr const char* kLeftEarphoneName = "TaiNgheLeft";

    // What the throw step keeps while it is in play (a fresh record per entry).
    struct EarphoneThrowState {
        std::vector<engine::Ref<TrashOb>> earphones;  // still to pull out
        float total = 0;
        bool ready = false;  // shown and draggable
        bool advanceScheduled = false;
    };
    // What the put-back step keeps while it is in play.
    struct PutBackState {
        float placed = 0;
        bool closing = false;
    };

    std::vector<engine::AssetRef<engine::Sprite>> sprites;  // the opening case's frames, in order
    engine::Ref<engine::SpriteRenderer> openAirPod;         // shows those frames
    engine::Ref<engine::SceneObject> maskAirPod;            // shown while the earphones are pulled out
    engine::Ref<engine::SceneObject> activeMask;            // shown when the earphones become draggable
    engine::AssetRef<engine::Sprite> maskAirPod2;           // the case's inner shape, from step 3
    engine::Ref<engine::SceneObject> airpodBox;             // the dirty case
    engine::Ref<engine::SceneObject> airpod;                // the earphones' group
    engine::Ref<engine::SceneObject> posOri;                // where the earphones come back to
    engine::Ref<engine::SceneObject> wrapTool1, wrapTool2, wrapTool3, wrapTool4;  // tool trays
    engine::Ref<engine::SceneObject> posWrapTool3, posWrapTool4;
    engine::Ref<engine::SceneObject> arrangeObj;            // the clean case the earphones go back into
    engine::Ref<engine::SceneObject> posArrangeObj;
    engine::AssetRef<engine::Sprite> ObjWin;                // the closed case with the earphones
    engine::Ref<engine::SceneObject> posAirPodEndL, posAirPodEndR;

    void OnCreate() override;
    void Init() override;
    void OnUpdate() override;
    void StartStep() override;
    void ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;

    // The throw step in play (null while another kind plays), for probes and tests.
    const EarphoneThrowState* CurrentEarphoneThrow() const { return earphoneThrow_.get(); }

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;

private:
    void ShowCaseFrame(size_t index);
    void MoveTraysAtEarphonesStep();
    static void SendTrayOut(const engine::Ref<engine::SceneObject>& tray, float y);
    engine::SpriteRenderer* CurrentStageLook() const;

    std::optional<PlayHost::InputHold> inputHold_;  // from creation to the second initialisation
    std::shared_ptr<EarphoneThrowState> earphoneThrow_;
    int throwEntries_ = 0;  // frames and reveals of an earlier entry of the throw step do nothing
};
