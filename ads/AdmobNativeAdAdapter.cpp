/*
 * Loads a native ad through an AdLoader and shows it inside a NativeAdUI supplied from outside.
 * LoadAdInternal ties the loader's answer to the current load step and passes the ad on in an
 * AdResponse. ShowInternal then makes two passes over the view: Fill copies the ad's texts and
 * pictures into the active elements, and Register tells the ad which scene objects present them.
 * The order matters, because Fill can switch elements off and Register, for most parts, looks only
 * at active ones.
 */
#include "ads/AdmobNativeAdAdapter.h"

#include <exception>
#include <random>
#include <vector>

#include "ads/NativeAdUI.h"
#include "ads/NativeAdUtility.h"
#include "engine/scene/SceneObject.h"

using platform::admob::AdError;
using platform::admob::AdLoader;
using platform::admob::NativeAd;

namespace {

// The count must be at least 1: with 0, count - 1 would wrap to the largest size_t. Both callers
// check that images is not empty. The generator is seeded once and kept between calls.
size_t RandomIndex(size_t count) {
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<size_t>(0, count - 1)(random);
}

template <class T>
T* Active(const engine::Ref<T>& ref) {
    // Null stands for a missing element, one without a scene object, or one that is off anywhere
    // up its hierarchy, so callers need a single test and leave switched-off parts of a template
    // alone.
    T* element = ref.get();
    return element && element->sceneObject() && element->sceneObject()->activeInHierarchy() ? element : nullptr;
}

}  // namespace

void AdmobNativeAdAdapter::SetNativeAdUI(NativeAdUI* view) { nativeAdUI = view; }

bool AdmobNativeAdAdapter::IsShowing() { return isShowingAd && ad && nativeAdUI.get(); }

void AdmobNativeAdAdapter::LoadAdInternal(const std::string& adId) {
    // The token marks this load step, so an answer that arrives after the step ended can be told
    // from a current one.
    const LoadToken token = CurrentLoadToken();
    loader_ = std::make_shared<AdLoader>(adId);
    loader_->OnNativeAdLoaded += Guarded([this, adId, token](const std::shared_ptr<NativeAd>& loaded) {
        if (!loaded) {
            Log(" ad loaded is null");
            CompleteLoadStep(token, std::nullopt);
            return;
        }
        Log(" ad loaded with response : " + loaded->GetResponseInfo().ToString());
        if (!IsLoadStepWaiting() || CurrentLoadToken() != token) {
            Log(" late answer for ad id " + adId + " dropped");
            // Nothing else takes over a late ad, so it is destroyed here, and no step is completed
            // with it.
            loaded->Destroy();
            return;
        }
        // Hooked before the step completes, so revenue events are handled from the moment the ad
        // is handed on.
        loaded->OnPaidEvent += Guarded([this](const platform::admob::AdValue& value) { HandlePaidEvent(value); });
        CompleteLoadStep(token, AdResponse<std::shared_ptr<NativeAd>>(adId, loaded));
        Logger::Error("HeadlineText: " + loaded->GetHeadlineText());
    });
    loader_->OnAdFailedToLoad += Guarded([this, adId, token](const AdError& error) {
        Logger::ErrorFormat(std::string(ClassName()) + " failed to load ad id {0}. (reason: {1})", adId, error.message);
        CompleteLoadStep(token, std::nullopt);
    });
    loader_->OnNativeAdClosed += Guarded([this] { HandleAdDidDismissFullScreenContent(); });
    loader_->OnNativeAdClicked += Guarded([this] { HandleAdClicked(); });
    loader_->OnNativeAdImpression += Guarded([this] { HandleAdDidRecordImpression(); });
    loader_->OnNativeAdOpening += Guarded([this] { Log(" Admob native ad open"); });
    // Comes after all subscriptions, so no answer can arrive unheard.
    loader_->LoadAd({});
}

void AdmobNativeAdAdapter::ShowInternal() {
    // Cleared first, so a show that ends early, without a view or an ad, is not reported as
    // showing; onAdShowed is not called on that path either.
    isShowingAd = false;
    NativeAdUI* view = nativeAdUI.get();
    if (!view || !ad) {
        Hide();
        return;
    }
    try {
        Fill(*view);
    } catch (const std::exception& e) {
        // A failed fill is only logged: whatever was filled stays, and registration still runs.
        Log(std::string(" ") + e.what());
    }
    Register(*view);
    isShowingAd = view->sceneObject()->activeInHierarchy();
    if (onAdShowed) onAdShowed();
}

