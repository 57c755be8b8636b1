#pragma once
// The washing machine's door, closed or open, dirty or clean. `state`: 0 after creation, 1 open,
// 2 cleaned, 3 closed again.
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Component.h"

class DoorCtrl : public engine::Behaviour {
    TH_COMPONENT(DoorCtrl)
public:
    engine::Ref<engine::SpriteRenderer> imgDoorClose, imgDoorOpen;
    engine::AssetRef<engine::Sprite> spDoorDirtClose, spDoorDirtOpen, spDoorCleanOpen, spDoorCleanClose;
    engine::Vec2 _posOrigin;  // position when created
    int state = 0;

    void OnCreate() override;
    void CloseDoor();
    void OpenDoor();
    void SwitchClean();

    void Fields(engine::FieldVisitor& v) override;
};
