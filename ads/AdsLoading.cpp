/*
 * Builds and runs a screen-covering overlay whose close button stays locked for a while. Create
 * assembles the object hidden; each Show locks the button, restarts the countdown and makes the
 * overlay visible; when the countdown ends it either hides the overlay or unlocks the button.
 * timerRunning_ tells whether timer_ refers to a live countdown, so that EndTimer stops nothing
 * else.
 */
#include "ads/AdsLoading.h"

#include "engine/runtime/World.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void AdsLoading::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("btnClose", btnClose);
    visitor.Field("autoDismissAdLoading", autoDismissAdLoading);
}

AdsLoading* AdsLoading::Create() {
    auto* root = engine::SceneObject::Create("AdsLoading");
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    engine::RectTransform::Of(root);
    root->AddComponent<engine::Image>()->color = {0, 0, 0, 0.7f};  // catches every press under it

    auto* label = engine::SceneObject::Create("Label", root);
    engine::RectTransform::Of(label)->Place({0.5f, 0.5f}, {0, 0}, {900, 120});
    auto* text = label->AddComponent<engine::Text>();
    text->text = "Loading...";
    text->fontSize = 64;
    text->color = engine::Color::White();
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;

    auto* close = engine::SceneObject::Create("Close", root);
    engine::RectTransform::Of(close)->Place({1, 1}, {-110, -110}, {130, 130});
    close->AddComponent<engine::Image>()->color = {0.25f, 0.27f, 0.33f, 1};
    auto* x = engine::SceneObject::Create("X", close);
    engine::RectTransform::Of(x)->Place({0.5f, 0.5f}, {0, 4}, {130, 130});
    auto* xText = x->AddComponent<engine::Text>();
    xText->text = "\xC3\x97";
    xText->fontSize = 96;
    xText->color = engine::Color::White();
    xText->alignment = engine::TextAnchor::MiddleCenter;
    // The cross lies over the button's own image; it ignores presses so that they reach the
    // button.
    xText->raycastTarget = false;

    auto* overlay = root->AddComponent<AdsLoading>();
    auto* button = close->AddComponent<engine::Button>();
    overlay->btnClose = button;
    // The listener keeps a Ref rather than a raw pointer, so a press after the overlay is gone
    // does nothing.
    engine::Ref<AdsLoading> self(overlay);
    button->onClick.AddListener([self] {
        if (AdsLoading* o = self.get()) o->Hide();
    });
    engine::World::Current().DontDestroyOnLoad(root);
    root->SetActive(false);
    return overlay;
}

void AdsLoading::Show(bool autoDismiss) {
    autoDismissAdLoading = autoDismiss;
    // A missing button is tolerated; the overlay then closes only through Hide, HideLoadingAds or
    // auto-dismiss.
    if (engine::Button* button = btnClose.get()) button->interactable = false;
    EndTimer();
    gameObject()->SetActive(true);
    timer_ = StartRoutine(Countdown());
    timerRunning_ = true;
}

engine::Routine AdsLoading::Countdown() {
    co_await engine::RealSeconds(kCloseDelaySeconds);
    // Cleared before hiding: Hide calls EndTimer, which would otherwise stop this routine from
    // within itself.
    timerRunning_ = false;
    if (autoDismissAdLoading) {
        HideLoadingAds();
    } else if (engine::Button* button = btnClose.get()) {
        button->interactable = true;
    }
}

void AdsLoading::EndTimer() {
    if (timerRunning_) StopRoutine(timer_);
    timerRunning_ = false;
}

void AdsLoading::HideLoadingAds(bool) { Hide(); }

void AdsLoading::Hide() {
    EndTimer();
    gameObject()->SetActive(false);
}

bool AdsLoading::IsShown() const { return gameObject()->activeSelf(); }
