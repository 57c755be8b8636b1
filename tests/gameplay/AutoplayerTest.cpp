// The autoplayer on the step-list test level (tests/gameplay/fixtures/steplist): found by room and
// index or by class name, opened without the gameplay screen, played through injected input to its
// win, reported as one JSON line; a level it cannot play ends as stuck with its step.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "GameplayTestSupport.h"
#include "core/GameManager.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/Tutorial.h"
#include "core/RoomDataTable.h"
#include "engine/scene/Template.h"
#include "engine/storage/AtomicWrite.h"
#include "gameplay/BaseLvType1.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "gameplay/LevelProbe.h"
#include "tools/autoplay/Autoplayer.h"
#include "tools/autoplay/LevelLauncher.h"

namespace gameplay_test {
namespace {

// Built from a path fixed at compile time, so the tests do not depend on the working directory.
const std::filesystem::path kFixture = std::filesystem::path(TIDYHOME_SOURCE_DIR) / "tests/gameplay/fixtures/steplist";

// Reads the room table and switches template lookup to the fixture folder, then lets Play open a
// level and run it to its end in the shared world.
class AutoplayerTest : public GameplayTest {
protected:
    // The template root is switched for as long as this member lives, so it covers every level a
    // test opens.
    AutoplayerTest() : templates(kFixture / "templates") {
        level->sceneObject()->SetActive(false);  // the shared fixture's plain level is not played here
        std::string error;
        const auto text = engine::ReadFile(kFixture / "room_table.json");
        table = RoomDataTable::Parse(text.value_or(""), "room_table.json", error);
        // GoogleTest's fatal assertions cannot be used in a constructor, so the parse error is
        // kept for SetUp to report.
        tableError = error;
    }
    // A fatal failure here keeps the test body from running, which is why the tests can
    // dereference table without checking it.
    void SetUp() override { ASSERT_TRUE(table) << tableError; }

    // Opens the level and runs the autoplayer until it ends (at most two simulated minutes).
    autoplay::Result Play(const std::string& name) {
        std::string error;
        const auto choice = autoplay::FindLevel(*table, name, error);
        // ASSERT macros return nothing and so do not compile in a function with a result; hence
        // the EXPECT followed by an explicit return.
        EXPECT_TRUE(choice) << error;
        if (!choice) return {};
        BaseCustomLv* opened = autoplay::OpenStandalone(*choice, error);
        EXPECT_TRUE(opened) << error;
        // The identity comes from the choice and not from the name, so a level asked for by class
        // is still reported with its room and index.
        autoplay::Autoplayer player(world, {LevelTypeName(choice->room), choice->index});
        int reports = 0;
        player.onDone = [&](const autoplay::Result&) { ++reports; };
        // Before the level's own frame: was the goal of a wipe or spray step met when the pointer let go?
        const auto observer = world.AddSystem(engine::Phase::Pointer, "release observer", [this] {
            // Acts only in the frame where the pointer is let go, so each release adds at most one
            // entry.
            if (!world.input().pointerUp()) return;
            const LevelProbe probe(LevelProbe::FindLevel());
            if (probe.stepKind() == StepType::Clean || probe.stepKind() == StepType::Spawn)
                maskReleases.push_back(probe.winStep());
        });
        for (int i = 0; i < 120 * 60 && !player.done(); ++i) Frame();
        // The observer captures this fixture, and a second Play would otherwise record each
        // release twice.
        world.RemoveSystem(observer);
        // Fails both when the player runs out of frames without reporting and when it reports more
        // than once.
        EXPECT_EQ(reports, 1);
        return player.result();
    }

