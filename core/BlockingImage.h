#pragma once
// Full-screen pointer catcher under the top popup: a press on it runs PointerDownAction. Its object
// needs a raycast-target graphic (a transparent image) to be hit.
#include <functional>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/IPointerHandler.h"

class BlockingImage : public engine::Behaviour, public engine::IPointerHandler {
public:
    TH_COMPONENT(BlockingImage)

    std::function<void()> PointerDownAction;

    void OnUiPointerDown(const engine::UiPointerEvent& event) override;
};
