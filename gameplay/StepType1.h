#pragma once
// One step of a mask-group level, as the template lists it.
#include "engine/scene/Object.h"
#include "gameplay/BaseStep.h"

class BaseTool;
class MasksOb;
namespace engine {
class SceneObject;
class ParticleEmitter;
}  // namespace engine

struct StepType1 : BaseStep {
    engine::Ref<BaseTool> stepTool;
    engine::Ref<MasksOb> stepMasksOb;  // the group of dirty surfaces the step works on
    int indexSpawnSprite = 0;
    int percentStepWin = 80;
    engine::Ref<engine::SceneObject> BgChange;  // shown as the new background
    bool notMoveInMasksOb = false;
    bool notMoveOutMaskOb = false;
    engine::Ref<engine::ParticleEmitter> vfxEnd;  // played when the step ends

    void Fields(engine::FieldVisitor& v);
};
