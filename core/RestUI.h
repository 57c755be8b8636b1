#pragma once
// Scales a further canvas by the game scene's rule (see UIManager::MatchFor) on its first frame.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"

class RestUI : public engine::Behaviour {
public:
    TH_COMPONENT(RestUI)
    void Fields(engine::FieldVisitor& visitor) override { visitor.Field("canvas", canvas); }

    engine::Ref<engine::Canvas> canvas;

    void ResUi();

protected:
    void OnStart() override { ResUi(); }
};
