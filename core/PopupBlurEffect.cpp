/*
 * Redirects a camera into a small picture, blurs that picture on each late update and shows the
 * result through the image. OnCreate makes both targets, SetActive(true) connects camera and image
 * to them, and SetActive(false) or destruction gives the camera back.
 */
#include "core/PopupBlurEffect.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"

void PopupBlurEffect::Fields(engine::FieldVisitor& visitor) {
    EffectFields(visitor);
    visitor.Field("image", image);
    visitor.Field("camera", camera);
    visitor.Field("blurRadius", blurRadius);
}

void PopupBlurEffect::OnCreate() {
    const engine::Vec2 screen = engine::UiSystem::ScreenSize();
    // A 1920 by 1080 screen gives 480 by 270; the lower bound of 1 keeps a side under 4 pixels
    // from becoming 0.
    const int w = std::max(1, static_cast<int>(screen.x) / 4);
    const int h = std::max(1, static_cast<int>(screen.y) / 4);
    sourceBlurTexture_ = engine::RenderTarget::Create(w, h, true);
    targetBlurTexture_ = engine::RenderTarget::Create(w, h, false);
    // Starts disabled, so no blurring is done until SetActive(true).
    SetEnabled(false);
}

engine::Camera* PopupBlurEffect::BlurredCamera() const {
    if (engine::Camera* set = camera.get()) return set;
    return engine::Camera::Main();
}

void PopupBlurEffect::SetActive(bool flag) {
    engine::RawImage* target = image.get();
    if (flag) {
        if (engine::Camera* cam = BlurredCamera()) {
            cam->targetTexture = sourceBlurTexture_;
            // Remembered because BlurredCamera() may return a different camera by the time the
            // effect is switched off.
            redirected_ = cam;
        }
        if (target) {
            target->gameObject()->SetActive(true);
            target->texture = targetBlurTexture_ ? targetBlurTexture_->texture() : nullptr;
            target->color = kTint;
        }
        SetEnabled(true);
    } else {
        // The camera's target is cleared only if it is still this effect's source; one assigned by
        // other code meanwhile is left in place.
        if (engine::Camera* cam = redirected_.get())
            if (cam->targetTexture == sourceBlurTexture_) cam->targetTexture.reset();
        redirected_.Reset();
        if (target) target->gameObject()->SetActive(false);
        SetEnabled(false);
    }
}

bool PopupBlurEffect::IsActive() const {
    // Judged by the image's own active flag, so without an image the answer is false.
    const engine::RawImage* target = image.get();
    return target && target->gameObject()->activeSelf();
}

void PopupBlurEffect::OnLateUpdate() {
    // Blurs what the camera drew into the source during the last frame.
    engine::RenderSystem* render = engine::RenderSystem::TryGet();
    if (!render || !sourceBlurTexture_ || !targetBlurTexture_) return;
    render->Blur(*sourceBlurTexture_, *targetBlurTexture_, blurRadius);
}

void PopupBlurEffect::OnDestroy() {
    // Camera and image may already be destroyed during teardown; they are reached even then so
    // that they let go of the shared targets.
    if (engine::Camera* cam = redirected_.GetEvenIfDestroyed())
        if (cam->targetTexture == sourceBlurTexture_) cam->targetTexture.reset();
    if (engine::RawImage* target = image.GetEvenIfDestroyed()) target->texture.reset();
    sourceBlurTexture_.reset();
    targetBlurTexture_.reset();
}
