/*
 * Shows one decoration layer from its table row; an empty picture path clears the sprite, so a
 * reused object does not keep its earlier look.
 */
#include "meta/LayerRoom.h"

#include "engine/scene/SceneObject.h"

void LayerRoom::InitLayer(const LayerDecor& layer, bool active) {
    gameObject()->SetActive(true);
    const std::string& path = active ? layer.spriteNew : layer.spriteOld;
    if (engine::SpriteRenderer* renderer = spRender.get()) {
        if (path.empty())
            renderer->SetSprite(std::shared_ptr<engine::Sprite>());
        else
            renderer->SetSprite(path);
        renderer->sortingOrder = layer.orderLayer;
    }
    gameObject()->SetLocalPosition(layer.posLayer);
}
