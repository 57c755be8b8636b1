#pragma once
// The spray tool of spray steps: the step stamps a foam tile every timeSpawn seconds while it is held.
// Its press and release look as the wiping tool's do.
#include "gameplay/BaseTool.h"

class SpawnObject : public BaseTool {
    TH_COMPONENT(SpawnObject)
public:
    int indexSpawn = 0;
    float timeSpawn = 0.15f;

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    void Fields(engine::FieldVisitor& v) override;
};
