#pragma once
// Children in a column, top to bottom.
#include <string_view>

#include "engine/scene/ComponentRegistry.h"

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    TH_COMPONENT(VerticalLayoutGroup)
};

}  // namespace engine
