/*
 * Shows a door through two renderers, enabling one and disabling the other, while their sprites
 * carry the dirty or clean look. Opening and cleaning are therefore independent: either can come
 * first. The state field records the last call, not both facts together.
 */
#include "gameplay/DoorCtrl.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

void DoorCtrl::OnCreate() {
    if (imgDoorClose) imgDoorClose->SetSprite(spDoorDirtClose.Shared());
    if (imgDoorOpen) imgDoorOpen->SetSprite(spDoorDirtOpen.Shared());
    _posOrigin = sceneObject()->position().xy();
    CloseDoor();
    // Must follow CloseDoor, which sets state to 3; a new door has to read 0.
    state = 0;
}

void DoorCtrl::CloseDoor() {
    if (imgDoorClose) imgDoorClose->SetEnabled(true);
    if (imgDoorOpen) imgDoorOpen->SetEnabled(false);
    state = 3;
}

void DoorCtrl::OpenDoor() {
    if (imgDoorClose) imgDoorClose->SetEnabled(false);
    if (imgDoorOpen) imgDoorOpen->SetEnabled(true);
    state = 1;
}

void DoorCtrl::SwitchClean() {
    if (imgDoorClose) imgDoorClose->SetSprite(spDoorCleanClose.Shared());
    if (imgDoorOpen) imgDoorOpen->SetSprite(spDoorCleanOpen.Shared());
    // Both sprites are swapped but visibility is untouched, so an open door stays open.
    state = 2;
}

void DoorCtrl::Fields(engine::FieldVisitor& v) {
    v.Field("imgDoorClose", imgDoorClose);
    v.Field("imgDoorOpen", imgDoorOpen);
    v.Field("spDoorDirtClose", spDoorDirtClose);
    v.Field("spDoorDirtOpen", spDoorDirtOpen);
    v.Field("spDoorCleanOpen", spDoorCleanOpen);
    v.Field("spDoorCleanClose", spDoorCleanClose);
}
