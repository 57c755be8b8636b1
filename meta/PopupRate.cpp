/*
 * Collects a star rating and sends it either to the store page or to a thank-you toast. The star
 * buttons set numOfStar and repaint the stars from it, and the submit button later reads the same
 * number. The stars and imageStars lists run in parallel by index, so an index means the same star
 * in both. Pending fades must be killed before new ones start on the same image, or the intro
 * would paint over the player's choice.
 */
#include "meta/PopupRate.h"

#include <string>

#include "core/AudioManager.h"
#include "core/CustomLocalization.h"
#include "core/PopupAnimationUtility.h"
#include "core/PopupUtility.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "meta/StorePage.h"
#include "services/Tracker.h"

namespace {

// The tween is started on the image itself, so a later Kill with that image ends it. Getter and
// setter go through a Ref and do nothing harmful once the image is gone: the getter then yields 0
// and the setter skips.
engine::TweenHandle FadeImage(engine::Image* image, float alpha, float seconds, float delay) {
    engine::Ref<engine::Image> ref(image);
    return engine::Tween::To<float>(
               engine::Ref<engine::Object>(image), [ref] { return ref ? ref->alpha() : 0.0f; },
               [ref](float a) {
                   if (engine::Image* i = ref.get()) i->SetAlpha(a);
               },
               alpha, seconds)
        .SetDelay(delay);
}

}  // namespace

void PopupRate::Fields(engine::FieldVisitor& v) {
    PopupFields(v);
    v.Field("stars", stars);
    v.Field("numOfStar", numOfStar);
    v.Field("lastNumOfActiveStar", lastNumOfActiveStar);
    v.Field("hand", hand);
    v.Field("btnSubmit", btnSubmit);
}

void PopupRate::OnCreate() {
    ScalePopup::OnCreate();
    engine::Ref<PopupRate> self(this);
    for (size_t i = 0; i < stars.size(); ++i) {
        engine::SceneObject* star = stars[i].get();
        engine::Button* button = star ? star->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        // The value is captured per star: index 0 rates 1 and index 4 rates 5.
        const int value = static_cast<int>(i) + 1;
        button->onClick.AddListener([self, value] {
            if (PopupRate* popup = self.get()) popup->RateStar(value);
        });
    }
    if (engine::Button* b = btnSubmit.get())
        b->onClick.AddListener([self] {
            if (PopupRate* popup = self.get()) popup->RateUs();
        });
    TakeStarImages();
}

void PopupRate::TakeStarImages() {
    // Cleared first because both OnCreate and OnStart call this; without it the second call would
    // append a second set.
    imageStars.clear();
    for (const auto& ref : stars) {
        engine::SceneObject* star = ref.get();
        engine::SceneObject* full = star && !star->children().empty() ? star->children().front() : nullptr;
        // A star without a child or without an Image still adds a null entry, which keeps the
        // indexes in step with stars.
        imageStars.emplace_back(full ? full->GetComponent<engine::Image>() : nullptr);
    }
}

void PopupRate::OnStart() {
    // numOfStar already holds a value before any tap, so the disabled button is what makes the
    // player pick a star first.
    if (engine::Button* b = btnSubmit.get()) b->interactable = false;
    for (const auto& ref : stars)
        if (engine::SceneObject* star = ref.get()) star->SetLocalScale({0, 0, 0});
    TakeStarImages();
}

