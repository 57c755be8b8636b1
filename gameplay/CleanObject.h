#pragma once
// The generic wiping tool (cloths, brushes, sponges): it looks "in use" (animator trigger "using", the
// press scale) while it is the step's tool and held, also when pressed during a slide.
#include "gameplay/BaseTool.h"

class CleanObject : public BaseTool {
    TH_COMPONENT(CleanObject)
public:
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
};
