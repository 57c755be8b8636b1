#pragma once
// A tool without sound, vibration or per-frame work; its dragging flag survives a change of game state.
#include "gameplay/BaseTool.h"

class ShowerTools : public BaseTool {
    TH_COMPONENT(ShowerTools)
public:
    void OnStart() override {}
    void OnUpdate() override {}
};
