// The tool base through the frame loop: picks and wrong picks, following the finger, the working-point
// shift, sounds and vibration while the right tool is dragged, and the slides in, out and back.
#include <gtest/gtest.h>

#include "GameplayTestSupport.h"
#include "engine/log/Log.h"
#include "gameplay/BaseTool.h"

namespace gameplay_test {
namespace {

// Drives a tool with injected presses, moves and releases, then checks where it ends up and what
// the level, the sounds and the vibration have recorded. MakeTool gives a tool a one-unit
// collider, a rest marker where it stands and a start marker at y -8, and then runs Init. A test
// names the right tool by setting level->curStepToolOb before it presses, and a press on another
// tool counts as wrong. Frames last 1/60 s, so the expected positions follow from speed times
// time.
class ToolTest : public GameplayTest {
protected:
    BaseTool* MakeTool(const std::string& name, Vec2 at) {
        auto* o = engine::SceneObject::Create(name);
        o->SetPosition({at, -1});
        o->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        auto* t = o->AddComponent<BaseTool>();
        t->defaultPosition = Marker(name + " rest", {at, -1});
        t->startPos = Marker(name + " start", {at.x, -8, -1});
        t->Init(level, true);
        return t;
    }
    Vec2 At(BaseTool* t) const { return t->sceneObject()->position().xy(); }
};

TEST_F(ToolTest, AWrongPickIsCountedFlaggedAndStillFollowsTheFinger) {
    BaseTool* cloth = MakeTool("Cloth", {-2, 0});
    BaseTool* brush = MakeTool("Brush", {2, 0});
    level->curStepToolOb = cloth;
    level->maxNumOfFailTool = 3;
    std::vector<std::pair<int, int>> reports;
    level->onToolFail = [&](int count, int max) { reports.emplace_back(count, max); };

    Drag({2, 0}, {2, 3}, 4);
    EXPECT_EQ(level->curToolOb.get(), brush);
    EXPECT_NEAR(At(brush).y, 3, 1e-3);  // picked up although wrong
    EXPECT_EQ(level->numOfFailTool, 1);
    // The second press aims at {2, 3} because the brush stayed where it was dropped: this level
    // does not send wrong tools back. It is a new pick, so it is reported as {2, 3}.
    Drag({2, 3}, {2, 2}, 2);
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}}));
    EXPECT_EQ(Played(AudioClipId::ToolWrong), 2);
    EXPECT_EQ(host.wrongIcons, 2);

    Down({-2, 0});
    EXPECT_TRUE(level->isUsingCorrectTool);
    EXPECT_EQ(level->curToolOb.get(), cloth);
    Up({-2, 0});
    // The flag holds only while the right tool is held. The count of wrong picks stays at 2, since
    // a right pick does not reset it.
    EXPECT_FALSE(level->isUsingCorrectTool);
    EXPECT_EQ(level->numOfFailTool, 2);
}

TEST_F(ToolTest, InAChooseToolLevelAWrongToolSlidesBackAtTwenty) {
    for (bool chooseTool : {true, false}) {
        BaseTool* cloth = MakeTool("Cloth", {-2, 0});
        BaseTool* brush = MakeTool("Brush", {2, 0});
        level->curStepToolOb = cloth;
        level->isChooseToolLv = chooseTool;
        Drag({2, 0}, {2, 4}, 4);  // released 4 units from its rest: 0.2 s back at 20 units / s
        if (chooseTool) {
            Seconds(0.1);
            // One frame at 20 units / s covers a third of a unit, so 0.4 allows for being one
            // frame early or late.
            EXPECT_NEAR(At(brush).y, 2, 0.4) << "half way after 0.1 s";
            Seconds(0.15);
            EXPECT_EQ(At(brush), (Vec2{2, 0}));
        } else {
            Seconds(0.5);
            EXPECT_NEAR(At(brush).y, 4, 1e-3);
        }
        // The next pass builds its tools on the same spots, so this pair has to go first, or a
        // press at {2, 0} would meet two brushes.
        engine::SceneObject::Destroy(cloth->sceneObject());
        engine::SceneObject::Destroy(brush->sceneObject());
        Frame();
    }
}

TEST_F(ToolTest, TheToolStaysAboveTheScreensBottom150Pixels) {
    BaseTool* cloth = MakeTool("Cloth", {0, 0});
    level->curStepToolOb = cloth;
    Down({0, 0});
    world.input().InjectPointerMove({540, 1900});  // 20 pixels above the bottom edge
    Frame();
    // The screen is 1920 pixels high with y counted downwards, so the lowest allowed height is
    // 1920 - 150 = 1770, although the finger is at 1900.
    EXPECT_NEAR(At(cloth).y, camera->ScreenToWorld({540, 1770}).y, 1e-4);
    Up({0, 0});
}

struct ShiftCase {
    float screenX;
    float offsetX;
};

TEST_F(ToolTest, TheWorkingPointMovesInNearTheRightEdge) {
    BaseTool* cloth = MakeTool("Cloth", {0, 0});
    cloth->offsetSpawn = {-1, 0.5f};
    // MakeTool has already run Init, before offsetSpawn had its value, so Init runs again with the
    // new one.
    cloth->Init(level, true);
    level->curStepToolOb = cloth;
    // Up to the middle (540) the full shift of -1 applies. At 810, half way from there to the
    // edge, half is left, and 1000 and 1080 share the same quarter, so the shift never shrinks to
    // nothing.
    const ShiftCase cases[] = {{540, -1}, {300, -1}, {810, -0.5f}, {1000, -0.25f}, {1080, -0.25f}};
    Down({0, 0});
    for (const ShiftCase& c : cases) {
        world.input().InjectPointerMove({c.screenX, 960});
        Frame();
        EXPECT_FLOAT_EQ(cloth->offsetSpawn.x, c.offsetX) << "pointer x " << c.screenX;
        EXPECT_FLOAT_EQ(cloth->offsetSpawn.y, 0.5f);
    }
    Up({0, 0});
    // A third of the x set at the top, -1, and not of the shifted -0.25 the last case left in
    // offsetSpawn. The y is kept as it is.
    EXPECT_EQ(cloth->offsetSpawnEdge, (Vec2{-1.0f / 3, 0.5f}));
}