    engine::Template::ScopedRoot templates;
    std::shared_ptr<const RoomDataTable> table;
    std::string tableError;
    // One entry for each release during a wipe or spray step, true if the step's goal was already
    // met at that moment.
    std::vector<bool> maskReleases;
};

TEST_F(AutoplayerTest, FindsLevelsByRoomAndIndexOrByClassAndRefusesOthers) {
    std::string error;
    const auto byRoom = autoplay::FindLevel(*table, "Kitchen:1", error);
    ASSERT_TRUE(byRoom) << error;
    EXPECT_EQ(byRoom->templatePath, "levels/StepListTest");
    const auto problems = GameplayTemplateCheck::CheckTemplate(byRoom->templatePath);
    EXPECT_TRUE(problems.empty()) << engine::ToString(problems);
    const auto byClass = autoplay::FindLevel(*table, "BaseLvType1", error);
    ASSERT_TRUE(byClass) << error;
    EXPECT_EQ(byClass->room, LevelType::Kitchen);
    EXPECT_EQ(byClass->index, 1);
    // An index, a room, a malformed index and a class name that must all be refused.
    for (const char* bad : {"Kitchen:2", "Attic:1", "Kitchen:x", "Lv99Nowhere"}) {
        // Cleared each round, so that a message left from the previous name cannot satisfy the
        // check below.
        error.clear();
        EXPECT_FALSE(autoplay::FindLevel(*table, bad, error)) << bad;
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

TEST_F(AutoplayerTest, WinsTheStepListLevelThroughInjectedInputOnly) {
    const autoplay::Result result = Play("Kitchen:1");
    EXPECT_EQ(result.result, "won");
    EXPECT_EQ(result.level, "BaseLvType1");
    EXPECT_EQ(result.wrongTools, 0);
    EXPECT_GT(result.seconds, 4.0) << "the win report comes four seconds after the last step";
    EXPECT_LT(result.seconds, 60.0);
    // Letting go too early would add a false entry: {false, true, true} would mean a wipe that
    // needed a second stroke.
    EXPECT_EQ(maskReleases, (std::vector<bool>{true, true})) << "one release per mask step, each after its goal";

    BaseCustomLv* played = LevelProbe::FindLevel();
    ASSERT_TRUE(played);
    auto* lv = dynamic_cast<BaseLvType1*>(played);
    ASSERT_TRUE(lv);
    EXPECT_EQ(lv->curStepIndex, 3);
    for (const auto& t : lv->liTrashObs) EXPECT_FALSE(t->_canUse) << "every trash was thrown";
    for (const auto& item : lv->listItem) EXPECT_TRUE(item->isCorrect);

    // Parsing the line back proves it is valid JSON, whatever the order of its keys.
    const nlohmann::json line = nlohmann::json::parse(autoplay::JsonLine(result));
    EXPECT_EQ(line["level"], "BaseLvType1");
    EXPECT_EQ(line["room"], "Kitchen");
    EXPECT_EQ(line["index"], 1);
    EXPECT_EQ(line["result"], "won");
    EXPECT_EQ(line["frames"], result.frames);
    EXPECT_EQ(line["wrongTools"], 0);
    // The step is written for a level that got stuck, as the next test checks, and left out for a
    // win.
    EXPECT_FALSE(line.contains("step"));
    EXPECT_EQ(autoplay::JsonLine(result).find('\n'), std::string::npos);
}

// Opens the level itself instead of calling Play, because the level has to be altered before the
// player starts.
TEST_F(AutoplayerTest, ALevelItCannotPlayEndsStuckWithItsStep) {
    std::string error;
    const auto choice = autoplay::FindLevel(*table, "Kitchen:1", error);
    ASSERT_TRUE(choice);
    auto* lv = dynamic_cast<BaseLvType1*>(autoplay::OpenStandalone(*choice, error));
    ASSERT_TRUE(lv) << error;
    lv->steps[0].stepTool.Reset();  // a wipe without a tool never erases
    // The level holds its current tool apart from the step list, so clearing the step alone would
    // leave a tool to wipe with.
    lv->curStepToolOb.Reset();
    autoplay::Autoplayer player(world, {"Kitchen", 1, /*stuckSeconds=*/20});
    // Allows 30 simulated seconds, so the 20 second limit must end the run well before the loop
    // does.
    for (int i = 0; i < 30 * 60 && !player.done(); ++i) Frame();
    ASSERT_TRUE(player.done());
    EXPECT_EQ(player.result().result, "stuck");
    EXPECT_NEAR(player.result().seconds, 20, 0.1);
    const nlohmann::json line = nlohmann::json::parse(autoplay::JsonLine(player.result()));
    EXPECT_EQ(line["step"], 0);
}

// Play follows the game manager's state, as on the gameplay screen.
class GameStateHost final : public PlayHost {
public:
    // Asks the game manager on each call, so a pause set by the tutorial reaches the level at
    // once.
    GameState GetGameState() const override { return GameManager::GameState(); }
    void ActiveIconWrongTool() override {}
};

TEST_F(AutoplayerTest, TapsThroughATutorialThatPausesPlay) {
    GameStateHost gameState;
    PlayHost::Install(&gameState);
    GameManager::SwitchGameState(GameState::Playing);
    engine::UiSystem::Install(world);
    Tutorial* tutorial = nullptr;
    {
        // The tutorial comes from the game's own templates. This root ends with the block, so the
        // level opened below is looked up in the fixture folder again.
        engine::Template::ScopedRoot assets(engine::Resources::Root() / "templates");
        auto overlay = engine::Template::Instantiate("overlays/Tutorial");
        ASSERT_TRUE(overlay) << overlay.ErrorText();
        tutorial = overlay.object->GetComponent<Tutorial>();
    }
    std::string error;
    const auto choice = autoplay::FindLevel(*table, "Kitchen:1", error);
    ASSERT_TRUE(choice && autoplay::OpenStandalone(*choice, error)) << error;
    autoplay::Autoplayer player(world, {"Kitchen", 1});
    // Lets the player get going first, so that the pause falls in the middle of play.
    Seconds(2);
    tutorial->OnProgressTu();  // pauses and waits for a tap on its panel
    // Both checks make sure that the tutorial really opened and paused; otherwise the checks after
    // the wait could pass without any tap.
    ASSERT_TRUE(tutorial->panelFocus->activeInHierarchy());
    ASSERT_EQ(GameManager::GameState(), GameState::Pause);
    // Frames go on while play is paused, and it is the autoplayer that has to tap the panel in
    // this time.
    Seconds(1.5);
    EXPECT_FALSE(tutorial->panelFocus->activeInHierarchy()) << "tapped closed once its buttons reacted";
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    for (int i = 0; i < 60 * 60 && !player.done(); ++i) Frame();
    EXPECT_EQ(player.result().result, "won");
    // The tap that closes the tutorial must not count as using a wrong tool.
    EXPECT_EQ(player.result().wrongTools, 0);
    // gameState is a local of this test, so the fixture's host is put back before it goes away.
    PlayHost::Install(&host);
}

TEST_F(AutoplayerTest, TheProbeFindsTheLevelsOwnButtonsWhileTheyReact) {
    engine::UiSystem::Install(world);
    std::string error;
    const auto choice = autoplay::FindLevel(*table, "Kitchen:1", error);
    BaseCustomLv* lv = choice ? autoplay::OpenStandalone(*choice, error) : nullptr;
    ASSERT_TRUE(lv) << error;
    // The canvas hangs under the level's object, which makes its buttons the level's own for the
    // probe.
    auto* canvas = engine::SceneObject::Create("Buttons", lv->sceneObject());
    canvas->AddComponent<engine::Canvas>();
    auto* plug = engine::SceneObject::Create("Plug", canvas);
    engine::RectTransform::Of(plug)->Place({0.5f, 0.25f}, {0, 0}, {160, 160});
    // Raycasts hit graphics, so the button needs an Image to receive the press.
    plug->AddComponent<engine::Image>();
    auto* button = plug->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Gives the new canvas one frame before the probe is asked where its button is.
    Frame();

    const LevelProbe probe(lv);
    // Fatal on purpose: front() on an empty list would be undefined.
    ASSERT_EQ(probe.LevelButtons().size(), 1u);
    const Vec2 at = probe.LevelButtons().front();
    world.input().InjectPointerDown(at);
    Frame();
    world.input().InjectPointerUp(at);
    Frame();
    EXPECT_EQ(clicks, 1) << "the point reaches the button";
    button->interactable = false;
    // The same probe gives a new answer without a frame in between, so the list is worked out at
    // each call.
    EXPECT_TRUE(probe.LevelButtons().empty());
}

}  // namespace
}  // namespace gameplay_test
