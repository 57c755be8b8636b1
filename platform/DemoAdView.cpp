/*
 * Builds a full-screen test ad from scene objects and runs its countdown. Open creates the tree,
 * sets the end time and hands the view to the engine, whose OnUpdate calls refresh the caption and
 * end the ad when time runs out. The close button and the countdown both finish through End, which
 * reports the result once. Time is taken from the real clock, as an absolute end time, so the
 * length of a frame does not add drift.
 */
#include "platform/DemoAdView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform {

namespace {

engine::SceneObject* Box(const char* name, engine::SceneObject* parent, engine::Vec2 anchor, engine::Vec2 position,
                         engine::Vec2 size) {
    auto* object = engine::SceneObject::Create(name, parent);
    engine::RectTransform::Of(object)->Place(anchor, position, size);
    return object;
}

engine::Image* Fill(engine::SceneObject* object, engine::Color color) {
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// Labels ignore presses so that they reach the image beneath; the close button's label covers the
// button's whole area and would otherwise be in the way.
engine::Text* Label(engine::SceneObject* object, const std::string& text, int size, engine::Color color) {
    auto* label = object->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

}  // namespace

DemoAdView* DemoAdView::Open(bool rewarded, const std::string& placement, double seconds,
                             std::function<void(bool)> onEnd) {
    return Open(rewarded ? "Rewarded video" : "Interstitial", rewarded, placement, seconds, std::move(onEnd));
}

DemoAdView* DemoAdView::Open(const std::string& kind, bool rewarded, const std::string& placement, double seconds,
                             std::function<void(bool)> onEnd) {
    engine::World& world = engine::World::Current();
    auto* root = engine::SceneObject::Create("DemoAd");
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    engine::RectTransform::Of(root);
    // The backdrop catches every press, so nothing under the ad can be played.
    Fill(root, {0.06f, 0.07f, 0.1f, 1});

    auto* card = Box("Card", root, {0.5f, 0.5f}, {0, 0}, {900, 1300});
    Fill(card, {0.93f, 0.94f, 0.97f, 1});
    Label(Box("Title", card, {0.5f, 1}, {0, -160}, {820, 120}), "Test Ad", 96, {0.1f, 0.12f, 0.2f, 1});
    Label(Box("Kind", card, {0.5f, 1}, {0, -300}, {820, 80}), kind, 56,
          {0.3f, 0.34f, 0.45f, 1});
    auto* art = Box("Art", card, {0.5f, 0.5f}, {0, 20}, {640, 480});
    Fill(art, {0.35f, 0.55f, 0.85f, 1});
    Label(Box("Placement", card, {0.5f, 0}, {0, 300}, {820, 70}), placement, 44, {0.3f, 0.34f, 0.45f, 1});
    // Starts empty; ShowCountdown fills it through the view once the end time is known.
    engine::Text* countdown = Label(Box("Countdown", card, {0.5f, 0}, {0, 160}, {820, 100}), "", 64,
                                    {0.1f, 0.12f, 0.2f, 1});

    auto* close = Box("Close", root, {1, 1}, {-110, -110}, {130, 130});
    Fill(close, {0.25f, 0.27f, 0.33f, 1});
    Label(Box("X", close, {0.5f, 0.5f}, {0, 4}, {130, 130}), "\xC3\x97", 96, engine::Color::White());

    auto* view = root->AddComponent<DemoAdView>();
    view->rewarded_ = rewarded;
    // A negative length counts as zero, so such an ad ends as finished on its first update.
    view->endsAt_ = engine::time::RealNow() + std::max(0.0, seconds);
    view->countdown_ = countdown;
    view->onEnd_ = std::move(onEnd);
    // The listener holds a Ref and checks it on each press instead of keeping a raw pointer to the
    // view.
    engine::Ref<DemoAdView> self(view);
    close->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (DemoAdView* v = self.get()) v->Close();
    });
    // Writes the first caption now, so the ad does not appear with an empty countdown before its
    // first update.
    view->ShowCountdown();
    world.DontDestroyOnLoad(root);
    return view;
}

void DemoAdView::ShowCountdown() {
    // Rounds up, so 4.2 seconds left shows 5 and 0 appears only at the end. The small subtraction
    // absorbs floating-point noise: 5.0000001 shows 5, not 6.
    const int left = static_cast<int>(std::ceil(std::max(0.0, endsAt_ - engine::time::RealNow()) - 1e-6));
    // The text is rewritten only when the whole second changes. shown_ starts at -1, which no
    // countdown gives, so the first call always writes.
    if (left == shown_) return;
    shown_ = left;
    if (engine::Text* text = countdown_.get())
        text->text = std::string(rewarded_ ? "Reward in " : "Closes in ") + std::to_string(left) + " s";
}

void DemoAdView::OnUpdate() {
    if (ended_) return;
    ShowCountdown();
    // The tiny allowance lets a frame that lands on the end time finish the ad despite rounding.
    if (engine::time::RealNow() + 1e-9 >= endsAt_) End(true);
}

void DemoAdView::Close() { End(false); }

void DemoAdView::End(bool finished) {
    // A press and the countdown can both get here; the first one decides the result and later
    // calls do nothing.
    if (ended_) return;
    ended_ = true;
    engine::SceneObject::Destroy(gameObject());
    // Moving the callback into a local empties the member's role before the call, and an empty
    // callback is skipped. `finished` is false when the ad was closed early, even for a rewarded
    // one.
    if (auto call = std::move(onEnd_)) call(finished);
}

}  // namespace platform
