/*
 * Shows a caught protector's damage in GotCaughted and drops it in FallDown, reusing the base
 * class's fall. The two calls are separate, so the caller decides how long the protector is
 * carried between them.
 */
#include "gameplay/GlassProtector.h"

#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "gameplay/GlassPiece.h"

void GlassProtector::FallDown(float distance) {
    GlassPhone::FallDown(distance);
    // Set as the fall starts, not when its tween ends.
    isRemoveBreakGlass = true;
}

void GlassProtector::GotCaughted() {
    // The cracks are optional; without them the loose pieces are still shown.
    if (engine::SpriteRenderer* cracks = breakSprite.get()) {
        cracks->sceneObject()->SetActive(true);
        // Fades from the renderer's current alpha up to 1, so cracks already opaque show no fade.
        engine::Tween::To<float>(
            cracks, [cracks] { return cracks->alpha(); }, [cracks](float a) { cracks->SetAlpha(a); }, 1.0f,
            kCrackFadeSeconds);
    }
    ActiveBreakPieces();
}

void GlassProtector::ActiveBreakPieces() {
    if (parentOfBreakPieces)
        parentOfBreakPieces->SetActive(true);
    else
        TH_LOG_ERROR("GlassProtector ", sceneObject()->name(), ": parentOfBreakPieces is not set");
}

void GlassProtector::Fields(engine::FieldVisitor& v) {
    v.Field("breakSprite", breakSprite);
    v.Field("breakPieces", breakPieces);
    v.Field("parentOfBreakPieces", parentOfBreakPieces);
    v.Field("isRemoveBreakGlass", isRemoveBreakGlass);
}

void GlassProtector::FieldProblems(std::vector<FieldProblem>& out) const {
    Require(out, "parentOfBreakPieces", parentOfBreakPieces);
}
