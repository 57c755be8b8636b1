/*
 * Plays the part of an ad network with in-house content: a load waits a fixed delay and then
 * completes with the shared settings content, and a show copies that content into the native view.
 * SetNativeAdUI must supply the view before a show, because a show without a view or an ad turns
 * into a Hide.
 */
#include "ads/MockUpNativeAdAdapter.h"

#include <random>
#include <stdexcept>
#include <vector>

#include "ads/NativeAdUI.h"
#include "ads/NativeAdUtility.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "services/Tracker.h"

namespace {

std::shared_ptr<engine::Texture> TextureAt(const std::string& path) {
    return path.empty() ? nullptr : engine::Texture::Load(path);
}

// The count must be at least 1, as 0 - 1 wraps to the largest size_t; callers check for an empty
// list first. Both bounds are inclusive, so a count of 3 gives 0, 1 or 2.
size_t RandomIndex(size_t count) {
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<size_t>(0, count - 1)(random);
}

}  // namespace

void MockUpNativeAdAdapter::SetNativeAdUI(NativeAdUI* view) { nativeAdUI = view; }

void MockUpNativeAdAdapter::LoadAdInternal(const std::string& adId) {
    // Taken now and carried through the delay, so the completion names the load that started it
    // and not one begun meanwhile.
    const LoadToken token = CurrentLoadToken();
    AfterOnManager(kLoadSeconds, [this, adId, token] { Complete(adId, token); });
}

void MockUpNativeAdAdapter::Complete(const std::string& adId, LoadToken token) {
    std::shared_ptr<const MockUpNativeAdSettings> settings = MockUpNativeAdSettings::Instance();
    if (!settings) {
        Log(" no mock-up native ad settings");
        // Completing with no ad ends the step, which would otherwise stay open.
        CompleteLoadStep(token, std::nullopt);
        return;
    }
    // The settings live for the run; the ad shares them.
    CompleteLoadStep(token, AdResponse<std::shared_ptr<const MockUpNativeAd>>(
                                adId, std::shared_ptr<const MockUpNativeAd>(settings, &settings->mockUpNativeAd)));
}

void MockUpNativeAdAdapter::ShowInternal() {
    NativeAdUI* view = nativeAdUI.get();
    if (!view || !ad) {
        Hide();
        return;
    }
    isShowingAd = true;
    const MockUpNativeAd& content = *ad;
    std::vector<std::shared_ptr<engine::Texture>> images;
    // Paths that give no texture are dropped, so the random picks below index usable pictures
    // only: three paths with one failing leave two candidates.
    for (const std::string& path : content.images)
        if (auto texture = TextureAt(path)) images.push_back(texture);
    if (engine::RawImage* icon = view->adIcon.get()) {
        // The content's own icon keeps the element's size; only a picture standing in for it is
        // resized. With neither, the template's texture stays.
        if (auto texture = TextureAt(content.icon)) {
            icon->texture = texture;
        } else if (!images.empty()) {
            icon->texture = images[RandomIndex(images.size())];
            NativeAdUtility::SetSizeImage(icon, icon->texture);
        }
    }
    if (engine::RawImage* choices = view->adChoices.get()) {
        auto logo = TextureAt(content.adChoicesLogo);
        if (!logo) choices->sceneObject()->SetActive(false);
        else choices->texture = logo;
    }
    if (engine::RawImage* image = view->adImage.get(); image && !images.empty()) {
        image->texture = images[RandomIndex(images.size())];
        NativeAdUtility::SetSizeImage(image, image->texture);
    }
    // An empty advertiser leaves the template's text alone, whereas headline and body are
    // overwritten even when empty.
    if (engine::Text* advertiser = view->adAdvertiser.get(); advertiser && !content.advertiser.empty())
        advertiser->text = content.advertiser;
    if (engine::Text* headline = view->adHeadline.get()) headline->text = content.headline;
    if (engine::Text* body = view->adBody.get()) body->text = content.body;
    engine::SceneObject* starObject = view->starObject.get();
    // The stars take the place of a missing advertiser: they show only when that text is empty and
    // the view has star entries.
    if (content.advertiser.empty() && !view->stars.empty()) {
        if (starObject) starObject->SetActive(true);
    } else if (starObject) {
        starObject->SetActive(false);
    }
    engine::Text* callToAction = view->adCallToAction.get();
    if (!callToAction) throw std::runtime_error("the native view has no call-to-action text");
    callToAction->text = content.cta;
    // Logged after the last element is filled, so a show that turned into a Hide is not counted.
    Tracker::LogEvent("in_house_ad", std::map<std::string, std::string>{{"showed", view->sceneObject()->name()}});
    Tracker::LogEvent("in_house_ad_showed");
}

void MockUpNativeAdAdapter::DestroyInternal() {
    Log(" Destroy Mock ad");
    // Drops only this adapter's share; the cached settings keep the content for the next load.
    ad = nullptr;
}
