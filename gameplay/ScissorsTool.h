#pragma once
// Scissors that cut separate fabric pieces (colliders tagged "FabricPiece") by touching them. Each
// piece is cut once: counted off on the fabric level, flung down by forceCurve over its first second
// with a random spin, and hidden 1 s later (a piece without a rigid body is counted only). After a
// cut the scissors rest 0.3 s (their collider is no trigger meanwhile), so they cut at most one piece
// per 0.3 s; a piece touched during the rest can be cut when touched again.
#include <random>
#include <set>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Routine.h"
#include "gameplay/BaseTool.h"

class ScissorsTool : public BaseTool {
    TH_COMPONENT(ScissorsTool)
public:
    static constexpr const char* kFabricTag = "FabricPiece";
    static constexpr float kCutPause = 0.3f;
    static constexpr float kFlingSeconds = 1.0f;

    std::set<uint64_t> triggeredObj;         // the pieces cut so far (object ids)
    std::vector<engine::Vec2> forceCurve;    // (seconds, strength) keys, linear between them
    engine::Ref<engine::BoxCollider2D> _boxCollider2D;
    bool isCutting = false;

    void OnStart() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnTriggerEnter(engine::Collider2D* other) override;

    // forceCurve at `seconds`: the first key's value before it, the last one's after it, 0 when empty.
    float ForceAt(float seconds) const;
    // How many pieces were cut (also those cut and hidden since).
    size_t CutCount() const { return triggeredObj.size(); }

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine Fling(engine::Ref<engine::Rigidbody2D> body);

    std::mt19937 random_{std::random_device{}()};
};
