/*
 * Moves a piece between two places, one trip per Init. Init enables the collider and sets _active,
 * the pointer methods swap the picture and leave the rest to TrashOb, and Done places the piece,
 * flips _state and locks it again. Another trip, such as the way back, needs a new Init.
 */
#include "gameplay/ClothesOb.h"

#include "core/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/BaseCustomLv.h"

void ClothesOb::OnCreate() {
    if (spOb) spOb->sortingOrder = orderLayerBefore;
    if (!boxCol) {
        boxCol = sceneObject()->GetComponent<engine::BoxCollider2D>();
        if (!boxCol) boxCol = sceneObject()->AddComponent<engine::BoxCollider2D>();
    }
    boxCol->SetEnabled(false);  // untouchable until the level starts it
}

void ClothesOb::Init(BaseCustomLv* lv) {
    TrashOb::Init(lv);
    _active = true;
    if (boxCol) boxCol->SetEnabled(true);
}

// Without a renderer nothing happens; a missing picture is logged and the old sprite stays.
void ClothesOb::Show(size_t index) {
    if (!spOb) return;
    if (index < listSp.size())
        spOb->SetSprite(listSp[index].Shared());
    else
        TH_LOG_ERROR("ClothesOb ", sceneObject()->name(), ": listSp needs three sprites; picture ", index, " missing");
}

void ClothesOb::OnPointerDown(const engine::PointerEvent& e) {
    if (!_active) return;
    TrashOb::OnPointerDown(e);
    Show(1);
    if (spOb) spOb->sortingOrder = 100;
}

void ClothesOb::OnPointerDrag(const engine::PointerEvent& e) {
    if (_active) TrashOb::OnPointerDrag(e);
}

void ClothesOb::OnPointerUp(const engine::PointerEvent& e) {
    TrashOb::OnPointerUp(e);
    // Reads _state after the base call, so if Done ran during it the picture fits the new state.
    Show(_state == 1 ? 0 : 2);
}

// From _state 1 the piece goes to correctPos with picture 2 and orderLayerAfter, and _state
// becomes -1; the next call reverses that. A missing target returns before anything changes, so
// the piece stays active.
void ClothesOb::Done() {
    const bool putAway = _state == 1;
    engine::SceneObject* target = putAway ? correctPos.get() : defaultPos.get();
    if (!target) {
        TH_LOG_ERROR("ClothesOb ", sceneObject()->name(), ": correctPos and defaultPos must be set; not moved");
        return;
    }
    Show(putAway ? 2 : 0);
    if (spOb) spOb->sortingOrder = putAway ? orderLayerAfter : orderLayerBefore;
    _state = -_state;
    sceneObject()->SetPosition(target->position());
    _active = false;
    if (boxCol) boxCol->SetEnabled(false);
    AudioManager::Instance()->PlaySFX(AudioClipId::ThrowClothes, 1);
}

void ClothesOb::Fields(engine::FieldVisitor& v) {
    TrashOb::Fields(v);
    v.Field("correctPos", correctPos);
    v.Field("defaultPos", defaultPos);
    v.Field("spOb", spOb);
    v.Field("listSp", listSp);
    v.Field("_state", _state);
    v.Field("orderLayerBefore", orderLayerBefore);
    v.Field("orderLayerAfter", orderLayerAfter);
    v.Field("boxCol", boxCol);
}

// boxCol is not required, since OnCreate finds or adds one.
void ClothesOb::FieldProblems(std::vector<FieldProblem>& out) const {
    Require(out, "correctPos", correctPos);
    Require(out, "defaultPos", defaultPos);
    Require(out, "spOb", spOb);
    if (listSp.size() != 3) out.push_back({"listSp", engine::Str("needs 3 sprites (lying, held, put away), has ", listSp.size())});
}
