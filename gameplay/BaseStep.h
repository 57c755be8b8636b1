#pragma once
// Common part of a level's step records.
#include "gameplay/StepType.h"

struct BaseStep {
    StepType stepType = StepType::None;
    bool isSetLargeMask = false;  // the goal is derived from the mask's on-screen share
};
