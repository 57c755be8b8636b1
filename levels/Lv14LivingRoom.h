#pragma once
// The living-room level with two props in the way: when step 1 starts the first prop is lifted (it
// grows a little) and carried off screen, and the step tool comes in once it has gone; when step 6
// starts the second prop is carried off while the first one comes back, and step 6's dirt and tool
// appear once it stands again, its own picture then wiped with that dirt. All steps are wipes and
// sprays; step 0 is entered once (the base initialisation).
//
// Template: steps 0 and 5 are wipes (their exits move the props). Every stage shows whole until its
// wipe starts and then only inside the mask, so dirt is on screen from the start unless a prop stands
// over it. objMove1's own sprite renderer is the part of it wiped at step 6.
#include <functional>
#include <vector>

#include "gameplay/BaseLvType1.h"

class Lv14LivingRoom : public BaseLvType1 {
    TH_COMPONENT(Lv14LivingRoom)
public:
    static constexpr int kFirstPropStep = 1;   // objMove1 leaves when this step starts
    static constexpr int kSecondPropStep = 6;  // objMove2 leaves and objMove1 returns
    static constexpr float kLiftScale = 1.1f;
    static constexpr float kLiftSeconds = 0.5f;
    static constexpr float kFirstLeaveSeconds = 1.0f;
    static constexpr float kSecondLeaveSeconds = 1.5f;
    static constexpr float kReturnSeconds = 2.0f;
    static constexpr float kRestoreScaleSeconds = 1.0f;

    engine::Ref<engine::SceneObject> objMove1;
    engine::Ref<engine::SceneObject> objMove2;
    engine::Vec3 posOri;         // where objMove1 returns to
    engine::Vec3 posOffScreen;   // where objMove1 goes at step 1
    engine::Vec3 posOffScreen2;  // where objMove2 goes at step 6
    engine::Vec3 sizeOri{1, 1, 1};  // run time: the scale of the prop sent off screen last

    // The base start, except that at steps 1 and 6 the new step tool waits for the props.
    void StartStep() override;
    // The base stage change, except that step 6's stage stays hidden until objMove1 is back.
    void ChangeMaskOb() override;
    // Tile 0 pops in at a fixed angle (under the remote tool_effect flag); tiles 1 to 3 are plain.
    void SpawnTileMap(int index, engine::Vec3 pos) override;
    // Its own wipe: the step's percentStepWin as the goal, and the prop moves in the exit.
    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;

    // Records the scale in sizeOri, scales to targetScale (scaleTime), moves to target (moveTime), then
    // scales back to sizeOri over 1 s, hides the object at once and runs `then`. In-out quad eases.
    void MoveOffScreen(engine::SceneObject* object, engine::Vec3 target, float moveTime, engine::Vec3 targetScale,
                       float scaleTime, std::function<void()> then);
    // Shows the object and moves it to posOri (moveTime, in-out quad), then runs `then`.
    void MoveReturn(engine::SceneObject* object, float moveTime, std::function<void()> then);

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;

private:
    // The step tool of the moment slides from startPosTool to defaultPosTool.
    void SlideStepToolIn();
};
