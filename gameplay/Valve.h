#pragma once
// The pool's water valve: pressed it grows with a click; the first release turns it 120 degrees in
// 1 s and then shows the water. It works once for good.
#include "gameplay/BaseObDeran.h"

class Valve : public BaseObDeran {
    TH_COMPONENT(Valve)
public:
    engine::Ref<engine::SceneObject> water;  // shown when opened
    bool canUse = true;
    bool isUnlock = false;

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent&) override {}
    void OnPointerUp(const engine::PointerEvent& e) override;

    void Fields(engine::FieldVisitor& v) override;
};
