#pragma once
// The tool the player drags onto screws; its tip is a child trigger tagged "Screw". Its animator's
// switches are the opposite of the wiping tool's: "default" while held, "using" once let go.
#include "gameplay/BaseTool.h"

class Screwdriver : public BaseTool {
    TH_COMPONENT(Screwdriver)
public:
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
};
