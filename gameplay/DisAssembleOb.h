#pragma once
// A part taken off: the level's step asks canMoveOut on the release (dragged far enough from where it
// sat) and flings it out. Every press brings it to the front, even one the base ignores.
#include "gameplay/BaseObDeran.h"

class DisAssembleOb : public BaseObDeran {
    TH_COMPONENT(DisAssembleOb)
public:
    int orderDisAssemble = 0;  // its turn in an ordered disassembly
    engine::Vec2 _startPos;    // position at Init
    float _distanceMove = 0;
    bool _canChoose = true;

    void Init(BaseCustomLv* level) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    bool canMoveOut(float distanceMax) const;

    void Fields(engine::FieldVisitor& v) override;
};
