/*
 * Drives BaseCustomLv against in-memory doubles: FakeHost records the game states it is switched
 * to and hands out FakeHint as the popup. The base fixture installs the host before it creates the
 * level; tests then call the level directly and read back what the doubles, event handlers or log
 * captures recorded. TileTest adds a tilemap and two sprites, and ticks the world so that pop-in
 * animations can finish. Event handlers and the installed host are global state, so the fixture
 * resets both before and after a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/QDEventDispatcher.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Tilemap.h"
#include "engine/runtime/World.h"
#include "engine/storage/ScopedDataFolder.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/HintPopupView.h"
#include "gameplay/LevelHost.h"

namespace {

struct FakeHint : HintPopupView {
    std::vector<std::function<void()>> closeEvents;
    int setImgCalls = 0;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    int fontSize = 0;
    void AddCloseEvent(std::function<void()> callback) override { closeEvents.push_back(std::move(callback)); }
    void SetImg(const std::shared_ptr<engine::Sprite>&, engine::Vec2, int size, engine::TextAnchor a) override {
        ++setImgCalls;
        fontSize = size;
        alignment = a;
    }
    // Callbacks stay registered after a close, so a second call runs them again. A callback must
    // not add another one, since growing the vector would invalidate this loop.
    void Close() {
        for (auto& callback : closeEvents) callback();
    }
};

struct FakeHost : LevelHost {
    std::vector<GameState> states;
    FakeHint popup;
    bool opens = true;
    void SwitchGameState(GameState state) override { states.push_back(state); }
    HintPopupView* OpenHintPopup() override { return opens ? &popup : nullptr; }
};

class BaseCustomLvTest : public ::testing::Test {
protected:
    BaseCustomLvTest() {
        QDEventDispatcher::Clears();
        LevelHost::Install(&host_);
        level_ = engine::SceneObject::Create("Level")->AddComponent<BaseCustomLv>();
    }
    // Runs while host_ still exists, so the global pointer never outlives it. Handlers that
    // captured a test's locals by reference are dropped here too, as those locals are already
    // gone.
    ~BaseCustomLvTest() override {
        LevelHost::Install(nullptr);
        QDEventDispatcher::Clears();
    }

    // Declaration order matters: the folder and world exist before the constructor body creates
    // the level, and the folder is destroyed last.
    engine::ScopedDataFolder folder_;
    engine::World world_;
    FakeHost host_;
    BaseCustomLv* level_ = nullptr;
};

TEST_F(BaseCustomLvTest, WinAndLoseTellTheScreenBeforeTheLevelIsFinished) {
    std::vector<std::string> heard;
    // The flag is read at dispatch time, so the recorded text shows whether the event came before
    // isFinish was set.
    QDEventDispatcher::Register(QDEventId::OnWinCustomLv, [&](const std::any&) {
        heard.push_back(level_->isFinish ? "win after finish" : "win");
    });
    QDEventDispatcher::Register(QDEventId::OnLoseCustomLv, [&](const std::any&) {
        heard.push_back(level_->isFinish ? "lose after finish" : "lose");
    });
    level_->Win();
    EXPECT_TRUE(level_->isFinish);
    level_->Revive();
    level_->Lose();
    EXPECT_TRUE(level_->isFinish);
    level_->Revive();
    level_->Skip();
    // The last "win" comes from Skip, which raises the same event as Win. The extra parentheses
    // keep the list's commas from splitting the macro arguments.
    EXPECT_EQ(heard, (std::vector<std::string>{"win", "lose", "win"}));
}

TEST_F(BaseCustomLvTest, WrongToolsAreCountedAndReviveReportsAFullHeartRow) {
    level_->maxNumOfFailTool = -1;  // no limit: counted, reported to nobody
    level_->SetNumOfFailTool(level_->NumOfFailTool() + 1);
    EXPECT_EQ(level_->NumOfFailTool(), 1);

    std::vector<std::pair<int, int>> reports;
    level_->maxNumOfFailTool = 3;
    level_->OnToolFail([&](int count, int max) { reports.emplace_back(count, max); });
    level_->SetNumOfFailTool(3);
    level_->Lose();
    level_->Revive();
    EXPECT_FALSE(level_->isFinish);
    EXPECT_EQ(level_->numOfFailTool, 0);
    // Setting the count to 3 reports {3, 3}; Revive resets it and reports {0, 3}. Lose adds no
    // entry.
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{3, 3}, {0, 3}}));
}

TEST_F(BaseCustomLvTest, HintPausesOpensThePopupAndClosingResumes) {
    level_->Hint();  // no picture: the popup keeps its own content
    EXPECT_EQ(host_.popup.setImgCalls, 0);
    ASSERT_EQ(host_.states, std::vector<GameState>{GameState::Pause});
    host_.popup.Close();
    EXPECT_EQ(host_.states, (std::vector<GameState>{GameState::Pause, GameState::Playing}));

    host_.popup.closeEvents.clear();
    level_->hintImg.Set("spr:art/hint.png", engine::Sprite::Create(engine::Texture::Create(4, 4)));
    level_->hintTextSize = 52;
    level_->Hint();
    EXPECT_EQ(host_.popup.setImgCalls, 1);
    EXPECT_EQ(host_.popup.fontSize, 52);
    // Differs from the fake's initial MiddleCenter, so it proves that Hint passed an alignment.
    EXPECT_EQ(host_.popup.alignment, engine::TextAnchor::UpperLeft);

    host_.states.clear();
    host_.opens = false;  // no popup template: play goes on instead of staying paused
    engine::log::ScopedCapture capture;
    level_->Hint();
    EXPECT_EQ(host_.states, (std::vector<GameState>{GameState::Pause, GameState::Playing}));
    EXPECT_TRUE(capture.Contains("did not open"));
}

// For a uniform scale s and angle t, a = s cos t and b = s sin t, so the length of (a, b) is s
// whatever the angle.
float ScaleOf(const engine::Affine2& m) { return std::sqrt(m.a * m.a + m.b * m.b); }
// atan2 yields -180 to 180; negative angles are shifted up, so -90 becomes 270.
float AngleOf(const engine::Affine2& m) {
    float degrees = std::atan2(m.b, m.a) * engine::kRad2Deg;
    return degrees < 0 ? degrees + 360 : degrees;
}

class TileTest : public BaseCustomLvTest {
protected:
    TileTest() {
        map_ = engine::SceneObject::Create("Foam")->AddComponent<engine::Tilemap>();
        tiles_ = {engine::Sprite::Create(engine::Texture::Create(4, 4)), engine::Sprite::Create(engine::Texture::Create(4, 4))};
    }
    void Run(float seconds) {
        // The two extra frames carry the run past the requested time: 0.5 s gives 30 + 2 = 32
        // ticks.
        for (int i = 0; i < static_cast<int>(seconds * 60) + 2; ++i) world_.Tick(1.0 / 60);
    }
    engine::Tilemap* map_ = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> tiles_;
    const engine::Vec3 where_{2.5f, 1.5f, 0};
    const engine::CellPos cell_{2, 1, 0};
};

TEST_F(TileTest, PopInFlagsDecideScaleAndRotation) {
    // A true turned flag only lifts the check for angle zero, as the test does not know the chosen
    // angle. With startTurned the end angle must equal the start angle instead.
    struct Case {
        const char* name;
        bool isScale, isConstRo, isRo;
        float startScale;
        bool startTurned, endTurned;
    };
    for (const Case& c : {Case{"plain", false, false, false, 1, false, false},
                          Case{"grow", true, false, false, 0.5f, false, false},
                          Case{"fixed angle", true, true, false, 0.5f, true, true},
                          Case{"turning", true, false, true, 0.5f, false, true},
                          Case{"both flags: no pop-in", true, true, true, 1, false, false}}) {
        SCOPED_TRACE(c.name);
        // Every case uses the same cell, so a leftover tile could otherwise satisfy the next
        // check.
        map_->ClearAllTiles();
        level_->PlaceTileWithScalingAndRotation(map_, tiles_, where_, 1, c.isScale, c.isConstRo, c.isRo);
        ASSERT_EQ(map_->GetTile(cell_), tiles_[1]);
        engine::Affine2 start = map_->GetTransformMatrix(cell_);
        EXPECT_NEAR(ScaleOf(start), c.startScale, 1e-4);
        if (!c.startTurned) {
            EXPECT_NEAR(AngleOf(start), 0, 1e-3);
        }
        const float fixed = AngleOf(start);
        Run(0.5f);
        engine::Affine2 end = map_->GetTransformMatrix(cell_);
        EXPECT_NEAR(ScaleOf(end), 1, 1e-4);
        if (!c.endTurned) {
            EXPECT_NEAR(AngleOf(end), 0, 1e-3);
        }
        if (c.startTurned) {
            EXPECT_NEAR(AngleOf(end), fixed, 1e-3);
        }
        EXPECT_NEAR(end.tx, 0, 1e-5);
        EXPECT_NEAR(end.ty, 0, 1e-5);
    }
}

TEST_F(TileTest, IndexOutsideTheTilesPlacesNothing) {
    engine::log::ScopedCapture capture;
    // With two tiles, 2 is the first index past the end and -1 the first below; each call must log
    // once.
    level_->PlaceTileWithScalingAndRotation(map_, tiles_, where_, 2, true, false, false);
    level_->PlaceTileWithScalingAndRotation(map_, tiles_, where_, -1, false, false, false);
    EXPECT_EQ(map_->tileCount(), 0u);
    EXPECT_EQ(capture.sink().Count("nothing placed"), 2u);
}

}  // namespace
