#pragma once
// An earphone pulled out of its case: it follows the finger only upward and within 0.4 of where the
// finger pressed (sideways or downward it stays), and once thrown it flies straight up 10 units in
// 1 s in front of everything, silently.
#include "gameplay/TrashOb.h"

class ThrowAirpod : public TrashOb {
    TH_COMPONENT(ThrowAirpod)
public:
    static constexpr float kSideBand = 0.4f;
    static constexpr float kFlyUp = 10.0f;

    engine::Vec2 startMousePos;  // pointer at the press

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent& e) override;
    void Throw1() override;
};
