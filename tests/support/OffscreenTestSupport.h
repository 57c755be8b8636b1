#pragma once
// The start of the screenshot tests over a game scene: SDL's offscreen driver, an offscreen GL context
// with the UI pass drawing into it; and the plain-walled cleaned kitchen the popup pictures sit over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace game_test {

// None once the context is up and `ui` draws into it; else why there is none (the test skips then).
inline std::optional<std::string> StartOffscreen(engine::RenderSystem& render, engine::UiSystem& ui) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::RenderInitResult r = render.Init(engine::RenderMode::Offscreen);
    if (!r) return r.error;
    ui.AttachToRenderer(render);
    return std::nullopt;
}

// The cleaned kitchen (1080 x 1500) at the bottom of the screen under a plain wall, behind the popups.
inline void BuildKitchenBackdrop() {
    auto* canvasObject = engine::SceneObject::Create("RoomCanvas");
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = -10;
    auto* wall = engine::SceneObject::Create("Wall", canvasObject);
    engine::RectTransform::Of(wall)->StretchToParent();
    wall->AddComponent<engine::Image>()->color = {0.94f, 0.86f, 0.76f, 1};
    auto* picture = engine::SceneObject::Create("Kitchen", canvasObject);
    engine::RectTransform::Of(picture)->Place({0.5f, 0}, {0, 750}, {1080, 1500});
    auto* image = picture->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::Load("art/rooms/kitchen/cleaned.png");
    ASSERT_TRUE(image->sprite);
}

}  // namespace game_test
