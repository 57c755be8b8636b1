/*
 * Fits native-ad images to their textures and draws star ratings on a row of fill images. The
 * texture size feeds the aspect ratio that a fitter on the element's object then applies. The
 * helpers keep no state; what they change stays on the scene objects passed in.
 */
#include "ads/NativeAdUtility.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

void NativeAdUtility::SetSizeImage(engine::RawImage* adImage, const std::shared_ptr<engine::Texture>& texture) {
    if (!adImage || !adImage->sceneObject()) return;
    engine::SceneObject* object = adImage->sceneObject();
    const float h = engine::RectTransform::Of(object)->size().y;
    const engine::Vec2 size = GetSizeSprite(texture);
    const float w = size.x, t = size.y;
    // Stays 0 when there is no texture. A 200 x 100 texture in an element 50 high gives 200 * (50
    // / 100) / 50 = 2.
    float ratio = 0;
    if (h > 0 && std::isfinite(h))
        ratio = w * (t <= h ? t / h : h / t) / h;
    else if (t > 0)
        ratio = w / t;
    auto* fitter = object->GetComponent<engine::AspectRatioFitter>();
    // Only a fitter added here gets its mode set; one already on the object keeps its own.
    if (!fitter) {
        fitter = object->AddComponent<engine::AspectRatioFitter>();
        fitter->aspectMode = engine::AspectMode::FitInParent;
    }
    fitter->aspectRatio = ratio;
}

void NativeAdUtility::LoadStarRating(const std::vector<engine::Image*>& stars, engine::SceneObject* starObject,
                                     double value) {
    if (stars.empty()) return;
    // Networks may send anything: the stars show 0 to 5, and a value that is not a number shows none.
    if (std::isnan(value)) value = 0;
    value = std::fmin(5.0, std::fmax(0.0, value));
    if (value == 0) {
        if (starObject) starObject->SetActive(false);
        return;
    }
    // Emptied first, so a lower rating leaves no stars filled from an earlier call.
    for (engine::Image* star : stars)
        if (star) star->fillAmount = 0;
    // For 3.5, n is 3 and f is 0.5: stars 0 to 2 are filled and star 3 is half filled.
    const int n = static_cast<int>(std::floor(value));
    const double f = value - n;
    engine::log::Info("star rating fraction " + std::to_string(f));
    for (int i = 0; i < n && i < static_cast<int>(stars.size()); ++i)
        if (stars[i]) stars[i]->fillAmount = 1;
    // At 5 the fraction is 0, so no sixth star is looked for; a shorter list drops the rest.
    if (n <= 4 && f != 0 && n < static_cast<int>(stars.size()) && stars[n]) stars[n]->fillAmount = static_cast<float>(f);
}

engine::Vec2 NativeAdUtility::GetSizeSprite(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) return {0, 0};
    return {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

bool NativeAdUtility::IsNullOrDestroyed(const engine::Object* object) { return !object || object->IsDestroyed(); }
