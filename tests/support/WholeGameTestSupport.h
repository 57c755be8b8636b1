#pragma once
// The whole game in-process, as `tidyhome --headless` runs it: the real App over a fresh data folder,
// driven frame by frame with injected pointer input and keys, and small readers of what shows (screens,
// popups). A fixture sets `options` (e.g. a --level) in its constructor, before the game starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/GameSetup.h"
#include "core/LevelType.h"
#include "core/PlayerData.h"
#include "core/PopupSystem.h"
#include "core/UIManager.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/ScopedDataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GamePlayScreen.h"
#include "meta/HomeScreen.h"
#include "meta/RoomSelect.h"
#include "tools/autoplay/Autoplayer.h"

namespace whole_game {

class WholeGameTest : public ::testing::Test {
protected:
    WholeGameTest() { options.headless = true; }
    void SetUp() override { Start(); }
    // A fresh game over the test's data folder (kept between starts).
    void Start() {
        options.dataDir = folder.Path() / "data";
        std::filesystem::create_directories(*options.dataDir);
        game = std::make_unique<app::App>(options);
        std::string error;
        ASSERT_TRUE(app::InstallGame(*game, error)) << error;
        ASSERT_TRUE(game->SetUp(error)) << error;
    }
    // Quits the game the way a run ends (the quit event saves the record), then starts it again.
    void Restart() {
        world().SendAppQuit();
        player.reset();
        game.reset();
        Start();
    }
    void TearDown() override {
        player.reset();  // its world system goes before the world
        game.reset();
    }

    engine::World& world() { return game->world(); }
    void Frame() { game->Frame(app::App::kFixedStep); }
    void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) Frame();
    }
    // Runs frames until `done` holds, at most `seconds` of simulated time; false when it never did.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // A press, then the release a frame later, at a point of the logical screen.
    void TapAt(engine::Vec2 at) {
        world().input().InjectPointerDown(at);
        Frame();
        world().input().InjectPointerUp(at);
        Frame();
    }
    // At the centre of a UI element.
    void TapUi(const engine::SceneObject* element, const char* step) {
        ASSERT_TRUE(element) << step << ": nothing to tap";
        auto* rect = element->GetComponent<engine::RectTransform>();
        ASSERT_TRUE(rect) << step << ": " << element->name() << " is no UI element";
        TapAt(rect->ScreenPosition());
    }
    void TapButton(const engine::Ref<engine::Button>& button, const char* step) {
        ASSERT_TRUE(button) << step << ": no such button";
        TapUi(button->gameObject(), step);
    }
    // At the centre of a world-space collider, as the main camera shows it.
    void TapCollider(const engine::BoxCollider2D* area, const char* step) {
        ASSERT_TRUE(area) << step << ": no collider to tap";
        ASSERT_TRUE(engine::Camera::Main()) << step << ": no main camera";
        const engine::Vec2 offset = area->offset();
        const engine::Vec3 centre = area->gameObject()->TransformPoint({offset.x, offset.y, 0});
        TapAt(engine::Camera::Main()->WorldToScreen(centre));
    }
    // A key pressed on the next frame.
    void PressKey(engine::Key key) {
        world().input().InjectKey(key);
        Frame();
    }

    UIManager* Ui() const { return UIManager::Instance(); }
    template <class T>
    T* Screen() const {
        return Ui() ? Ui()->GetScreen<T>() : nullptr;
    }
    template <class T>
    bool Showing() const {
        T* screen = Screen<T>();
        return screen && screen->isShowing;
    }
    template <class T>
    T* TopPopup() const {
        PopupSystem* popups = PopupSystem::Instance();
        if (!popups || popups->popupInfoStack.empty()) return nullptr;
        return dynamic_cast<T*>(popups->popupInfoStack.back().instance.get());
    }
    // The top popup once it shows (a delayed open stacks it first).
    template <class T>
    T* ShownPopup() const {
        T* popup = TopPopup<T>();
        return popup && popup->gameObject()->activeInHierarchy() ? popup : nullptr;
    }
    // What shows, for the failure messages: "t=12.3 screens: RoomSelect popups: PopupNextRoom room: Kitchen".
    std::string State() {
        std::string out = "t=" + std::to_string(world().time().time) + " screens:";
        if (Showing<HomeScreen>()) out += " HomeScreen";
        if (Showing<RoomSelect>()) out += " RoomSelect";
        if (Showing<GamePlayScreen>()) out += " GamePlayScreen";
        out += " popups:";
        if (PopupSystem* popups = PopupSystem::Instance())
            for (const auto& info : popups->popupInfoStack) out += " " + PopupTypeName(info.type);
        if (PlayerData::current) out += " room: " + LevelTypeName(PlayerData::current->gameData.currentRoom);
        return out;
    }

    app::AppOptions options;
    engine::ScopedDataFolder folder;
    std::unique_ptr<app::App> game;
    std::unique_ptr<autoplay::Autoplayer> player;
};

}  // namespace whole_game
