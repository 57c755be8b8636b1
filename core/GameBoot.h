#pragma once
// Start-up and quit of the saved state, for main(): create the World and set the data folder and
// assets first, then Start(); at quit, send the engine's quit event (or call Quit()) before the
// World goes away.
class SerializeEventHandler;

class GameBoot {
public:
    // Loads the room table from the assets (a bad or missing table is logged and play goes on without
    // one), loads and reconciles the saved record (Model::Load), and adds the object that saves on
    // pause and quit, kept across scene loads. A second call only returns that object.
    static SerializeEventHandler* Start();
    // Saves the record and flushes the preferences now, as the quit event does.
    static void Quit();
};
