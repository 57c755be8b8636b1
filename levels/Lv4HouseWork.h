#pragma once
// A scene component of the house-work scenes; it does nothing on its first frame or after.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Component.h"

class Lv4HouseWork : public engine::Behaviour {
    TH_COMPONENT(Lv4HouseWork)
public:
    void OnStart() override {}
    void OnUpdate() override {}
};
