#pragma once
// A sprite (or a flat colour when there is none) stretched over the rectangle: simple, nine-sliced,
// or filled part-way (horizontal, vertical, radial 360) by fillAmount.
#include <memory>
#include <string_view>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
TH_ENUM_NAMES(ImageType, {0, "Simple"}, {1, "Sliced"}, {2, "Filled"})
enum class FillMethod { Horizontal, Vertical, Radial360 };
TH_ENUM_NAMES(FillMethod, {0, "Horizontal"}, {1, "Vertical"}, {2, "Radial360"})

// fillOrigin values per method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// Nine-slice border in sprite texels.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    void Fields(FieldVisitor& v) {
        v.Field("left", left);
        v.Field("bottom", bottom);
        v.Field("right", right);
        v.Field("top", top);
    }
};

class Image : public Graphic {
public:
    TH_COMPONENT(Image)
    void Fields(FieldVisitor& visitor) override;

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;  // template field "imageType"
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;      // 0..1
    bool fillClockwise = true;  // radial fill direction
    bool preserveAspect = false;  // simple and filled: fit the sprite's aspect inside the rectangle
    SliceBorder sliceBorder;      // sliced: the sprite's fixed edges
    bool fillCenter = true;       // sliced: draw the middle cell
    float pixelsPerUnitMultiplier = 1;  // sliced: scales the border's size on screen

    void Populate(const UiDrawContext& context, std::vector<DrawItem>& out) override;
    // The sprite's size at 100 texels per canvas unit scaled by its pixels per unit.
    Vec2 PreferredSize() const override;
    // Sizes the rectangle to the sprite (anchors collapse onto anchorMin).
    void SetNativeSize();
};

}  // namespace engine
