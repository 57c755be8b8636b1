#include "app/GameSetup.h"

#include <memory>

#include "app/App.h"
#include "core/GameBoot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

bool SetUpGame(App& app, std::string& /*error*/) {
    engine::World& world = app.world();
    engine::Physics2D::Install(world);
    engine::TweenManager::Install(world);
    std::shared_ptr<engine::UiSystem> ui = engine::UiSystem::Install(world);
    app.services.push_back(ui);
    std::shared_ptr<engine::AudioSystem> audio = engine::AudioSystem::Init(app.options().headless);
    if (audio) {
        auto* raw = audio.get();
        world.AddSystem(engine::Phase::Animation, "audio", [raw] { raw->Update(engine::time::UnscaledDelta()); });
        app.services.push_back(audio);
    }
    GameBoot::Start();
    return true;
}

}  // namespace

void InstallGame(App& app) { app.hooks.setUpGame = SetUpGame; }

}  // namespace app
