/*
 * Pins down how the singleton bases find, create, keep and replace their instance. Component
 * singletons are looked up in the fixture's world: a missing one is made on a new object in the
 * kept scene, a placed one is reused, and a later copy gives way to the first. A plain singleton
 * needs no world and lives from its first use.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/SceneSingleton.h"
#include "core/Singleton.h"
#include "core/SingletonComponent.h"

namespace {

class AudioLike : public popup::SceneSingleton<AudioLike> {};
class PopupLike : public SingletonComponent<PopupLike> {
public:
    int created = 0;
    // Overriding replaces the base's handler, so the base version must be called explicitly for
    // its own set-up to run.
    void OnCreate() override {
        SingletonComponent<PopupLike>::OnCreate();
        ++created;
    }
};

class SingletonTest : public CoreTest {};

template <class T>
void ExpectCreatedWhenMissing(engine::World& world, const char* name) {
    T* first = T::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), name);
    EXPECT_EQ(first->gameObject()->scene(), world.keptScene());
    EXPECT_EQ(T::Instance(), first);
    EXPECT_TRUE(T::IsInstanceExisting());

    // A destroyed instance counts as absent: the next call makes a new one.
    engine::SceneObject::Destroy(first->gameObject());
    // Carries the destroy out now, without running a frame, so the checks below see the instance
    // as gone.
    world.FlushDestroys();
    EXPECT_TRUE(T::IsInstanceDestroyed());
    T* second = T::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(world.template FindAll<T>().size(), 1u);
}

TEST_F(SingletonTest, MissingInstanceIsCreatedOnAnObjectNamedAfterTheType) {
    ExpectCreatedWhenMissing<AudioLike>(world_, "AudioLike");
    ExpectCreatedWhenMissing<PopupLike>(world_, "PopupLike");
}

TEST_F(SingletonTest, InstanceInTheSceneIsReturnedWithoutANewObject) {
    auto* holder = engine::SceneObject::Create("Holder");
    auto* placed = holder->AddComponent<AudioLike>();
    // Counted before Instance(), so that an object made by the call would show up as a difference.
    const size_t objects = world_.objectCount();
    EXPECT_EQ(AudioLike::Instance(), placed);
    EXPECT_EQ(world_.objectCount(), objects);
}

TEST_F(SingletonTest, CopyInASceneLoadedAgainDestroysItselfAndTheFirstSurvives) {
    world_.RegisterScene("Game", [](engine::Scene&) {
        engine::SceneObject::Create("PopupSystem")->AddComponent<PopupLike>();
    });
    world_.LoadScene("Game");
    PopupLike* first = PopupLike::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->scene(), world_.keptScene());

    world_.LoadScene("Game");
    // Gives the second copy's destruction a frame to take effect before the survivors are counted.
    world_.Tick(1.0 / 60);
    auto alive = world_.FindAll<PopupLike>(true);
    ASSERT_EQ(alive.size(), 1u);
    EXPECT_EQ(alive[0], first);
    EXPECT_EQ(PopupLike::Instance(), first);
    // Whichever copy is destroyed flips the flags, as the base has always done.
    EXPECT_TRUE(PopupLike::IsInstanceDestroyed());
}

TEST_F(SingletonTest, InstanceFoundBeforeItsCreationHandlerIsNotKeptAcrossLoads) {
    world_.RegisterScene("Other", [](engine::Scene&) {});
    world_.SuspendLifecycle();  // as while a template is being built
    auto* holder = engine::SceneObject::Create("Holder");
    auto* placed = holder->AddComponent<PopupLike>();
    world_.ResumeLifecycle();

    EXPECT_EQ(PopupLike::Instance(), placed);
    world_.RunCreateHooks(holder);
    EXPECT_EQ(placed->created, 1);
    EXPECT_NE(holder->scene(), world_.keptScene());

    // The Ref turns false once its object is destroyed; the raw pointer could not be tested after
    // the load.
    engine::Ref<PopupLike> ref(placed);
    world_.LoadScene("Other");
    EXPECT_FALSE(ref);
}

struct Counter : Singleton<Counter> {
    int value = 0;
};

TEST(PlainSingletonTest, MadeOnFirstUseAndKept) {
    Counter::Instance().value = 7;
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(Counter::Instance().value, 7);
}

}  // namespace
