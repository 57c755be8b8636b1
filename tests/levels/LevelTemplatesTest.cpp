// Every level of the room table: its template passes the engine and gameplay checks with every
// component type the game links, its root carries a level script, and each dirt-mask stage of a
// step-list level, and the start picture of a picture-list level, is a shape the erasable mask can
// load and measure.
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "app/ComponentLinks.h"
#include "core/RoomDataTable.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/AnimSpriteMask.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "levels/BasePictureListLv.h"

namespace levels_test {
namespace {

class LevelTemplatesTest : public LevelTest {};

TEST_F(LevelTemplatesTest, EveryLevelOfTheRoomTableLoadsCleanWithErasableMaskStages) {
    app::LinkComponents();
    const std::shared_ptr<const RoomDataTable> table = RoomDataTable::Load();
    ASSERT_TRUE(table) << "the room table does not load";
    int levels = 0;
    for (const RoomInfo& row : table->data) {
        if (!row.room) continue;
        for (const LevelData& data : row.room->levels) {
            SCOPED_TRACE(LevelTypeName(row.type) + ":" + std::to_string(data.index) + " " + data.template_);
            ++levels;
            const auto errors = GameplayTemplateCheck::CheckTemplate(data.template_);
            EXPECT_TRUE(errors.empty()) << engine::ToString(errors);
            if (!errors.empty()) continue;
            engine::TemplateResult built = engine::Template::Instantiate(data.template_);
            ASSERT_TRUE(built) << built.ErrorText();
            auto* level = built.object->GetComponent<BaseCustomLv>();
            EXPECT_NE(level, nullptr) << "no level script at the template's root";
            if (auto* steps = dynamic_cast<BaseLvType1*>(level)) {
                EXPECT_FALSE(steps->steps.empty());
                EXPECT_FALSE(steps->maskObs.empty());
                for (const auto& stage : steps->maskObs) {
                    ASSERT_TRUE(stage);
                    auto* look = stage->GetComponent<engine::SpriteRenderer>();
                    ASSERT_TRUE(look && look->sprite) << stage->name() << " has no picture";
                    EXPECT_EQ(AnimSpriteMask::ShapeProblem(*look->sprite), "") << stage->name();
                }
            }
            if (auto* pictures = dynamic_cast<BasePictureListLv*>(level)) {
                EXPECT_FALSE(pictures->steps.empty());
                const std::shared_ptr<engine::Sprite> shape = pictures->MaskStartSprite();
                if (shape) {
                    EXPECT_EQ(AnimSpriteMask::ShapeProblem(*shape), "") << "the mask's start picture";
                }
            }
            engine::SceneObject::Destroy(built.object);
            Frame();
        }
    }
    EXPECT_GT(levels, 0);
}

}  // namespace
}  // namespace levels_test
