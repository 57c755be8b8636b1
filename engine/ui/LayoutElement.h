#pragma once
// Overrides the sizes a layout group or size fitter reads for this element; negative = not set.
#include <string_view>

#include "engine/scene/ComponentRegistry.h"

#include "engine/scene/Component.h"

namespace engine {

class LayoutElement : public Component {
public:
    TH_COMPONENT(LayoutElement)
    void Fields(FieldVisitor& visitor) override;

    bool ignoreLayout = false;  // the parent's group leaves this child where it is
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace engine
