/*
 * Pause and quit both end in SaveData, which writes the record only when it exists and has been
 * loaded, but flushes the preferences in either case.
 */
#include "core/SerializeEventHandler.h"

#include "core/Model.h"
#include "engine/runtime/World.h"
#include "engine/storage/Prefs.h"

void SerializeEventHandler::OnCreate() { engine::World::Current().DontDestroyOnLoad(gameObject()); }

void SerializeEventHandler::OnAppPause(bool paused) {
    if (paused) SaveData();
}

void SerializeEventHandler::OnAppQuit() { SaveData(); }

void SerializeEventHandler::SaveData() {
    saveData = true;
    Model& model = Model::Instance();
    if (model.playerData && model.isLoaded) model.Save();
    engine::Prefs::Instance().Flush();
}