void AdmobNativeAdAdapter::Fill(NativeAdUI& view) {
    // These values are read before the view is touched, so an exception from one of these getters
    // leaves the view's contents as they were.
    const std::shared_ptr<engine::Texture> iconTexture = ad->GetIconTexture();
    const std::shared_ptr<engine::Texture> logo = ad->GetAdChoicesLogoTexture();
    const std::vector<std::shared_ptr<engine::Texture>> images = ad->GetImageTextures();
    const std::string headline = ad->GetHeadlineText();
    const std::string callToAction = ad->GetCallToActionText();
    const std::string advertiser = ad->GetAdvertiserText();
    const std::string body = ad->GetBodyText();
    if (engine::RawImage* icon = Active(view.adIcon)) {
        if (iconTexture) {
            icon->texture = iconTexture;
        } else if (!images.empty()) {
            // An ad without an icon borrows one of its pictures at random, which then goes through
            // SetSizeImage, unlike a real icon.
            icon->texture = images[RandomIndex(images.size())];
            NativeAdUtility::SetSizeImage(icon, icon->texture);
        }
    }
    if (engine::RawImage* choices = Active(view.adChoices)) {
        if (!logo) choices->sceneObject()->SetActive(false);
        else choices->texture = logo;
    }
    if (engine::RawImage* image = Active(view.adImage); image && !images.empty()) {
        image->texture = images[RandomIndex(images.size())];
        NativeAdUtility::SetSizeImage(image, image->texture);
    }
    if (engine::Text* text = Active(view.adAdvertiser); text && !advertiser.empty()) text->text = advertiser;
    if (engine::Text* text = Active(view.adHeadline)) {
        text->sceneObject()->SetActive(!headline.empty());
        text->text = headline;
    }
    if (engine::Text* text = Active(view.adBody)) {
        text->sceneObject()->SetActive(!body.empty());
        text->text = body;
    }
    engine::SceneObject* starObject = view.starObject.get();
    // The rating is drawn only for an ad without body text, in a view that has stars and whose
    // star object is active.
    if (body.empty() && !view.stars.empty() && starObject && starObject->activeInHierarchy()) {
        starObject->SetActive(true);
        std::vector<engine::Image*> stars;
        for (const auto& star : view.stars) stars.push_back(star.get());
        NativeAdUtility::LoadStarRating(stars, starObject, ad->GetStarRating());
    } else if (!body.empty() && starObject) {
        // The body takes the stars' place: a template's stars would show a rating the ad never gave.
        starObject->SetActive(false);
    }
    if (engine::Text* text = Active(view.adCallToAction)) text->text = callToAction;
}

void AdmobNativeAdAdapter::Register(NativeAdUI& view) {
    // Each part is registered on its own: a refusal or an exception is logged and the next part
    // still gets its turn.
    auto guarded = [this](const char* failure, auto&& registerPart) {
        try {
            if (!registerPart()) Log(failure);
        } catch (const std::exception& e) {
            Log(std::string(" ") + e.what());
        }
    };
    auto objectOf = [](auto* element) { return element ? element->sceneObject() : nullptr; };
    // The logo slot goes through without the Active test, so it is registered even if Fill has
    // just hidden it.
    guarded(" error registering Choices",
            [&] { return ad->RegisterAdChoicesLogoGameObject(objectOf(view.adChoices.get())); });
    if (engine::Text* text = Active(view.adCallToAction))
        guarded(" error registering Action", [&] { return ad->RegisterCallToActionGameObject(text->sceneObject()); });
    // A refused text or picture is hidden rather than shown unregistered.
    auto registerOrHide = [&](const char* failure, engine::SceneObject* object, auto registerPart) {
        guarded(failure, [&] {
            const bool accepted = registerPart(object);
            if (!accepted) object->SetActive(false);
            return accepted;
        });
    };
    if (engine::Text* text = Active(view.adHeadline))
        registerOrHide(" error registering headline", text->sceneObject(),
                       [&](engine::SceneObject* o) { return ad->RegisterHeadlineTextGameObject(o); });
    if (engine::Text* text = Active(view.adAdvertiser))
        registerOrHide(" error registering Advertiser", text->sceneObject(),
                       [&](engine::SceneObject* o) { return ad->RegisterAdvertiserTextGameObject(o); });
    if (engine::RawImage* icon = Active(view.adIcon))
        registerOrHide(" error registering icon", icon->sceneObject(),
                       [&](engine::SceneObject* o) { return ad->RegisterIconImageGameObject(o); });
    if (engine::RawImage* blur = Active(view.adImageBlur))
        guarded(" error registering image", [&] { return ad->RegisterImageGameObjects({blur->sceneObject()}); });
    if (engine::Text* text = Active(view.adBody))
        guarded(" error registering description", [&] { return ad->RegisterBodyTextGameObject(text->sceneObject()); });
}

void AdmobNativeAdAdapter::DestroyInternal() {
    Log(" Destroy Admob ad");
    ad->Destroy();
    // With ad empty, IsShowing answers false and a later show takes the early way out.
    ad = nullptr;
}
