// Hold and spray tools through the frame loop: time over a target area, resets, the area's sprite
// hidden once the required time is reached, the spray cone and its looping sound.
#include <gtest/gtest.h>

#include "GameplayTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "gameplay/HoldObject.h"
#include "gameplay/HoldObjectToDisplay.h"
#include "gameplay/SprayArea.h"
#include "gameplay/SprayDog.h"

namespace gameplay_test {
namespace {

class HoldToolsTest : public GameplayTest {
protected:
    // A target area: a trigger tagged "AreaEffect" with a picture.
    engine::SceneObject* Area(const std::string& name, Vec2 at, Vec2 size = {1, 1}) {
        auto* o = engine::SceneObject::Create(name);
        o->SetTag(HoldObject::kAreaTag);
        o->SetPosition({at, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        o->AddComponent<engine::SpriteRenderer>();
        return o;
    }
    template <class T>
    T* Tool(const std::string& name, Vec2 at) {
        auto* o = engine::SceneObject::Create(name);
        o->SetPosition({at, -1});
        o->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
        T* t = o->AddComponent<T>();
        t->audioId = AudioClipId::Scraper;
        t->defaultPosition = Marker(name + " rest", {at, -1});
        t->startPos = Marker(name + " start", {at.x, -8, -1});
        return t;
    }
    HoldObject* Hold(Vec2 at) {
        HoldObject* tool = Tool<HoldObject>("Can", at);
        tool->Init(level, true);
        level->curStepToolOb = tool;
        return tool;
    }
    // A spray with its cone as a child trigger 1 unit above it.
    SprayDog* Spray(Vec2 at) {
        SprayDog* tool = Tool<SprayDog>("Spray", at);
        auto* cone = engine::SceneObject::Create("Cone", tool->sceneObject());
        cone->SetLocalPosition({0, 1, 0});
        auto* box = cone->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.4f, 0.4f});
        box->SetIsTrigger(true);
        tool->_sprayArea = cone->AddComponent<SprayArea>();
        tool->Init(level, true);
        level->curStepToolOb = tool;
        return tool;
    }
    static Vec2 At(const engine::Behaviour* b) { return b->sceneObject()->position().xy(); }

    // Frames of one physics step each, so every frame over the area adds one step of time.
    void StepFrame() { world.Tick(engine::FrameTime::fixedDeltaTime); }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) StepFrame();
    }
    void Press(Vec2 p) {
        world.input().InjectPointerDown(Screen(p));
        StepFrame();
    }
    void Move(Vec2 p) {
        world.input().InjectPointerMove(Screen(p));
        StepFrame();
    }
    void Release(Vec2 p) {
        world.input().InjectPointerUp(Screen(p));
        StepFrame();
    }

    size_t Stops() const {
        size_t n = 0;
        for (const auto& e : nullAudio.Events())
            if (e.kind == engine::AudioEventKind::Stop) ++n;
        return n;
    }
};

TEST_F(HoldToolsTest, TimeOverTheAreaHidesItsSpriteOnTheFirstFrameThatReachesTheRequiredTime) {
    engine::SceneObject* flower = Area("Flower", {0, 3});
    HoldObject* can = Hold({0, -3});
    auto* win = engine::SceneObject::Create("WinFx");
    win->SetActive(false);
    can->animWin = win;
    can->requiredTimeInArea = 1;

    Press({0, -3});
    Move({0, 3});
    ASSERT_TRUE(can->isDragging());
    int frames = 0;
    while (flower->activeSelf() && frames < 200) {
        const float before = can->timeSpentInArea;
        StepFrame();
        ++frames;
        if (flower->activeSelf()) {
            EXPECT_LT(can->timeSpentInArea, can->requiredTimeInArea) << "still shown although the time was reached";
        } else {
            EXPECT_LT(before, 1.0f) << "hidden a frame late";
            EXPECT_GE(before + engine::FrameTime::fixedDeltaTime, 1.0f - 1e-4f) << "hidden before 1 s over it";
        }
    }
    EXPECT_FALSE(flower->activeSelf());
    EXPECT_TRUE(win->activeSelf());
    EXPECT_FALSE(can->currentSprite);
    // The step of first contact is an enter, not a stay; then 1 s of 0.02-s steps (float sums may need one more).
    EXPECT_GE(frames, 51);
    EXPECT_LE(frames, 52);
}

