// Scenes: builders, kept objects, finding components across scenes, asynchronous loads.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/runtime/World.h"
#include "tests/engine/runtime/Probe.h"

using engine::SceneObject;
using test::Journal;
using test::Probe;

namespace {

// Adds nothing to Behaviour; the tests need a distinct type to search for.
class Service : public engine::Behaviour {};

struct Scenes : ::testing::Test {
    Journal j;  // outlives the world, whose teardown still calls hooks
    engine::World world;
    // Builders are registered here and run when their scene is loaded. The load of "Start" comes
    // outside a frame and so happens at once: each test begins with "startThing" in place and
    // "Start" active. The builders capture `this` to reach the journal, which is declared before
    // the world and so is destroyed after it.
    Scenes() {
        world.RegisterScene("Start", [this](engine::Scene&) {
            SceneObject::Create("startThing")->AddComponent<Probe>(&j, "start");
        });
        world.RegisterScene("Game", [this](engine::Scene&) {
            SceneObject::Create("gameThing")->AddComponent<Probe>(&j, "game");
        });
        world.LoadScene("Start");
    }
};

TEST_F(Scenes, DontDestroyOnLoadSurvivesALoad) {
    SceneObject* keeper = SceneObject::Create("keeper");
    SceneObject* child = SceneObject::Create("child", keeper);
    auto* service = child->AddComponent<Service>();
    world.DontDestroyOnLoad(child);  // moves the whole root
    // A handle, because the load frees the object and a raw pointer could not be asked about it
    // afterwards. The assertion below makes sure it was there to begin with.
    engine::Ref<SceneObject> startThing(world.FindObject("startThing"));
    ASSERT_TRUE(startThing);

    // Called outside a frame, so the old scene is gone by the time this returns.
    world.LoadScene("Game");
    EXPECT_FALSE(startThing);
    EXPECT_EQ(test::Only(j, "start:OnDestroy"), Journal{"start:OnDestroy"});
    EXPECT_EQ(world.activeScene()->name(), "Game");
    EXPECT_EQ(keeper->scene(), world.keptScene());
    // The same pointer as before: the component was carried over, not rebuilt.
    EXPECT_EQ(child->GetComponent<Service>(), service);
    EXPECT_EQ(world.FindFirstActive<Service>(), service);
    ASSERT_NE(world.FindObject("gameThing"), nullptr);
}

namespace {
// Derives from Service so that one object has to show up in the lists of both types; Other stays
// out of both.
class Special : public Service {};
class Other : public engine::Behaviour {};
}  // namespace

// The per-type lists behind FindAll follow every add, destroy and free, base types included.
TEST_F(Scenes, FindAllFollowsAddsDestroysAndBaseTypes) {
    auto* first = SceneObject::Create("first")->AddComponent<Service>();
    // Asked before any Special exists. The empty answer must not stick, since one is added below
    // and has to be found.
    EXPECT_EQ(world.FindAll<Special>().size(), 0u);
    EXPECT_EQ(world.FindAll<Service>(), (std::vector<Service*>{first}));
    SceneObject* holder = SceneObject::Create("holder");
    auto* special = holder->AddComponent<Special>();
    auto* other = holder->AddComponent<Other>();
    EXPECT_EQ(world.FindAll<Service>(), (std::vector<Service*>{first, special})) << "a later add joins in creation order";
    EXPECT_EQ(world.FindAll<Special>(), (std::vector<Special*>{special}));
    EXPECT_EQ(world.FindFirstActive<Other>(), other);

    SceneObject::Destroy(special);
    EXPECT_EQ(world.FindAll<Service>(), (std::vector<Service*>{first})) << "destroy-pending counts as gone";
    // The tick frees the component that was pending. It must be out of the lists both before and
    // after that.
    world.Tick(1.0 / 60);
    EXPECT_EQ(world.FindAll<Special>().size(), 0u);
    SceneObject::Destroy(holder);
    world.Tick(1.0 / 60);
    EXPECT_EQ(world.FindFirstActive<Other>(), nullptr) << "freed with its object";
    // An add after a removal must still land in the list of its own type and of its base, behind
    // the older entry.
    auto* again = SceneObject::Create("again")->AddComponent<Special>();
    EXPECT_EQ(world.FindAll<Service>(), (std::vector<Service*>{first, again}));
}

TEST_F(Scenes, FindFirstActiveLooksInEveryLoadedSceneInCreationOrder) {
    // Created first, so it would be the answer if inactive objects were not passed over.
    SceneObject* hidden = SceneObject::Create("hidden");
    hidden->AddComponent<Service>();
    hidden->SetActive(false);
    SceneObject* kept = SceneObject::Create("kept");
    auto* keptService = kept->AddComponent<Service>();
    world.DontDestroyOnLoad(kept);
    // Created after "kept", so it must come second even though "kept" has moved to another scene
    // by now.
    auto* sceneService = SceneObject::Create("inScene")->AddComponent<Service>();

    EXPECT_EQ(world.FindFirstActive<Service>(), keptService);  // the inactive one is skipped
    EXPECT_EQ(world.FindAll<Service>().size(), 2u);
    // Passing true counts inactive objects as well: hidden, kept and inScene.
    EXPECT_EQ(world.FindAll<Service>(true).size(), 3u);
    SceneObject::Destroy(kept);
    EXPECT_EQ(world.FindFirstActive<Service>(), sceneService);  // destroy-pending counts as gone
}

TEST_F(Scenes, LoadInsideAFrameHappensAtItsEnd) {
    auto* trigger = SceneObject::Create("trigger")->AddComponent<Probe>(&j, "trigger");
    // Without this the trigger would go down with "Start" at the end of the frame.
    world.DontDestroyOnLoad(trigger->sceneObject());
    bool asked = false;
    trigger->onUpdate = [&](Probe&) {
        // The trigger survives the load and goes on getting updates, so the flag keeps it to one
        // request.
        if (asked) return;
        asked = true;
        world.LoadScene("Game");
        EXPECT_EQ(world.activeScene()->name(), "Start");  // not yet
    };
    world.Tick(test::kStep);
    EXPECT_EQ(world.activeScene()->name(), "Game");
    EXPECT_EQ(world.FindObject("startThing"), nullptr);
}

TEST_F(Scenes, AsyncLoadReportsProgressUntilDone) {
    auto load = world.LoadSceneAsync("Game");
    std::vector<float> progress;
    // The bound turns a load that never finishes into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 10 && !load->isDone; ++i) {
        world.Tick(test::kStep);
        progress.push_back(load->progress);
        // As long as the load is not done, the old scene must stay the active one.
        if (!load->isDone) {
            EXPECT_EQ(world.activeScene()->name(), "Start");
        }
    }
    ASSERT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Readings before the last stay at 0.9 or below, so 1.0 appears only together with isDone.
    // Writing i + 1 < size() avoids size() - 1, which would wrap round on an empty list.
    for (size_t i = 0; i + 1 < progress.size(); ++i) EXPECT_LE(progress[i], 0.9f);
    EXPECT_EQ(world.activeScene()->name(), "Game");
    EXPECT_NE(world.FindObject("gameThing"), nullptr);
}

