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
#include "tests/support/GameTestSupport.h"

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

class GameplayTest : public game_test::WorldTest {
protected:
    // The sounds the tests listen for; each has a short clip named after its id.
    static std::vector<AudioClipId> RecordedSounds() {
        return {AudioClipId::ToolWrong, AudioClipId::Scraper,   AudioClipId::KhanLau,   AudioClipId::ClickTrash,
                AudioClipId::ThrowTrash, AudioClipId::PutInSound, AudioClipId::ArrangeItem, AudioClipId::ThrowClothes,
                AudioClipId::TapeClean, AudioClipId::Tearing,   AudioClipId::MaySay,     AudioClipId::UnScrewing};
    }

    GameplayTest() {
        platform::Haptics::Reset();
        platform::Haptics::SetMode(platform::Haptics::Mode::Scripted);
        PlayerData::current = std::make_shared<PlayerData>();
        PlayHost::Install(&host);
        world.input().SetScreenToWorld(&engine::Camera::MainScreenToWorld);

        camera = game_test::MakeMainCamera();
        audio = game_test::MakeSilentAudio(world, RecordedSounds());

        level = engine::SceneObject::Create("Level")->AddComponent<BaseCustomLv>();
    }
    ~GameplayTest() override {
        PlayHost::Install(nullptr);
        PlayerData::current.reset();
        platform::Haptics::Reset();
    }

    void Drag(Vec2 from, Vec2 to, int steps = 10) { DragSteps(from, to, steps); }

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

    FakePlayHost host;
    AudioManager* audio = nullptr;
    BaseCustomLv* level = nullptr;
};

}  // namespace gameplay_test
