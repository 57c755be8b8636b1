#pragma once
// Keeps its rectangle at one width-to-height ratio. FitInParent: the largest rectangle of that ratio
// inside the parent's, centred. A ratio that is not a positive number leaves the rectangle alone.
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Math.h"

namespace engine {

enum class AspectMode { None, FitInParent };
TH_ENUM_NAMES(AspectMode, {0, "None"}, {1, "FitInParent"})

class AspectRatioFitter : public Component {
public:
    TH_COMPONENT(AspectRatioFitter)
    void Fields(FieldVisitor& visitor) override;

    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;  // width / height

    // The UI pass calls it with the parent's size before the element is placed.
    void Apply(Vec2 parentSize);
};

}  // namespace engine
