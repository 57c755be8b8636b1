#pragma once
// Shared set-up of the tool, piece, trash and mask tests: a world with physics and tweens, a main
// camera at the origin (100 px per unit), a level, an audio manager whose sounds are recorded, a
// play host, and pointer helpers that drive the real frame loop in world coordinates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AudioClipTable.h"
#include "core/AudioManager.h"
#include "core/PlayerData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/World.h"
#include "engine/storage/ScopedDataFolder.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/PlayHost.h"
#include "platform/Haptics.h"

namespace gameplay_test {

using engine::Vec2;
using engine::Vec3;

class FakePlayHost final : public PlayHost {
public:
    GameState GetGameState() const override { return state; }
    void ActiveIconWrongTool() override { ++wrongIcons; }
    GameState state = GameState::Playing;
    int wrongIcons = 0;
};

// A solid texture of w x h with the given alpha (colour 40, 90, 160).
inline std::shared_ptr<engine::Texture> SolidTexture(int w, int h, uint8_t alpha = 255) {
    auto t = engine::Texture::Create(w, h, engine::Color32{40, 90, 160, alpha});
    t->SetName("solid");
    return t;
}
inline std::shared_ptr<engine::Sprite> SpriteOf(std::shared_ptr<engine::Texture> texture) {
    return engine::Sprite::Create(std::move(texture));
}

class GameplayTest : public ::testing::Test {
protected:
    // The sounds the tests listen for; each has a short clip named after its id.
    static std::vector<AudioClipId> RecordedSounds() {
        return {AudioClipId::ToolWrong, AudioClipId::Scraper,   AudioClipId::KhanLau,   AudioClipId::ClickTrash,
                AudioClipId::ThrowTrash, AudioClipId::PutInSound, AudioClipId::ArrangeItem, AudioClipId::ThrowClothes,
                AudioClipId::TapeClean, AudioClipId::Tearing,   AudioClipId::MaySay};
    }

    GameplayTest() {
        platform::Haptics::Reset();
        platform::Haptics::SetMode(platform::Haptics::Mode::Scripted);
        PlayerData::current = std::make_shared<PlayerData>();
        PlayHost::Install(&host);
        world.input().SetScreenToWorld(&engine::Camera::MainScreenToWorld);

        auto* cam = engine::SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();

        auto table = std::make_shared<AudioClipTable>();
        for (AudioClipId id : RecordedSounds())
            table->data.push_back({id, engine::AudioClip::FromSamples(AudioClipIdName(id), std::vector<int16_t>(100, 0), 1000)});
        world.SuspendLifecycle();
        auto* audioObject = engine::SceneObject::Create("AudioManager");
        audio = audioObject->AddComponent<AudioManager>();
        audio->audioClipTable = table;
        world.ResumeLifecycle();
        world.RunCreateHooks(audioObject);

        level = engine::SceneObject::Create("Level")->AddComponent<BaseCustomLv>();
    }
    ~GameplayTest() override {
        PlayHost::Install(nullptr);
        PlayerData::current.reset();
        platform::Haptics::Reset();
    }

    // Frames of 1/60 s.
    void Frame() { world.Tick(1.0 / 60.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    Vec2 Screen(Vec2 world) const { return camera->WorldToScreen(world); }
    // One frame each: press, move, release at a world point.
    void Down(Vec2 p) {
        world.input().InjectPointerDown(Screen(p));
        Frame();
    }
    void MoveTo(Vec2 p) {
        world.input().InjectPointerMove(Screen(p));
        Frame();
    }
    void Up(Vec2 p) {
        world.input().InjectPointerUp(Screen(p));
        Frame();
    }
    // Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(Vec2 from, Vec2 to, int steps = 10) {
        Down(from);
        for (int i = 1; i <= steps; ++i) MoveTo(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
        Up(to);
    }

    // Sounds played so far (one-shots and loops) by clip name.
    int Played(AudioClipId id) const {
        int n = 0;
        for (const auto& e : nullAudio.Events())
            if (e.clip == AudioClipIdName(id) &&
                (e.kind == engine::AudioEventKind::OneShot || e.kind == engine::AudioEventKind::Play ||
                 e.kind == engine::AudioEventKind::Loop))
                ++n;
        return n;
    }

    engine::SceneObject* Marker(const std::string& name, Vec3 at) {
        auto* m = engine::SceneObject::Create(name);
        m->SetPosition(at);
        return m;
    }

    engine::ScopedDataFolder folder;
    std::unique_ptr<engine::AudioSystem> audioSystem = engine::AudioSystem::Init(/*headless=*/true);
    engine::NullAudioBackend& nullAudio = *audioSystem->NullBackend();
    engine::World world;
    engine::Physics2D& physics = engine::Physics2D::Install(world);
    engine::TweenManager& tweens = engine::TweenManager::Install(world);
    FakePlayHost host;
    engine::Camera* camera = nullptr;
    AudioManager* audio = nullptr;
    BaseCustomLv* level = nullptr;
};

}  // namespace gameplay_test
