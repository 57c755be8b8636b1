#pragma once
// An empty marker a step-list template may list; nothing reads it.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Component.h"

class ArrangeOb : public engine::Behaviour {
    TH_COMPONENT(ArrangeOb)
};
