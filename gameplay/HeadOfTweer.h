#pragma once
// The tweezers' tip, a trigger that moves with them. It catches one glass at a time: a loose bit falls
// at once (next frame) and leaves the level's list; the cracked protector rides with the tweezers and
// falls once they are let go. A second glass touched meanwhile is ignored (it stays catchable).
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "gameplay/TemplateFieldCheck.h"

class BaseCustomLv;
class GlassPhone;
class Tweezer;

class HeadOfTweer : public engine::Behaviour, public TemplateFieldCheck {
    TH_COMPONENT(HeadOfTweer)
public:
    static constexpr float kFallDistance = 10.0f;

    engine::Ref<Tweezer> tweezer;
    bool isCatching = false;
    engine::Ref<GlassPhone> curGlassCatching;
    engine::Ref<BaseCustomLv> lv;  // the phone level (a GlassPhoneLevel)

    void OnTriggerEnter(engine::Collider2D* other) override;
    void OnUpdate() override;

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;

private:
    void EndCatch();
};
