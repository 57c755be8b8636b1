#pragma once
// The cracked screen protector: caught, it shows its cracks and the loose pieces under it, rides with
// the tweezers, and falls once they are let go.
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GlassPhone.h"
#include "gameplay/TemplateFieldCheck.h"

class GlassPiece;

class GlassProtector : public GlassPhone, public TemplateFieldCheck {
    TH_COMPONENT(GlassProtector)
public:
    static constexpr float kCrackFadeSeconds = 0.3f;

    engine::Ref<engine::SpriteRenderer> breakSprite;  // the cracks
    std::vector<engine::Ref<GlassPiece>> breakPieces;
    engine::Ref<engine::SceneObject> parentOfBreakPieces;
    bool isRemoveBreakGlass = false;

    void FallDown(float distance) override;
    void GotCaughted();
    void ActiveBreakPieces();

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;
};
