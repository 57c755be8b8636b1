/*
 * Checks how a pool hands out copies of a template component: inactive copies are used again,
 * destroyed ones are passed over, and a new one is made when none is left. OnInit comes before
 * Spawn and takes the template, the number of copies to make up front and their parent. The
 * fixture builds template and parent afresh for each test.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/MiniPool.h"
#include "engine/scene/ComponentRegistry.h"

namespace {

class PoolItem : public engine::Behaviour {
    TH_COMPONENT(PoolItem)
};

class MiniPoolTest : public CoreTest {
protected:
    void SetUp() override {
        parent_ = engine::SceneObject::Create("Pool");
        auto* source = engine::SceneObject::Create("Foam");
        templ_ = source->AddComponent<PoolItem>();
    }
    engine::SceneObject* parent_ = nullptr;
    PoolItem* templ_ = nullptr;
};

TEST_F(MiniPoolTest, EmptyPoolMakesANewActiveCopyUnderItsParent) {
    MiniPool<PoolItem> pool;
    pool.OnInit(templ_, 0, parent_);
    PoolItem* copy = pool.Spawn({1, 2, 0}, 90);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, templ_);
    EXPECT_TRUE(copy->gameObject()->activeSelf());
    EXPECT_EQ(copy->gameObject()->parent(), parent_);
    EXPECT_FLOAT_EQ(copy->gameObject()->position().x, 1);
    EXPECT_EQ(pool.copies().size(), 1u);
}

TEST_F(MiniPoolTest, SpawnReusesInactiveCopiesAndSkipsDestroyedOnes) {
    MiniPool<PoolItem> pool;
    pool.OnInit(templ_, 2, parent_);
    ASSERT_EQ(pool.copies().size(), 2u);
    PoolItem* first = pool.copies()[0].get();
    PoolItem* second = pool.copies()[1].get();
    EXPECT_FALSE(first->gameObject()->activeSelf());

    engine::SceneObject::Destroy(first->gameObject());
    // Carries out the pending destruction now, so that Spawn meets a dead entry.
    world_.FlushDestroys();
    EXPECT_EQ(pool.Spawn(), second);

    PoolItem* third = pool.Spawn();  // nothing inactive left: a new copy
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, second);
    // The destroyed copy keeps its entry: two made up front and one new make 3.
    EXPECT_EQ(pool.copies().size(), 3u);

    pool.Despawn(second);
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_EQ(pool.Spawn(), second);
}

}  // namespace