TEST_F(HoldToolsTest, LeavingTheAreaOrLettingGoStartsTheCountAgain) {
    Area("Flower", {0, 3});
    HoldObject* can = Hold({0, -3});
    can->requiredTimeInArea = 5;

    Press({0, -3});
    Move({0, 3});
    StepFrames(20);
    EXPECT_GT(can->timeSpentInArea, 0.3f);
    EXPECT_TRUE(can->currentSprite);

    Move({0, 0});  // off the area
    StepFrame();
    EXPECT_EQ(can->timeSpentInArea, 0.0f);
    EXPECT_FALSE(can->currentSprite);

    Move({0, 3});  // a second approach counts from 0
    StepFrames(5);  // one enter, then four stays
    EXPECT_NEAR(can->timeSpentInArea, 4 * engine::FrameTime::fixedDeltaTime, 1e-4f);

    Release({0, 3});
    EXPECT_EQ(can->timeSpentInArea, 0.0f);
    StepFrames(10);  // over the area but not dragged: nothing counts
    EXPECT_EQ(can->timeSpentInArea, 0.0f);
}

TEST_F(HoldToolsTest, APauseDropsTheToolAndCountsNothing) {
    engine::SceneObject* flower = Area("Flower", {0, 3});
    HoldObject* can = Hold({0, -3});
    can->requiredTimeInArea = 0.5f;
    Press({0, -3});
    Move({0, 3});
    StepFrames(5);
    host.state = GameState::Pause;  // a popup opens while the tool is held over the area
    StepFrames(60);
    EXPECT_FALSE(can->isDragging());
    EXPECT_TRUE(flower->activeSelf()) << "time over the area does not count while paused";
    EXPECT_LT(can->timeSpentInArea, can->requiredTimeInArea);
    host.state = GameState::Playing;
}

TEST_F(HoldToolsTest, TheStepToolsSoundLoopsFromPressToRelease) {
    HoldObject* can = Hold({0, -3});
    HoldObject* other = Tool<HoldObjectToDisplay>("Other", {3, -3});
    other->Init(level, true);

    Press({0, -3});
    EXPECT_EQ(can->sceneObject()->localScale().x, can->_pressScale.x);
    ASSERT_TRUE(audio->effectsSource->Clip());
    EXPECT_EQ(audio->effectsSource->Clip()->Name(), "Scraper");
    EXPECT_EQ(Played(AudioClipId::Scraper), 1);
    const size_t stopsBefore = Stops();
    StepFrames(60);  // held: the loop is not replayed as the wiping tools' repeated sound is
    EXPECT_EQ(Played(AudioClipId::Scraper), 1);
    Release({0, -3});
    EXPECT_GT(Stops(), stopsBefore);
    EXPECT_EQ(can->sceneObject()->localScale().x, can->_defaultScale.x);

    // A tool that is not the step's is picked as a wrong tool and starts no sound of its own.
    Press({3, -3});
    EXPECT_EQ(level->NumOfFailTool(), 1);
    EXPECT_EQ(Played(AudioClipId::Scraper), 1);
    EXPECT_EQ(other->sceneObject()->localScale().x, other->_defaultScale.x);
    Release({3, -3});
}

TEST_F(HoldToolsTest, TheSprayMeasuresThroughItsConeByFrameTime) {
    Area("Plant", {0, 3});
    SprayDog* spray = Spray({0, -3});
    spray->requiredTimeInArea = 0.5f;
    // The tool's own collider over the area measures nothing: only the cone does.
    Press({0, -3});
    Move({0, 3});
    StepFrames(5);
    EXPECT_FALSE(spray->_sprayArea->isCol);
    EXPECT_EQ(spray->timeSpentInArea, 0.0f);

    Move({0, 2});  // the cone, 1 unit above the tool, over the area
    StepFrames(10);
    EXPECT_TRUE(spray->_sprayArea->isCol);
    EXPECT_NEAR(spray->timeSpentInArea, 10 * engine::FrameTime::fixedDeltaTime, 0.021f);

    // A picture the template supplies is switched on once the required time is reached.
    auto* leaves = engine::SceneObject::Create("Leaves")->AddComponent<engine::SpriteRenderer>();
    leaves->SetEnabled(false);
    spray->currentSprite = leaves;
    StepFrames(20);
    EXPECT_TRUE(leaves->enabled());

    Release({0, 2});
    EXPECT_EQ(spray->timeSpentInArea, 0.0f);
}

TEST_F(HoldToolsTest, TheConeClearsWhenAnyAreaLeavesEvenWithAnotherStillUnderIt) {
    engine::SceneObject* a = Area("A", {0, 3}, {2, 2});
    Area("B", {0.5f, 3}, {2, 2});
    SprayDog* spray = Spray({0, 2});
    StepFrames(2);
    ASSERT_TRUE(spray->_sprayArea->isCol);
    a->SetActive(false);  // A leaves; B still overlaps the cone
    StepFrame();
    EXPECT_FALSE(spray->_sprayArea->isCol);
}

}  // namespace
}  // namespace gameplay_test
