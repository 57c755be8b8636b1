// Dirt a step cleans is on screen from the level's first frame, and spray foam shows only on the
// sprayed surface: the built-in player plays every step-list level of the room table through the
// frame loop; at each wipe or spray step's first frame the step's dirt must have been drawn in the
// level's first frame, unless the scene hides it behind a prop that moves away (listed below), and
// every foam tile drawn is cut to the mask of the surface being sprayed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "LevelTestSupport.h"
#include "core/RoomDataTable.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/LevelProbe.h"
#include "tools/autoplay/Autoplayer.h"
#include "tools/autoplay/LevelLauncher.h"

namespace levels_test {
namespace {

// (level class, step index) whose dirt waits behind a prop until the step moves the prop away, or
// whose stage takes another picture on the way.
// The armchair's own dust shows on it from the start and is wiped with its stage at step 6.
const std::set<std::pair<std::string, int>> kHiddenByTheScene = {
    {"Lv14LivingRoom", 1},  // the floor under the armchair
    {"Lv14LivingRoom", 2},  // the wall behind it
    {"Lv14LivingRoom", 6},  // the armchair, back in its place
    // The floor dust shows from the start in its light look; packing the clothes (step 5) gives the
    // same patches their darker look, a picture of its own.
    {"Lv15LivingRoom", 6},
};

class DirtFromTheStartTest : public LevelTest {};

std::set<const engine::Texture*> DrawnTextures() {
    std::set<const engine::Texture*> drawn;
    for (const engine::DrawItem& item : engine::RenderSystem::Get().frameList().items())
        if (item.texture && !item.isMask && item.color.a > 0.05f) drawn.insert(item.texture.get());
    return drawn;
}

const engine::Texture* StageTexture(const BaseLvType1& level) {
    const engine::SceneObject* stage = level.curMaskOb.get();
    const auto* look = stage ? stage->GetComponent<engine::SpriteRenderer>() : nullptr;
    return look && look->sprite ? look->sprite->texture().get() : nullptr;
}

// Foam tiles drawn this frame that are not cut to the mask.
int LooseFoamTiles(const BaseLvType1& level) {
    std::set<const engine::Texture*> foam;
    for (const auto& tile : level.tiles)
        if (tile) foam.insert(tile->texture().get());
    int loose = 0;
    for (const engine::DrawItem& item : engine::RenderSystem::Get().frameList().items())
        if (item.texture && foam.count(item.texture.get()) && item.maskInteraction != engine::MaskInteraction::VisibleInsideMask)
            ++loose;
    return loose;
}

TEST_F(DirtFromTheStartTest, EveryStepsDirtShowsFromTheFirstFrameAndFoamOnlyOnItsSurface) {
    engine::RenderSystem render;
    ASSERT_TRUE(render.Init(engine::RenderMode::Null));
    render.AttachToWorld();
    const RoomDataTable* table = RoomDataTable::Instance();
    ASSERT_NE(table, nullptr);
    int levelsSeen = 0;
    for (const RoomInfo& row : table->data) {
        if (!row.room) continue;
        for (const LevelData& data : row.room->levels) {
            const std::string name = LevelTypeName(row.type) + ":" + std::to_string(data.index);
            SCOPED_TRACE(name);
            std::string error;
            const auto choice = autoplay::FindLevel(*table, name, error);
            ASSERT_TRUE(choice) << error;
            BaseCustomLv* opened = autoplay::OpenStandalone(*choice, error);
            ASSERT_NE(opened, nullptr) << error;
            auto* level = dynamic_cast<BaseLvType1*>(opened);
            if (!level) {
                engine::SceneObject::Destroy(opened->sceneObject()->parent());
                Frame();
                continue;  // the other families show their dirt pictures whole from the start
            }
            ++levelsSeen;
            const std::string className = LevelProbe(level).ClassName();
            Frame();
            const std::set<const engine::Texture*> first = DrawnTextures();

            autoplay::Autoplayer player(world, {LevelTypeName(choice->room), choice->index});
            int lastStep = -1, looseFoam = 0;
            for (int i = 0; i < 120 * 60 && !player.done(); ++i) {
                Frame();
                looseFoam += LooseFoamTiles(*level);
                const LevelProbe probe(level);
                if (probe.stepIndex() == lastStep || probe.finished()) continue;
                lastStep = probe.stepIndex();
                if (probe.stepKind() != StepType::Clean && probe.stepKind() != StepType::Spawn) continue;
                if (kHiddenByTheScene.count({className, lastStep})) continue;
                const engine::Texture* dirt = StageTexture(*level);
                ASSERT_NE(dirt, nullptr) << "step " << lastStep << " has no dirt stage";
                EXPECT_TRUE(first.count(dirt)) << className << " step " << lastStep << ": its dirt ("
                                               << level->curMaskOb->name() << ") was not on screen at the start";
            }
            EXPECT_EQ(player.result().result, "won");
            EXPECT_EQ(looseFoam, 0) << className << ": foam drawn off the sprayed surface";
            engine::SceneObject::Destroy(level->sceneObject()->parent());
            Frame();
        }
    }
    EXPECT_GT(levelsSeen, 0) << "no step-list level in the room table";
}

}  // namespace
}  // namespace levels_test
