/*
 * Step logic that holds no state of its own: what it changes is the level passed in. StartStep
 * looks up the step's action in the level's own table, Update runs the step machine and then tests
 * for the loss, and InitAgain runs the level's Init again.
 */
#include "levels/ChooseToolRules.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/BaseLvType1.h"
#include "gameplay/LevelHost.h"
#include "gameplay/PlayHost.h"

bool ChooseToolRules::FailLimitReached(const BaseCustomLv& level) {
    return level.maxNumOfFailTool > 0 && level.NumOfFailTool() >= level.maxNumOfFailTool;
}

void ChooseToolRules::StartStep(BaseLvType1& level, bool sendPreviousBack) {
    level.isFinishStep = false;
    level.isWinStep = false;
    level.percentStep = 0;
    // The old tool is sent back before curStepToolOb is overwritten below; after that nothing here
    // names it.
    if (BaseTool* previous = level.curStepToolOb.get(); previous && sendPreviousBack) previous->MoveBack();
    const StepEntry* step = level.CurrentStep();
    if (!step) {
        TH_LOG_ERROR(level.sceneObject()->name(), ": step ", level.curStepIndex, " is outside the ", level.steps.size(),
                     " steps; nothing starts");
        level.curStepToolOb.Reset();
        return;
    }
    level.curStepToolOb = step->stepTool;
    if (level.vfxWin) level.vfxWin->SetActive(false);
    const auto entry = level.stepActions.find(step->stepType);
    if (entry != level.stepActions.end() && entry->second) entry->second();
}

void ChooseToolRules::Update(BaseLvType1& level) {
    if (level.isFinish) return;
    level._mainStep.Execute();
    // isFinish is tested again because Execute may have just ended the level, and a level won in
    // this frame must not also be lost.
    if (!level.isFinish && FailLimitReached(level)) level.Lose();
}

void ChooseToolRules::InitAgain(BaseLvType1& level) {
    if (level.isFinish) return;
    level.Init();
    if (PlayHost::State() != GameState::Playing) return;
    if (LevelHost* host = LevelHost::Current()) host->SwitchGameState(GameState::Playing);
}