TEST_F(Scenes, UnknownSceneIsALoggedErrorAndKeepsTheCurrentOne) {
    engine::log::ScopedCapture capture;
    // The name is looked up before anything is torn down: the old scene and its object are still
    // there afterwards.
    world.LoadScene("Nowhere");
    EXPECT_TRUE(capture.Contains("Nowhere"));
    EXPECT_EQ(world.activeScene()->name(), "Start");
    EXPECT_NE(world.FindObject("startThing"), nullptr);
}

TEST_F(Scenes, HookDispatchOutsideAFrameDefersTheLoad) {
    class Quitter : public engine::Behaviour {
    public:
        // A local class cannot use the test's members, so it reaches the world through Current().
        void OnAppPause(bool) override { engine::World::Current().LoadScene("Game"); }
    };
    SceneObject::Create("quitter")->AddComponent<Quitter>();
    // No tick is running, and a plain LoadScene would act at once and destroy the quitter in the
    // middle of its own hook. The load therefore waits for the next tick.
    world.SendAppPause(true);  // the hook's own object must survive the call
    EXPECT_EQ(world.activeScene()->name(), "Start");
    world.Tick(test::kStep);
    EXPECT_EQ(world.activeScene()->name(), "Game");
}

}  // namespace

namespace {
// Leaves a successor behind when destroyed, `generations` times over (-1: for ever).
class Respawner : public engine::Behaviour {
public:
    explicit Respawner(int generations) : generations_(generations) {}
    void OnDestroy() override {
        if (generations_ == 0) return;
        // A count of 3 leaves objects holding 2, 1 and 0, and the last one creates nothing, so
        // three are made in all. A negative count is passed on as -1 and never runs out.
        SceneObject::Create("respawned")->AddComponent<Respawner>(generations_ < 0 ? -1 : generations_ - 1);
    }

private:
    int generations_;
};
}  // namespace

// A load finishes the old scene's teardown, objects that OnDestroy creates included, or, when the
// hooks never stop creating them, is refused with a log line and leaves the old scene whole: no
// object is left pointing at a freed scene either way.
TEST_F(Scenes, ALoadFinishesTheTeardownOrIsRefused) {
    struct Case {
        const char* name;
        int generations;
        bool loads;
    };
    // The chain of three ends within the eight rounds allowed, so "Game" loads. The endless one
    // uses them all up, and the load is refused.
    for (const Case& c : {Case{"three", 3, true}, Case{"forever", -1, false}}) {
        SCOPED_TRACE(c.name);
        // Both passes begin from a fresh "Start"; without this the second would begin in "Game",
        // where the first one ended.
        world.LoadScene("Start");
        SceneObject::Create("spawner")->AddComponent<Respawner>(c.generations);
        engine::log::ScopedCapture capture;
        world.LoadScene("Game");
        EXPECT_EQ(world.activeScene()->name(), c.loads ? "Game" : "Start");
        // A respawned object is left over only after a refusal; a load that went through has
        // cleared the whole chain.
        EXPECT_EQ(world.FindObject("respawned") != nullptr, !c.loads);
        EXPECT_EQ(capture.Contains("Scene \"Game\" not loaded: OnDestroy hooks still created objects after 8 rounds "
                                   "of unloading \"Start\""),
                  !c.loads);
        const std::vector<engine::Scene*> loaded = world.loadedScenes();
        // True includes inactive behaviours, so one left behind in a freed scene cannot hide from
        // the check.
        for (const engine::Behaviour* b : world.FindAll<engine::Behaviour>(true))
            EXPECT_NE(std::find(loaded.begin(), loaded.end(), b->sceneObject()->scene()), loaded.end())
                << b->sceneObject()->name();
        world.Tick(1.0 / 60);  // the frame goes on
    }
    // The refused scene stays usable: a later load of another scene tears it down as far as it can.
    auto load = world.LoadSceneAsync("Game");
    for (int i = 0; i < 5; ++i) world.Tick(1.0 / 60);
    EXPECT_TRUE(load->isDone);
    // A refused load also counts as done, so a caller has to look at `refused` to know whether the
    // scene changed.
    EXPECT_TRUE(load->refused) << "the respawner still lives in Start";
}
