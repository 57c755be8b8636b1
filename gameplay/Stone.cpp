/*
 * Keeps a count of touching stones, picks the nearest place on request, and then either sets the
 * stone there or slides it back to posDefault. CanAssemble has to run before MoveIn, because it
 * chooses posCorrect. Press and release both obey _canDrag, which is off during a slide and after
 * placing.
 */
#include "gameplay/Stone.h"

#include <algorithm>
#include <limits>

#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/detail/MoveToMarker.h"

using engine::Vec2;

namespace {
bool IsStone(engine::Collider2D* other) { return other && other->gameObject()->GetComponent<Stone>(); }
}  // namespace

void Stone::Init(BaseCustomLv* lv) {
    BaseObDeran::Init(lv);
    sceneObject()->SetActive(true);
    _spriteRend = sceneObject()->GetComponent<engine::SpriteRenderer>();
    sceneObject()->SetLocalScale({1, 1, 1});
    // A press turns the stone upright, so MoveBack needs this angle to restore how it lay.
    defaultRo = sceneObject()->rotation();
}

void Stone::OnPointerDown(const engine::PointerEvent& e) {
    if (!_canDrag) return;
    BaseObDeran::OnPointerDown(e);
    sceneObject()->SetLocalScale({1.2f, 1.2f, 1});
    sceneObject()->SetRotation(0);
    BringToFront();
}

void Stone::OnPointerUp(const engine::PointerEvent& e) {
    if (!_canDrag) return;
    BaseObDeran::OnPointerUp(e);
}

void Stone::OnTriggerEnter(engine::Collider2D* other) {
    if (!IsStone(other)) return;
    ++touching_;
    _isColWithOther = true;
}

void Stone::OnTriggerExit(engine::Collider2D* other) {
    if (!IsStone(other)) return;
    // The clamp keeps an exit without a counted enter from going below zero; at -1 the next enter
    // would give 0 and the contact would be missed.
    touching_ = std::max(0, touching_ - 1);
    _isColWithOther = touching_ > 0;
}

// A touching stone is refused before any search, which leaves posCorrect as it was. Otherwise
// posCorrect becomes the nearest place even when that is too far and the result is false.
bool Stone::CanAssemble() {
    if (_isColWithOther) return false;
    const Vec2 here = sceneObject()->position().xy();
    engine::SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& place : posCorrects) {
        if (!place) continue;
        const float d = Vec2::Distance(here, place->position().xy());
        // Empty entries are skipped, and the strict comparison lets the earlier of two equally
        // near places win.
        if (d < best) {
            best = d;
            nearest = place.get();
        }
    }
    if (!nearest) return false;
    posCorrect = nearest;
    // The limit itself is outside: 0.49 fits, 0.5 does not.
    return best < kSnapDistance;
}

void Stone::MoveIn() {
    if (!posCorrect) {
        TH_LOG_ERROR(sceneObject()->name(), ": MoveIn needs a chosen place; not placed");
        return;
    }
    // Only x and y come from the place; the stone keeps its own depth.
    sceneObject()->SetPosition({posCorrect->position().xy(), sceneObject()->position().z});
    sceneObject()->SetLocalRotation(posCorrect->rotation());
    sceneObject()->SetLocalScale({1, 1, 1});
    if (engine::SpriteRenderer* look = Look()) look->SetSortingLayerName("Mask");
    _canDrag = false;
}

void Stone::MoveBack() {
    Move(posDefault.get(), kBackSpeed, 0, engine::Ease::Linear, true);
    // Scale and angle change at once, while the slide runs on over later frames.
    sceneObject()->SetLocalScale({1, 1, 1});
    sceneObject()->SetRotation(defaultRo);
}

// A false result from MoveToMarker leaves _canDrag unchanged.
void Stone::Move(engine::SceneObject* pos, float speed, float delay, engine::Ease ease, bool isActiveEnd) {
    // The slide ends in a later frame's tween pass, so dragging is off until it arrives.
    if (gameplay::detail::MoveToMarker(sceneObject(), pos, speed, delay, ease, isActiveEnd, [this] { _canDrag = true; }))
        _canDrag = false;
}

void Stone::Fields(engine::FieldVisitor& v) {
    BaseObDeran::Fields(v);
    v.Field("_canDrag", _canDrag);
    v.Field("posDefault", posDefault);
    v.Field("posCorrect", posCorrect);
    v.Field("posCorrects", posCorrects);
}

void Stone::FieldProblems(std::vector<FieldProblem>& out) const {
    Require(out, "posDefault", posDefault);
    if (posCorrects.empty()) out.push_back({"posCorrects", "a stone needs at least one place"});
    // The index goes into the field name, so an empty third entry is reported as posCorrects[2].
    for (size_t i = 0; i < posCorrects.size(); ++i)
        if (!posCorrects[i]) out.push_back({engine::Str("posCorrects[", i, "]"), "required reference is empty"});
}
