/*
 * Builds a test-ad box out of engine UI objects, then moves, shows, hides and removes it. Create
 * returns the view hidden, so a caller places it first and then makes it visible. The component
 * sits on the canvas root, so visibility and removal act on the whole tree, while placing moves
 * only the box.
 */
#include "platform/ads/DemoPlacedAdView.h"

#include <cmath>

#include "engine/device/Device.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform::ads {

float ScreenDensity() {
    const float dpi = engine::Device::ScreenDpi();
    // The negated test also catches NaN. A 320 dpi screen gives 2, so 50 dp cover 100 pixels.
    if (!(dpi > 0) || !std::isfinite(dpi)) return 1.0f;
    return dpi / 160.0f;
}

DemoPlacedAdView* DemoPlacedAdView::Create(const std::string& label) {
    engine::World& world = engine::World::Current();
    auto* root = engine::SceneObject::Create("DemoPlacedAd");
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    engine::RectTransform::Of(root);
    auto* box = engine::SceneObject::Create("Box", root);
    engine::RectTransform::Of(box)->Place({0, 1}, {0, 0}, {0, 0});
    auto* fill = box->AddComponent<engine::Image>();
    fill->color = {0.98f, 0.85f, 0.3f, 1};
    fill->raycastTarget = false;
    auto* text = engine::SceneObject::Create("Label", box);
    engine::RectTransform::Of(text)->StretchToParent();
    auto* caption = text->AddComponent<engine::Text>();
    caption->text = "Test Ad \xC2\xB7 " + label;
    caption->fontSize = 30;
    caption->color = {0.15f, 0.12f, 0.05f, 1};
    caption->alignment = engine::TextAnchor::MiddleCenter;
    caption->raycastTarget = false;
    auto* view = root->AddComponent<DemoPlacedAdView>();
    world.DontDestroyOnLoad(root);
    root->SetActive(false);
    return view;
}

void DemoPlacedAdView::Place(engine::Rect screenRect) {
    rect_ = screenRect;
    // The box is the root's first child, as built in Create, and its label stretches with it. The
    // anchor is the top-left corner with y up, so the centre's y is negated: y 1820 with height
    // 100 gives -1870.
    if (engine::SceneObject* box = gameObject()->GetChild(0))
        engine::RectTransform::Of(box)->Place({0, 1}, {rect_.x + rect_.width / 2, -(rect_.y + rect_.height / 2)},
                                              {rect_.width, rect_.height});
}

void DemoPlacedAdView::SetVisible(bool visible) { gameObject()->SetActive(visible); }

bool DemoPlacedAdView::visible() const { return gameObject()->activeSelf(); }

void DemoPlacedAdView::Close() { engine::SceneObject::Destroy(gameObject()); }

}  // namespace platform::ads
