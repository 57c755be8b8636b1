#pragma once
// Shows a blurred picture of the game behind the popups: while enabled the camera draws the world
// into a quarter-resolution target, which is blurred after every frame (the renderer's two-pass
// blur keeps its own intermediate picture) and stretched over the screen by the image.
// Without a GPU (null renderer) the targets exist but stay blank.
#include <memory>

#include "core/PopupBackgroundEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/ui/RawImage.h"

class PopupBlurEffect : public PopupBackgroundEffect {
public:
    TH_COMPONENT(PopupBlurEffect)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr engine::Color kTint{0.9f, 0.9f, 0.9f, 1};

    engine::Ref<engine::RawImage> image;  // full screen
    // The camera whose picture is blurred; the main camera when none is set.
    engine::Ref<engine::Camera> camera;
    // Blur radius in texels of the quarter-resolution picture.
    float blurRadius = 4;

    void SetActive(bool flag) override;
    void SetActiveImmediately(bool flag) override { SetActive(flag); }
    bool IsActive() const override;

    const std::shared_ptr<engine::RenderTarget>& sourceBlurTexture() const { return sourceBlurTexture_; }
    const std::shared_ptr<engine::RenderTarget>& targetBlurTexture() const { return targetBlurTexture_; }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    engine::Camera* BlurredCamera() const;

    std::shared_ptr<engine::RenderTarget> sourceBlurTexture_;
    std::shared_ptr<engine::RenderTarget> targetBlurTexture_;
    engine::Ref<engine::Camera> redirected_;  // the camera drawing into the source, while enabled
};