struct VibrationCase {
    bool vibrateSetting;
    bool toolVibrates;
    size_t expected;  // per frame held
};

TEST_F(ToolTest, TheRightToolSoundsEveryThreeQuartersOfASecondAndVibrates) {
    const VibrationCase cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
    for (const VibrationCase& c : cases) {
        // Haptics and audio events pile up across passes, so both are emptied here; otherwise the
        // counts below would include those of the case before.
        platform::Haptics::Reset();
        platform::Haptics::SetMode(platform::Haptics::Mode::Scripted);
        nullAudio.ClearEvents();
        PlayerData::current->settingData.vibrateState = c.vibrateSetting;
        BaseTool* scraper = MakeTool("Scraper", {0, 0});
        scraper->audioId = AudioClipId::Scraper;
        scraper->isVibration = c.toolVibrates;
        level->curStepToolOb = scraper;

        engine::log::ScopedCapture log;
        Down({0, 0});
        Frames(96);  // held still 1.6 s after the press frame
        // The fourth sound would come at 2.25 s, after the 1.6 s hold. The count is 3 in all the
        // cases, as sound depends on neither vibration switch.
        EXPECT_EQ(Played(AudioClipId::Scraper), 3) << "at 0, 0.75 and 1.5 s";
        // One press frame plus the 96 held frames makes 97, with one vibration for each when both
        // switches are on.
        EXPECT_EQ(platform::Haptics::Vibrations().size(), 97 * c.expected);
        if (c.expected) {
            EXPECT_EQ(platform::Haptics::Vibrations().front(), 7);
        }
        // The tool asks every frame; the setting decides whether the plug-in hears it.
        EXPECT_EQ(log.sink().Count("11vibration"), c.toolVibrates ? 97u : 0u);
        Up({0, 0});
        engine::SceneObject::Destroy(scraper->sceneObject());
        Frame();
    }
}

TEST_F(ToolTest, SlidesRefusePressesUntilTheyEnd) {
    BaseTool* cloth = MakeTool("Cloth", {0, 0});
    level->curStepToolOb = cloth;
    cloth->startPos->SetPosition({0, -3, -1});
    cloth->MoveAppear();  // 3 units at 15 units / s: 0.2 s
    EXPECT_FALSE(cloth->_canUse);
    EXPECT_EQ(At(cloth), (Vec2{0, -3}));
    Frames(6);
    // Pressed where the cloth is now, about half way up, so that the press lands on its collider.
    // A miss would leave _isDragging false too and prove nothing about the refusal.
    Down(At(cloth));
    EXPECT_FALSE(cloth->_isDragging);  // still moving
    Up(At(cloth));
    Seconds(0.2);
    EXPECT_TRUE(cloth->_canUse);
    EXPECT_EQ(At(cloth), (Vec2{0, 0}));

    // ForceEnd: unusable at once; 1.5 s later it leaves for its start in 1.5 s.
    level->isUsingCorrectTool = true;
    cloth->ForceEnd();
    EXPECT_FALSE(cloth->_canUse);
    Seconds(1.4);
    EXPECT_TRUE(level->isUsingCorrectTool);
    // Brings the time to 1.6 s, just past the 1.5 s wait. The next 1.5 s reach 3.1 s, just past
    // the end of the slide at 3 s.
    Seconds(0.2);
    EXPECT_FALSE(level->isUsingCorrectTool);
    Seconds(1.5);
    EXPECT_EQ(At(cloth), (Vec2{0, -3}));
    EXPECT_TRUE(cloth->_canUse);

    // The point-to-point move keeps the tool usable while it runs.
    cloth->MoveWithSpeed(Vec3{0, 0, -1}, Vec3{0, 2, -1}, 1);
    Frame();
    EXPECT_TRUE(cloth->_canUse);
    // The move before needs 2 s for its 2 units and has barely begun, so this one has to take over
    // from it. Its 3 units are done within 0.3 s.
    cloth->Move(cloth->startPos.get(), cloth->defaultPosition.get(), false);
    Seconds(0.3);
    EXPECT_FALSE(cloth->sceneObject()->activeSelf());  // hidden at the end
}

TEST_F(ToolTest, OutsidePlayPressesAreIgnoredAndADragStops) {
    BaseTool* cloth = MakeTool("Cloth", {0, 0});
    level->curStepToolOb = cloth;
    host.state = GameState::Pause;
    Down({0, 0});
    EXPECT_FALSE(cloth->_isDragging);
    Up({0, 0});
    host.state = GameState::Playing;
    Down({0, 0});
    EXPECT_TRUE(cloth->_isDragging);
    host.state = GameState::Pause;
    // A single paused frame is enough to end the drag. The finger is still down, so the move below
    // shows that the cloth no longer follows it.
    Frame();
    EXPECT_FALSE(cloth->_isDragging);
    MoveTo({1, 1});
    EXPECT_EQ(At(cloth), (Vec2{0, 0}));
    cloth->ChangeAnim("using");  // no animator: nothing happens
    EXPECT_TRUE(cloth->_animName.empty());
}

}  // namespace
}  // namespace gameplay_test
