#pragma once
// One step of a step-list or picture-list level.
#include "engine/scene/Object.h"
#include "gameplay/BaseStep.h"

class BaseTool;

struct Step : BaseStep {
    engine::Ref<BaseTool> stepTool;
    int indexSpawnSprite = 0;  // which foam tile a spray step stamps
    int percentStepWin = 80;   // goal in percent
};
