/*
 * Drops pooled effects while the watched mask's percentDelete keeps changing. The base tool
 * handles each drag first; then the value is compared with the last one seen, and the timer
 * advances only when they differ.
 */
#include "gameplay/ScissorsTool2.h"

#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/FieldVisitor.h"
#include "gameplay/PlayHost.h"

void ScissorsTool2::OnCreate() {
    // Without vfxCut the pool is never set up, so the drag makes the same test before it spawns.
    if (vfxCut) miniPool.OnInit(vfxCut.get(), kPoolSize, holder.get());
}

void ScissorsTool2::OnPointerDown(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying()) return;
    if (Anim) Anim->SetEnabled(true);
    CleanObject::OnPointerDown(e);
    if (IsStepTool()) ChangeAnim("using");
    sceneObject()->SetLocalScale({1.2f, 1.2f, 1.2f});  // a fixed size, not the press scale
}

void ScissorsTool2::OnPointerUp(const engine::PointerEvent& e) {
    // Not tied to IsPlaying, so animation and scale are reset even when play stops during a press.
    CleanObject::OnPointerUp(e);
    timer = 0.5f;  // the first erasing drag of the next press drops an effect at once
    ChangeAnim("default");
    sceneObject()->SetLocalScale({1, 1, 1});
}

void ScissorsTool2::OnPointerDrag(const engine::PointerEvent& e) {
    CleanObject::OnPointerDrag(e);
    if (!_isDragging || !PlayHost::IsPlaying() || !_spriteMask) return;
    const float erased = _spriteMask->percentDelete;
    if (erased == lastPercentDel) return;
    timer += engine::time::Delta();
    // With 0.03 s added per erasing drag, the next drop comes on the seventh, at 0.21 s.
    if (timer > kEffectInterval) {
        if (vfxCut) miniPool.Spawn(sceneObject()->position(), 0);
        engine::log::Info("CutHair");
        timer = 0;
    }
    lastPercentDel = erased;
}

void ScissorsTool2::Fields(engine::FieldVisitor& v) {
    CleanObject::Fields(v);
    v.Field("vfxCut", vfxCut);
    v.Field("holder", holder);
    v.Field("_spriteMask", _spriteMask);
}

void ScissorsTool2::FieldProblems(std::vector<FieldProblem>& out) const {
    Require(out, "_spriteMask", _spriteMask);
}
