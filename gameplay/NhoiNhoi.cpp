/*
 * Keeps the level's list of stuffing bits in step with the bits: each adds itself at start and
 * takes itself off when the sweeper touches it. Both go through ListOf, and when that finds no
 * list they change nothing on the level.
 */
#include "gameplay/NhoiNhoi.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/LevelCounters.h"

namespace {
StuffingLevel* ListOf(const engine::Ref<BaseCustomLv>& level, const engine::SceneObject* bit) {
    // A null reference also casts to null, so an unset level takes the same logged path as one of
    // the wrong type.
    auto* list = dynamic_cast<StuffingLevel*>(level.get());
    if (!list) TH_LOG_ERROR("NhoiNhoi ", bit->name(), ": _lvDemo3 keeps no list of stuffing bits");
    return list;
}
}  // namespace

void NhoiNhoi::OnStart() {
    if (StuffingLevel* lv = ListOf(_lvDemo3, sceneObject())) lv->StuffingBits().push_back(this);
}

void NhoiNhoi::OnTriggerEnter(engine::Collider2D* other) {
    if (!other || other->gameObject()->name() != kSweeperName) return;
    sceneObject()->SetActive(false);
    if (StuffingLevel* lv = ListOf(_lvDemo3, sceneObject()))
        std::erase_if(lv->StuffingBits(), [this](const engine::Ref<NhoiNhoi>& b) { return b.get() == this; });
}

void NhoiNhoi::Fields(engine::FieldVisitor& v) { v.Field("_lvDemo3", _lvDemo3); }

void NhoiNhoi::FieldProblems(std::vector<FieldProblem>& out) const {
    Require(out, "_lvDemo3", _lvDemo3);
}
