#pragma once
// Base of everything the UI draws (Image, RawImage, Text). A graphic fills its RectTransform's
// rectangle; raycastTarget graphics also catch the pointer.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Canvas;
class Material;
class RectTransform;

// What a graphic needs to build its quads.
struct UiDrawContext {
    Rect rect;               // the element's local rectangle (canvas units, y up, relative to the pivot)
    float scaleFactor = 1;   // screen pixels per canvas unit (text renders at this resolution)
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Shader and its properties for this graphic's quads (a blurred backdrop); null: the sprite shader.
    std::shared_ptr<Material> material;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // Multiplier the selectable transitions set; kept apart from color so the game's colour stays.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Appends quads with corners in local units and texture, uv and colour filled; the UI pass maps
    // corners to the screen and multiplies tint and group alpha into the colour.
    virtual void Populate(const UiDrawContext& context, std::vector<DrawItem>& out) = 0;
    // Natural size in canvas units for layouts; negative components = none.
    virtual Vec2 PreferredSize() const { return {-1, -1}; }

protected:
    void GraphicFields(FieldVisitor& visitor);

private:
    Color tint_ = Color::White();
};

}  // namespace engine
