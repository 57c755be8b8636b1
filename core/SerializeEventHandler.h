#pragma once
// Saves the record and flushes the preferences when the app is paused or quits; kept across scene loads.

#include "engine/scene/Component.h"

class SerializeEventHandler : public engine::Behaviour {
public:
    bool saveData = true;


    void OnCreate() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void SaveData();
};
