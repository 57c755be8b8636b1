/*
 * Remembers where a part sat when the level initialised it and measures later how far it has been
 * dragged from there. The measurement has meaning only after Init.
 */
#include "gameplay/DisAssembleOb.h"

#include "engine/scene/FieldVisitor.h"
#include "gameplay/BaseCustomLv.h"

void DisAssembleOb::Init(BaseCustomLv* lv) {
    BaseObDeran::Init(lv);
    sceneObject()->SetActive(true);
    if (col) col->SetEnabled(true);
    _startPos = sceneObject()->position().xy();
}

void DisAssembleOb::OnPointerDown(const engine::PointerEvent& e) {
    BaseObDeran::OnPointerDown(e);
    BringToFront(/*logDepth=*/true);
}

bool DisAssembleOb::canMoveOut(float distanceMax) const {
    // Straight-line distance, limit included: from (0, 0) to (3, 4) is 5, so a distanceMax of 5
    // passes.
    return engine::Vec2::Distance(sceneObject()->position().xy(), _startPos) >= distanceMax;
}

void DisAssembleOb::Fields(engine::FieldVisitor& v) {
    BaseObDeran::Fields(v);
    v.Field("orderDisAssemble", orderDisAssemble);
    v.Field("_distanceMove", _distanceMove);
    v.Field("_canChoose", _canChoose);
}
