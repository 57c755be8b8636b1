#pragma once
// Sizes its own rectangle to what its content asks for (a layout group's children, a text), per axis.
#include <string_view>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

#include "engine/scene/Component.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };
TH_ENUM_NAMES(FitMode, {0, "Unconstrained"}, {1, "MinSize"}, {2, "PreferredSize"})

class ContentSizeFitter : public Component {
public:
    TH_COMPONENT(ContentSizeFitter)
    void Fields(FieldVisitor& visitor) override;

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // The UI pass calls it before the element is placed.
    void Apply();
};

}  // namespace engine
