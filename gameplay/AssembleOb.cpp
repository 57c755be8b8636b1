/*
 * Moves a part between its home, the player's hand and its place. The caller asks one of the
 * CanAssemble methods first and then calls the matching MoveIn method or MoveBack; posCorrect
 * carries the chosen place between the two calls. _canDrag gates both pointer handlers and is off
 * during a slide back and after the part is locked.
 */
#include "gameplay/AssembleOb.h"

#include <limits>

#include "core/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/detail/MoveToMarker.h"

using engine::Vec2;

void AssembleOb::Init(BaseCustomLv* lv) {
    BaseObDeran::Init(lv);
    sceneObject()->SetActive(true);
    _spriteRend = sceneObject()->GetComponent<engine::SpriteRenderer>();
    sceneObject()->SetLocalScale(defaultScale);
    // Records the resting rotation that BackDefaultState returns to, so Init must run while the
    // piece is not turned by a press.
    defaultRo = sceneObject()->localRotation();
}

void AssembleOb::OnPointerDown(const engine::PointerEvent& e) {
    if (!_canDrag) return;
    BaseObDeran::OnPointerDown(e);
    sceneObject()->SetLocalScale(pressScale);
    sceneObject()->SetRotation(pressRo.z);
    BringToFront();
}

void AssembleOb::OnPointerUp(const engine::PointerEvent& e) {
    if (!_canDrag) return;
    BaseObDeran::OnPointerUp(e);
}

bool AssembleOb::CanAssemble(float maxDistance) const {
    if (!posCorrect) return false;
    return Vec2::Distance(sceneObject()->position().xy(), posCorrect->position().xy()) < maxDistance;
}

// Picks the nearest place that is still active; on a tie the earlier one in the list wins. With
// free places at 0.7 and 0.3 it takes the second and returns true.
bool AssembleOb::CanAssembleMultiplePlaces() {
    const Vec2 here = sceneObject()->position().xy();
    engine::SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& place : posCorrects) {
        if (!place || !place->activeInHierarchy()) continue;  // taken
        const float d = Vec2::Distance(here, place->position().xy());
        if (d < best) {
            best = d;
            nearest = place.get();
        }
    }
    if (!nearest) return false;
    // Stored even when the place is too far: a single free place at 0.6 returns false but is now
    // posCorrect. Call MoveInMultiplePlaces only after a true result.
    posCorrect = nearest;
    return best < kSnapDistance;
}

// Reads posCorrect without a check, so both callers test it first.
void AssembleOb::LockAtPlace(engine::Vec3 at) {
    sceneObject()->SetPosition(at);
    sceneObject()->SetLocalRotation(posCorrect->rotation());
    if (engine::SpriteRenderer* look = Look()) look->SetSortingLayerName("Mask2");
    if (col) col->SetEnabled(false);
    _canDrag = false;
}

void AssembleOb::MoveIn() {
    if (!posCorrect) {
        TH_LOG_ERROR(sceneObject()->name(), ": MoveIn needs posCorrect; not placed");
        return;
    }
    AudioManager::Instance()->PlaySFX(AudioClipId::PutInSound, 1);
    // Takes x and y from the place but keeps the piece's own z; MoveInMultiplePlaces takes the
    // place's z as well.
    LockAtPlace({posCorrect->position().xy(), sceneObject()->position().z});
}

void AssembleOb::MoveInMultiplePlaces() {
    if (!posCorrect) {
        TH_LOG_ERROR(sceneObject()->name(), ": MoveInMultiplePlaces needs a chosen place; not placed");
        return;
    }
    LockAtPlace(posCorrect->position());
    posCorrect->SetActive(false);  // no other piece takes this place
}

// Scale and rotation return at once, even while the slide is still running. With isMoving false
// the piece stays where it was dropped and only its pose is reset.
void AssembleOb::MoveBack(bool isMoving) {
    if (isMoving) Move(posDefault.get(), kBackSpeed, 0, engine::Ease::Linear, true);
    BackDefaultState();
}

void AssembleOb::Move(engine::SceneObject* pos, float speed, float delay, engine::Ease ease, bool isActiveEnd) {
    // The slide ends in a later frame's tween pass, so dragging is off until it arrives.
    if (gameplay::detail::MoveToMarker(sceneObject(), pos, speed, delay, ease, isActiveEnd, [this] { _canDrag = true; }))
        _canDrag = false;
}

void AssembleOb::BackDefaultState() {
    sceneObject()->SetLocalScale(defaultScale);
    sceneObject()->SetLocalRotation(defaultRo);
}

void AssembleOb::Fields(engine::FieldVisitor& v) {
    BaseObDeran::Fields(v);
    v.Field("defaultScale", defaultScale);
    v.Field("pressScale", pressScale);
    v.Field("pressRo", pressRo);
    v.Field("posDefault", posDefault);
    v.Field("posCorrect", posCorrect);
    v.Field("posCorrects", posCorrects);
    v.Field("_orderAssemble", _orderAssemble);
    v.Field("_canDrag", _canDrag);
}

// One of posCorrect and posCorrects is enough. Empty list entries are reported by index, although
// CanAssembleMultiplePlaces skips them during play.
void AssembleOb::FieldProblems(std::vector<FieldProblem>& out) const {
    Require(out, "posDefault", posDefault);
    if (!posCorrect && posCorrects.empty()) out.push_back({"posCorrect", "neither posCorrect nor posCorrects names a place"});
    for (size_t i = 0; i < posCorrects.size(); ++i)
        if (!posCorrects[i]) out.push_back({engine::Str("posCorrects[", i, "]"), "required reference is empty"});
}
