#pragma once
// A texture (render target, blurred picture, generated pixels) over the rectangle, with a uv window.
#include <memory>
#include <string_view>

#include "engine/scene/ComponentRegistry.h"

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    TH_COMPONENT(RawImage)
    void Fields(FieldVisitor& visitor) override;

    std::shared_ptr<Texture> texture;  // null draws the flat colour; set at run time (not a template field)
    Rect uvRect{0, 0, 1, 1};

    void Populate(const UiDrawContext& context, std::vector<DrawItem>& out) override;
    Vec2 PreferredSize() const override;
};

}  // namespace engine
