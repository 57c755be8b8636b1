#pragma once
// Scissors that cut hair: a wiping tool over a mask of hair that drops little cut-hair effects, one
// each 0.2 s of dragging while the mask is actually being erased (none over an area with nothing
// left). The first erasing drag after a press drops one at once. Effects come from a pool of 10.
#include "core/MiniPool.h"
#include "engine/render/ParticleEmitter.h"
#include "gameplay/AnimSpriteMask.h"
#include "gameplay/CleanObject.h"
#include "gameplay/TemplateFieldCheck.h"

class ScissorsTool2 : public CleanObject, public TemplateFieldCheck {
    TH_COMPONENT(ScissorsTool2)
public:
    static constexpr float kEffectInterval = 0.2f;
    static constexpr int kPoolSize = 10;

    engine::Ref<engine::ParticleEmitter> vfxCut;  // the cut-hair effect
    engine::Ref<engine::SceneObject> holder;      // parent of the pooled effects
    engine::Ref<AnimSpriteMask> _spriteMask;      // the mask whose erasing is watched
    float lastPercentDel = 0;
    MiniPool<engine::ParticleEmitter> miniPool;
    float timer = 0.2f;  // seconds since the last effect

    void OnCreate() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent& e) override;
    void OnTriggerEnter(engine::Collider2D*) override {}

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;
};