void PopupRate::Show() {
    canClose = false;
    engine::TweenManager& tweens = engine::TweenManager::Get();
    if (engine::Image* h = hand.get()) {
        // The hand carries two kinds of tween: the move runs on its scene object and the fade on
        // its image. Both are killed so that a repeated Show does not stack them.
        tweens.Kill(engine::Ref<engine::Object>(h->gameObject()));
        tweens.Kill(engine::Ref<engine::Object>(h));
        h->gameObject()->SetActive(true);
        FadeImage(h, 0, 0.1f, 0);
    }
    engine::Ref<PopupRate> self(this);
    PopupAnimationUtility::AnimateScale(gameObject(), engine::Ease::OutBack, kShowFromRate, 1, kAnimationSeconds)
        .OnComplete([self] {
            PopupRate* popup = self.get();
            if (!popup) return;
            // All delays count from the end of the popup's own scale. The stars pop in left to
            // right, star 0 after 0.1 s and star 4 after 0.3 s. The full images then fade out
            // right to left, star 4 after 1.1 s and star 0 after 1.3 s.
            for (size_t i = 0; i < popup->stars.size(); ++i) {
                const float fi = static_cast<float>(i);
                if (engine::SceneObject* star = popup->stars[i].get())
                    PopupAnimationUtility::AnimateScale(star, engine::Ease::OutBack, 0, 1, kStarSeconds, 0.1f + 0.05f * fi);
                if (i < popup->imageStars.size())
                    if (engine::Image* image = popup->imageStars[i].get())
                        FadeImage(image, 0, kStarSeconds, 1.3f - 0.05f * fi);
            }
            engine::Image* h = popup->hand.get();
            engine::SceneObject* last = popup->stars.empty() ? nullptr : popup->stars.back().get();
            if (!h) return;
            FadeImage(h, 1, kStarSeconds, 2.5f);
            // The hand fades in from 2.5 s and starts moving at 2.7 s towards the last star, back
            // and forth without end until RateStar kills it.
            if (last)
                engine::Tween::Move(h->gameObject(), last->position(), kHandMoveSeconds)
                    .SetEase(engine::Ease::InCubic)
                    .SetDelay(kHandPointDelay)
                    .SetLoops(-1, engine::LoopType::Yoyo);
        });
}

void PopupRate::RateStar(int n) {
    numOfStar = n;
    TH_LOG_ERROR("numOfStar=", n);
    UpdateUiStar();
    if (engine::Button* b = btnSubmit.get()) b->interactable = true;
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
    // Five stars is what the hand points at, so it has done its job and is removed; with a lower
    // rating it keeps pointing.
    if (n == 5)
        if (engine::Image* h = hand.get()) {
            engine::TweenManager& tweens = engine::TweenManager::Get();
            tweens.Kill(engine::Ref<engine::Object>(h->gameObject()));
            tweens.Kill(engine::Ref<engine::Object>(h));
            h->gameObject()->SetActive(false);
        }
}

void PopupRate::UpdateUiStar() {
    engine::TweenManager& tweens = engine::TweenManager::Get();
    for (size_t i = 0; i < imageStars.size(); ++i) {
        engine::Image* image = imageStars[i].get();
        if (!image) continue;
        // Ends a fade that is running or still waiting, such as the intro's fade-out, which would
        // otherwise empty a star just chosen.
        tweens.Kill(engine::Ref<engine::Object>(image));
        const float fi = static_cast<float>(i);
        // With numOfStar 2, stars 0 and 1 fill after 0.1 and 0.15 s, while stars 4, 3 and 2 empty
        // after 0.15, 0.2 and 0.25 s, again from the right.
        if (static_cast<int>(i) < numOfStar)
            FadeImage(image, 1, kStarSeconds, 0.1f + 0.05f * fi);
        else
            FadeImage(image, 0, kStarSeconds, 0.35f - 0.05f * fi);
    }
}

void PopupRate::RateUs() {
    canClose = true;
    // Ratings 4 and 5 go to the store; 3 and below get the toast in Rate13Stars, which closes the
    // popup itself.
    if (numOfStar > 3) {
        DirectlyOpen();
        CloseInternal();
        Tracker::LogEvent("rate_45stars");
    } else {
        Rate13Stars();
    }
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

void PopupRate::Rate13Stars() {
    canClose = true;
    PopupUtility::OpenPopupLiteMessage(CustomLocalization::Get("rate_14star_message"));
    CloseInternal();
    Tracker::LogEvent("rate_13stars");
}

void PopupRate::DirectlyOpen() { StorePage::Open(); }
