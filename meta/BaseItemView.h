#pragma once
// A picture that the room-complete effect switches from its before to its after ("finished") sprite.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"

class BaseItemView : public engine::Behaviour {
public:
    TH_COMPONENT(BaseItemView)
    void Fields(engine::FieldVisitor& visitor) override { ItemViewFields(visitor); }

    engine::Ref<engine::SpriteRenderer> imageItem;
    std::shared_ptr<engine::Sprite> defSprite;     // run time: the picture before
    std::shared_ptr<engine::Sprite> normalSprite;  // run time: the picture after

    void Init(std::shared_ptr<engine::Sprite> before, std::shared_ptr<engine::Sprite> after) {
        defSprite = std::move(before);
        normalSprite = std::move(after);
    }
    const std::shared_ptr<engine::Sprite>& GetDefSprite() const { return defSprite; }
    const std::shared_ptr<engine::Sprite>& GetFinishSprite() const { return normalSprite; }

protected:
    void ItemViewFields(engine::FieldVisitor& visitor) { visitor.Field("imageItem", imageItem); }
};
