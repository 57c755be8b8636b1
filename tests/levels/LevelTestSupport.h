#pragma once
// A small game world for the level tests, driven by the real frame loop: physics with pointer routing,
// tweens, the UI pass (the levels' buttons are UI buttons), a main camera at the origin, an audio
// manager whose every sound is a short recorded clip, a fresh record, and a level built from its real
// template under assets/templates/levels. Pointer helpers work in world points; Click presses a UI
// button where it shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AudioClipTable.h"
#include "core/AudioManager.h"
#include "core/PlayerData.h"
#include "core/QDEventDispatcher.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/storage/ScopedDataFolder.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/BaseLvType1.h"
#include "gameplay/HintPopupView.h"
#include "gameplay/LevelHost.h"
#include "gameplay/PlayHost.h"
#include "tests/support/GameTestSupport.h"

namespace levels_test {

using engine::Vec2;
using engine::Vec3;

class LevelTest : public game_test::WorldTest {
protected:
    LevelTest() {
        PlayerData::current = std::make_shared<PlayerData>();
        world.input().SetScreenToWorld(&engine::Camera::MainScreenToWorld);
        camera = game_test::MakeMainCamera();
        std::vector<AudioClipId> ids;
        for (AudioClipId id : AllAudioClipIds())
            if (id != AudioClipId::None) ids.push_back(id);
        audio = game_test::MakeSilentAudio(world, ids);

        onWin = QDEventDispatcher::Register(QDEventId::OnWinCustomLv, [this](const std::any&) { ++wins; });
        onLose = QDEventDispatcher::Register(QDEventId::OnLoseCustomLv, [this](const std::any&) { ++losses; });
    }
    ~LevelTest() override {
        QDEventDispatcher::Remove(QDEventId::OnWinCustomLv, onWin);
        QDEventDispatcher::Remove(QDEventId::OnLoseCustomLv, onLose);
        PlayerData::current.reset();
    }

    // Builds the level template under a holder object (at `at`) and calls Init, as the gameplay screen does.
    template <class T>
    T* Load(const std::string& templatePath, Vec3 at = {}) {
        auto* holder = engine::SceneObject::Create("Level");
        holder->SetPosition(at);
        engine::TemplateResult built = engine::Template::Instantiate(templatePath, holder);
        EXPECT_TRUE(built) << built.ErrorText();
        if (!built) return nullptr;
        T* level = built.object->GetComponent<T>();
        EXPECT_NE(level, nullptr) << templatePath << " has no level script of the expected type at its root";
        if (level) level->Init();
        return level;
    }

    double Now() const { return world.time().time; }

    void Drag(Vec2 from, Vec2 to, int steps = 12) { DragSteps(from, to, steps); }
    // A press and release on the button where it shows on screen, one frame each.
    void Click(engine::Button* button) {
        const Vec2 at = engine::RectTransform::Of(button->sceneObject())->ScreenPosition();
        world.input().InjectPointerDown(at);
        Frame();
        world.input().InjectPointerUp(at);
        Frame();
    }
    static Vec2 At(const engine::Component* c) { return c->sceneObject()->position().xy(); }

    // Sounds started so far by clip name (one-shots and plays).
    int Played(AudioClipId id) const {
        int n = 0;
        for (const auto& e : nullAudio.Events())
            if (e.clip == AudioClipIdName(id) &&
                (e.kind == engine::AudioEventKind::OneShot || e.kind == engine::AudioEventKind::Play))
                ++n;
        return n;
    }
    // The effects source's own clip, when it plays.
    std::string EffectLoop() const {
        const auto& source = audio->effectsSource;
        return source && source->IsPlaying() && source->Clip() ? source->Clip()->Name() : std::string();
    }

    engine::UiSystem* ui = &engine::UiSystem::Install(world);
    AudioManager* audio = nullptr;
    QDEventDispatcher::Callback onWin, onLose;
    int wins = 0, losses = 0;
};

// The game state as the gameplay screen keeps it, and what the level asked of it.
class StateHost final : public PlayHost, public LevelHost {
public:
    GameState state = GameState::Playing;
    int playingRequests = 0;
    GameState GetGameState() const override { return state; }
    void ActiveIconWrongTool() override {}
    void SwitchGameState(GameState s) override {
        state = s;
        if (s == GameState::Playing) ++playingRequests;
    }
    HintPopupView* OpenHintPopup() override { return nullptr; }
};

// A level test whose level reads and sets the game state through `host`.
class HostedLevelTest : public LevelTest {
protected:
    HostedLevelTest() {
        PlayHost::Install(&host);
        LevelHost::Install(&host);
    }
    ~HostedLevelTest() override {
        PlayHost::Install(nullptr);
        LevelHost::Install(nullptr);
    }
    StateHost host;
};

}  // namespace levels_test
