/*
 * Cuts fabric pieces on contact. A touch records the piece, lowers the level's count and starts
 * the rest, which a timed call ends; a piece with a rigid body also gets a routine that drives its
 * velocity from forceCurve at each physics step. The pointer handlers change only animation and
 * scale around the base tool's handling.
 */
#include "gameplay/ScissorsTool.h"

#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/FieldVisitor.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/LevelCounters.h"
#include "gameplay/PlayHost.h"

namespace {
uint64_t KeyOf(const engine::SceneObject* object) {
    // The index fills the high 32 bits and the generation the low ones: index 3, generation 2
    // gives 0x300000002. Objects that share an index but differ in generation keep separate keys.
    return (static_cast<uint64_t>(object->id().index) << 32) | object->id().generation;
}
}  // namespace

void ScissorsTool::OnStart() { _boxCollider2D = sceneObject()->GetComponent<engine::BoxCollider2D>(); }

void ScissorsTool::OnPointerDown(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying()) return;
    BaseTool::OnPointerDown(e);  // ignores an unusable tool; the look below changes anyway
    if (Anim) Anim->SetEnabled(true);
    if (IsStepTool()) ChangeAnim("using");
    sceneObject()->SetLocalScale(_pressScale);
}

void ScissorsTool::OnPointerUp(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying()) return;
    BaseTool::OnPointerUp(e);
    ChangeAnim("default");
    sceneObject()->SetLocalScale(_defaultScale);
}

float ScissorsTool::ForceAt(float seconds) const {
    if (forceCurve.empty()) return 0;
    if (seconds <= forceCurve.front().x) return forceCurve.front().y;
    for (size_t i = 1; i < forceCurve.size(); ++i) {
        const engine::Vec2 a = forceCurve[i - 1], b = forceCurve[i];
        // Keys must be in ascending time order for this search. Keys (0, 1) and (1, 0) give 0.75
        // at 0.25 s.
        if (seconds <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (seconds - a.x) / (b.x - a.x) : b.y;
    }
    return forceCurve.back().y;
}

void ScissorsTool::OnTriggerEnter(engine::Collider2D* other) {
    // isCutting is tested before the piece is recorded, so a touch during the rest does not use up
    // the piece's single cut.
    if (isCutting || !other || !other->gameObject()->CompareTag(kFabricTag)) return;
    engine::SceneObject* piece = other->gameObject();
    if (!triggeredObj.insert(KeyOf(piece)).second) return;  // cut already
    isCutting = true;
    if (auto* lv = dynamic_cast<FabricCutLevel*>(level()))
        --lv->SumOfActiveFabric();
    else
        TH_LOG_ERROR("ScissorsTool ", sceneObject()->name(), ": its level keeps no fabric count; the cut is not counted");
    if (_boxCollider2D) _boxCollider2D->SetIsTrigger(false);
    Invoke("EndCut", kCutPause, [this] {
        if (_boxCollider2D) _boxCollider2D->SetIsTrigger(true);
        isCutting = false;
    });
    auto* body = piece->GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    StartRoutine(Fling(body));
    std::uniform_real_distribution<float> spin(-10, 10);
    // A draw from -10 to 10 times 30 gives a spin between -300 and 300.
    body->SetAngularVelocity(spin(random_) * 30);
    // Held as a Ref and tested again when the call fires, since the piece may be gone by then.
    const engine::Ref<engine::SceneObject> cut(piece);
    Invoke("HidePiece", kFlingSeconds, [cut] {
        if (cut) cut->SetActive(false);
    });
}

engine::Routine ScissorsTool::Fling(engine::Ref<engine::Rigidbody2D> body) {
    std::uniform_real_distribution<float> sideways(-1, 1);
    for (float elapsed = 0; elapsed < kFlingSeconds; elapsed += engine::FrameTime::fixedDeltaTime) {
        // Tested after each wait, because the body may go away between physics steps.
        if (!body) co_return;
        const float v = ForceAt(elapsed);
        engine::log::Info(engine::Str("force= ", v));
        // Overwrites the velocity at each step: strength 0.5 means 15 downwards, while the
        // sideways part is redrawn between -1 and 1.
        body->SetVelocity({-sideways(random_), -30 * v});
        co_await engine::FixedStep();
    }
}

void ScissorsTool::Fields(engine::FieldVisitor& v) {
    BaseTool::Fields(v);
    v.Field("forceCurve", forceCurve);
}
