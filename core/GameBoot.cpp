/*
 * Brings the saved state up once and writes it out at quit; an active SerializeEventHandler in the
 * World is the mark that start-up has already happened.
 */
#include "core/GameBoot.h"

#include "core/Model.h"
#include "core/RoomDataTable.h"
#include "core/SerializeEventHandler.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"

SerializeEventHandler* GameBoot::Start() {
    engine::World& world = engine::World::Current();
    if (auto* existing = world.FindFirstActive<SerializeEventHandler>()) return existing;
    // The room table comes first, because Model::Load reconciles the record with it.
    RoomDataTable::Instance();
    Model::Instance().Load();
    return engine::SceneObject::Create("SerializeEventHandler")->AddComponent<SerializeEventHandler>();
}

void GameBoot::Quit() {
    if (auto* world = engine::World::TryCurrent())
        if (auto* handler = world->FindFirstActive<SerializeEventHandler>()) {
            handler->SaveData();
            return;
        }
    // Reached without a World or an active handler; a record not yet loaded is not written.
    Model& model = Model::Instance();
    if (model.playerData && model.isLoaded) model.Save();
    engine::Prefs::Instance().Flush();
}
