#pragma once
// Writes its sprite's shape (texels with alpha above alphaCutoff) into the stencil; sprite renderers
// set to VisibleInsideMask / VisibleOutsideMask show only inside / outside it. With a custom range it
// affects only renderers whose (layer, order) lies between back and front, both included.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteMask final : public Renderer {
public:
    TH_COMPONENT(SpriteMask)
    void Fields(FieldVisitor& visitor) override;

    std::shared_ptr<Sprite> sprite;
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    int frontSortingOrder = 0, backSortingOrder = 0;

    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    void SetFrontSortingLayerName(std::string_view name);
    void SetBackSortingLayerName(std::string_view name);
    const std::string& frontSortingLayerName() const { return frontLayerName_; }
    const std::string& backSortingLayerName() const { return backLayerName_; }
    int frontSortingLayer() const { return frontLayer_; }
    int backSortingLayer() const { return backLayer_; }

    Rect bounds() const override;
    void Submit(DrawList& list) override;

private:
    std::string frontLayerName_ = "Default", backLayerName_ = "Default";
    int frontLayer_ = 0, backLayer_ = 0;
};

}  // namespace engine
