/*
 * Catches trash on contact: the piece is fixed to the tam object, drawn in catch order and removed
 * from the level's floating list. A missing tam stops the catch before anything changes, whereas
 * an unsuitable lv only skips the list update.
 */
#include "gameplay/VotRac.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/TrashOb.h"
#include "gameplay/TrashPoolLevel.h"

void VotRac::OnTriggerEnter(engine::Collider2D* other) {
    if (!other) return;
    TrashOb* trash = other->gameObject()->GetComponent<TrashOb>();
    if (!trash) return;
    if (!tam) {
        TH_LOG_ERROR("VotRac ", sceneObject()->name(), ": tam is not set; nothing is caught");
        return;
    }
    // A caught piece stops colliding, so it cannot trigger another catch.
    other->SetEnabled(false);
    engine::SceneObject* caught = trash->sceneObject();
    caught->SetPosition(tam->position());
    caught->SetParent(tam.get());
    // Starting at 5, the first catch gets order 5 and the next 6, which draws later pieces on top.
    if (auto* look = caught->GetComponent<engine::SpriteRenderer>()) look->sortingOrder = sortIndex;
    ++sortIndex;
    if (auto* pool = dynamic_cast<TrashPoolLevel*>(lv.get())) {
        auto& list = pool->FloatingTrash();
        // Compares object identity and drops every entry for this piece; if it is not listed,
        // nothing changes.
        list.erase(std::remove_if(list.begin(), list.end(), [trash](const auto& t) { return t.get() == trash; }),
                   list.end());
    } else {
        TH_LOG_ERROR("VotRac ", sceneObject()->name(), ": lv is not the yard level; the catch stays on its list");
    }
    AudioManager::Instance()->PlaySFX(AudioClipId::ThrowTrash, 1);
}

void VotRac::Fields(engine::FieldVisitor& v) {
    v.Field("tam", tam);
    v.Field("lv", lv);
    v.Field("sortIndex", sortIndex);
}

void VotRac::FieldProblems(std::vector<FieldProblem>& out) const {
    Require(out, "tam", tam);  // lv may be left to the level that owns the net
}
