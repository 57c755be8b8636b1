#pragma once
// Installs the engine systems and the game into an App: rendering (window, offscreen or null),
// physics, tweens, UI, audio and the saved state.
#include <string>

namespace app {

class App;

// Sets the App's hooks and starts the renderer the options ask for; call before App::Run.
// False with a message when the graphics cannot be had (the caller exits with code 2).
bool InstallGame(App& app, std::string& error);

}  // namespace app
