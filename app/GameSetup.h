#pragma once
// Installs the engine systems and the game into an App: physics, tweens, UI, audio, the saved state.
namespace app {

class App;

// Sets the App's hooks; call before App::Run.
void InstallGame(App& app);

}  // namespace app
