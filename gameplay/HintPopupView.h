#pragma once
// What a level's hint needs of the opened hint popup.
#include <functional>
#include <memory>

#include "engine/scene/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Sprite;
}

class HintPopupView {
public:
    virtual ~HintPopupView() = default;
    // Appends a callback to the popup's close event.
    virtual void AddCloseEvent(std::function<void()> callback) = 0;
    // Shows the level's picture with the hint text at posText, in that alignment.
    virtual void SetImg(const std::shared_ptr<engine::Sprite>& sprite, engine::Vec2 posText, int fontSize,
                        engine::TextAnchor alignment) = 0;
};
