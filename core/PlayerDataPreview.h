#pragma once
// A marker component with no fields and no behaviour.

#include "engine/scene/Component.h"

class PlayerDataPreview : public engine::Component {
public:
};
