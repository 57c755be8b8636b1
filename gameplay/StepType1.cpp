/*
 * Passes the fields of a mask-group step to a visitor under fixed names, including stepType and
 * isSetLargeMask, which come from BaseStep. The header only forward-declares the referenced types,
 * so their full definitions are included here.
 */
#include "gameplay/StepType1.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/BaseTool.h"
#include "gameplay/MasksOb.h"

void StepType1::Fields(engine::FieldVisitor& v) {
    v.Field("stepType", stepType);
    v.Field("isSetLargeMask", isSetLargeMask);
    v.Field("stepTool", stepTool);
    v.Field("stepMasksOb", stepMasksOb);
    v.Field("indexSpawnSprite", indexSpawnSprite);
    v.Field("percentStepWin", percentStepWin);
    v.Field("BgChange", BgChange);
    v.Field("notMoveInMasksOb", notMoveInMasksOb);
    v.Field("notMoveOutMaskOb", notMoveOutMaskOb);
    v.Field("vfxEnd", vfxEnd);
}
