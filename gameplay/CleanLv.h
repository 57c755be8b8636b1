#pragma once
// A component some templates carry; it does nothing on its first frame or after.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Component.h"

class CleanLv : public engine::Behaviour {
    TH_COMPONENT(CleanLv)
};
