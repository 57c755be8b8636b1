#pragma once
// The second label type the game's templates use; it renders exactly like Text.
#include <string_view>

#include "engine/scene/ComponentRegistry.h"

#include "engine/ui/Text.h"

namespace engine {

class TextMeshLabel : public Text {
public:
    TH_COMPONENT(TextMeshLabel)
};

}  // namespace engine
