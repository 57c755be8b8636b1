#pragma once
// Children in a row, left to right.
#include <string_view>

#include "engine/scene/ComponentRegistry.h"

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    TH_COMPONENT(HorizontalLayoutGroup)
};

}  // namespace engine
