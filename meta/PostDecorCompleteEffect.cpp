/*
 * Plays the room completion show as one coroutine that starts tweens and waits between steps.
 * Setup must come before Play: it stores the items and makes their bursts, and the two lists share
 * one index that ChangeItem relies on. Most steps work on brightMaterial, a single material shared
 * by the item pictures, so one tween brightens them together; the horizontal blend uses a copy for
 * each item instead. Play replaces a running sequence, and the sequence ends by putting the
 * default material on the pictures and calling the completion callback.
 */
#include "meta/PostDecorCompleteEffect.h"

#include <algorithm>
#include <exception>

#include "core/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

}  // namespace

void PostDecorCompleteEffect::Fields(engine::FieldVisitor& v) {
    v.Field("textEffect", textEffect);
    v.Field("confettiParticleSystem", confettiParticleSystem);
    v.Field("blendMaterial", blendShader_);
    v.Field("spriteDefaultMaterial", defaultShader_);
    v.Field("brightMaterial", brightShader_);
    v.Field("minEmitCount", minEmitCount);
    v.Field("maxEmitCount", maxEmitCount);
    v.Field("particleCountEvaluator", particleCountEvaluator);
    v.Field("itemBrightCurve", itemBrightCurve);
    v.Field("particleEffectSample", particleEffectSample);
    v.Field("brightEffect", brightEffect);
    v.Field("brightCurve", brightCurve);
    v.Field("brightDuration", brightDuration);
}

void PostDecorCompleteEffect::OnCreate() {
    // Made here rather than at construction because the shader names are template fields and may
    // differ from their defaults.
    blendMaterial = engine::Material::Create(blendShader_);
    brightMaterial = engine::Material::Create(brightShader_);
    spriteDefaultMaterial = engine::Material::Create(defaultShader_);
}

void PostDecorCompleteEffect::OnDestroy() { DestroyBursts(); }

void PostDecorCompleteEffect::DestroyBursts() {
    for (const auto& ref : cachedParticleSystems)
        if (engine::ParticleEmitter* burst = ref.get()) engine::SceneObject::Destroy(burst->gameObject());
    cachedParticleSystems.clear();
}

int PostDecorCompleteEffect::BurstCount(float halfWidth, float halfHeight) const {
    // Half-extents of 30 by 25 give 750 / 1500 = 0.5. If the curve answers 0.5, the default range
    // gives 8 + 22 * 0.5 = 19 particles. The second clamp keeps a curve that overshoots from
    // leaving the range, and the cast drops any fraction.
    const float t = std::clamp(halfWidth * halfHeight / kAreaForFullBurst, 0.0f, 1.0f);
    const float share = std::clamp(particleCountEvaluator.Evaluate(t), 0.0f, 1.0f);
    return static_cast<int>(static_cast<float>(minEmitCount) + static_cast<float>(maxEmitCount - minEmitCount) * share);
}

void PostDecorCompleteEffect::Setup(const std::vector<engine::Ref<BaseItemView>>& aitems) {
    items = aitems;
    DestroyBursts();  // a second Setup (the replay key) must not leave the first run's bursts behind
    for (const auto& ref : items) {
        engine::ParticleEmitter* burst = nullptr;
        if (particleEffectSample) {
            engine::TemplateResult made = engine::Template::Instantiate(particleEffectSample.path());
            if (made) burst = made.object->GetComponent<engine::ParticleEmitter>();
            if (!burst) TH_LOG_ERROR("PostDecorCompleteEffect: the burst template gave no particle system ", made.ErrorText());
        }
        // Added even when it is null, so that index i here still belongs to items[i].
        cachedParticleSystems.emplace_back(burst);
        if (!burst) continue;
        burst->gameObject()->SetActive(true);
        // The burst has to wait for its item's turn; ChangeItem plays it.
        burst->playOnAwake = false;
        BaseItemView* item = ref.get();
        engine::SpriteRenderer* image = item ? item->imageItem.get() : nullptr;
        // An item without a picture counts as zero size, so its burst gets the count the curve
        // gives at 0.
        const engine::Rect b = image ? image->bounds() : engine::Rect{};
        burst->burstCount = BurstCount(b.width / 2, b.height / 2);
        if (image) {
            // Particles take the picture itself as their area, so the burst follows the item's
            // outline and not a fixed shape.
            burst->shape = engine::ParticleEmitter::ShapeKind::SpriteArea;
            burst->shapeRenderer = image;
        }
    }
}

void PostDecorCompleteEffect::Play(float delayTime, DesignItemEffectType type, std::function<void()> completeEvent) {
    effectType = type;
    // Stopping first keeps two sequences from driving the same pictures and materials.
    Stop();
    effectRoutine = StartRoutine(PlaySequence(delayTime, std::move(completeEvent)));
}

void PostDecorCompleteEffect::Stop() {
    // Ends only the timed routine: its completion callback will not run, while tweens already
    // started, materials and pictures are not touched here.
    if (IsRoutineRunning(effectRoutine)) StopRoutine(effectRoutine);
    effectRoutine = {};
}

void PostDecorCompleteEffect::SetMaterial(const std::shared_ptr<engine::Material>& material, bool createCopy) {
    for (const auto& ref : items) {
        BaseItemView* item = ref.get();
        engine::SpriteRenderer* image = item ? item->imageItem.get() : nullptr;
        if (!image) continue;
        // Without a copy all pictures share one material, and a change to its values shows on all
        // of them. A null material is passed on as it is, since there is nothing to clone.
        image->SetSharedMaterial(createCopy && material ? material->Clone() : material);
    }
}

void PostDecorCompleteEffect::TweenBright(const std::shared_ptr<engine::Material>& material, float to, float seconds,
                                          float delay) {
    if (!material) return;
    // The lambdas hold the material by shared pointer, so it outlives the tween; the effect itself
    // is the tween's target.
    engine::Tween::To<float>(
        engine::Ref<engine::Object>(this), [material] { return material->GetFloat("_Brightness"); },
        [material](float value) { material->SetFloat("_Brightness", value); }, to, seconds)
        .SetDelay(delay);
}

// After delayTime the waits of 1.5, 0.5 and 1.5 s put the first item change at 3.5 s. The steps
// after the items take another 0.5, 0.15 and 0.5 s before the callback.
engine::Routine PostDecorCompleteEffect::PlaySequence(float delayTime, std::function<void()> completeEvent) {
    co_await engine::Seconds(delayTime);

    // The room brightens, the text and the confetti come in.
    try {
        // The material may still carry the brightness and tint of an earlier run's final shine, so
        // both are reset before it goes on the pictures.
        brightMaterial->SetFloat("_Brightness", 1);
        brightMaterial->SetColor("_BrightColor", kWhite);
        SetMaterial(brightMaterial, false);
    } catch (const std::exception& e) {
        TH_LOG_ERROR("PostDecorCompleteEffect: ", e.what());
    }
    if (TextEffectDecorComplete* text = textEffect.get())
        if (engine::SceneObject* parent = text->gameObject()->parent()) {
            parent->SetActive(true);
            // A replay starts the text's own clip again.
            if (auto* clip = parent->GetComponent<engine::SkeletonAnimation>(); clip && !clip->startAnimation.empty())
                clip->SetAnimation(0, clip->startAnimation, false);
        }
    AudioManager::Instance()->PlaySFX(AudioClipId::ConfettiYay);
    if (engine::ParticleEmitter* confetti = confettiParticleSystem.get()) {
        engine::SceneObject* object = confetti->gameObject();
        const engine::Camera* camera = engine::Camera::Main();
        const float size = camera ? camera->orthographicSize : 0;
        const engine::Vec3 at = object->position();
        // Starts the confetti one orthographic half-height below y 0, which is the bottom edge of
        // the view when the camera is centred at y 0. Without a main camera it starts at y 0.
        object->SetPosition({at.x, -size, at.z});
        object->SetActive(true);
        confetti->Play();
    }
    {
        engine::Ref<PostDecorCompleteEffect> self(this);
        std::shared_ptr<engine::Material> bright = brightMaterial;
        // Its completion also times a sound: 0.35 s delay plus 0.5 s puts Blink2 at 0.85 s, inside
        // the wait of 1.5 s below.
        engine::Tween::To<float>(
            engine::Ref<engine::Object>(this), [bright] { return bright->GetFloat("_Brightness"); },
            [bright](float value) { bright->SetFloat("_Brightness", value); }, 1.0f, 0.5f)
            .SetDelay(0.35f)
            .OnComplete([] { AudioManager::Instance()->PlaySFX(AudioClipId::Blink2); });
    }
    co_await engine::Seconds(1.5f);

    // Up to 1.25 in the first second and, through the delay of 1 s, back to 1 in the next. The two
    // waits that follow add up to the same 2 s, so the items start changing after the swell is
    // over.
    TweenBright(brightMaterial, 1.25f, 1, 0);
    TweenBright(brightMaterial, 1, 1, 1);
    co_await engine::Seconds(0.5f);

    // Every item back to its before picture.
    float interval = 0.5f;
    for (const auto& ref : items) {
        BaseItemView* item = ref.get();
        // An item with no before picture keeps what it shows now.
        if (!item || !item->defSprite) continue;
        item->gameObject()->SetActive(true);
        if (engine::SpriteRenderer* image = item->imageItem.get()) {
            image->gameObject()->SetActive(true);
            image->SetSprite(item->defSprite);
        }
    }
    co_await engine::Seconds(1.5f);

    TweenBright(brightMaterial, 1, 0.5f, 0);
    SetMaterial(brightMaterial, false);

    // One after the other, quicker each time.
    for (size_t i = 0; i < items.size(); ++i) {
        // A failing item is logged and the rest still change. The wait stands outside the try, so
        // the failed one keeps its slot in the rhythm.
        try {
            ChangeItem(i);
        } catch (const std::exception& e) {
            TH_LOG_ERROR("PostDecorCompleteEffect: item ", i, ": ", e.what());
        }
        co_await engine::Seconds(interval);
        // The pauses run 0.5, 0.4, 0.3, 0.25 and then stay at 0.25; five items take 1.7 s.
        interval = std::max(interval - 0.1f, 0.25f);
    }
    co_await engine::Seconds(0.5f);

    // The warm shine.
    SetMaterial(brightMaterial, false);
    {
        std::shared_ptr<engine::Material> bright = brightMaterial;
        const engine::AnimationCurve curve = brightCurve;
        // Scaled by the curve, brightness is 1.135 where the curve is 1, while the tween below
        // lowers blue to about 0.824, which gives the yellowish tint.
        engine::Tween::Value(0, 0.135f, brightDuration, [bright](float extra) { bright->SetFloat("_Brightness", 1 + extra); })
            .SetTarget(engine::Ref<engine::Object>(this))
            .SetEase([curve](float t) { return curve.Evaluate(t); });
        engine::Tween::Value(0, -0.17647f, brightDuration, [bright](float blue) {
            bright->SetColor("_BrightColor", {1, 1, 1 + blue, 1});
        })
            .SetTarget(engine::Ref<engine::Object>(this))
            .SetEase([curve](float t) { return curve.Evaluate(t); });
    }
    co_await engine::Seconds(0.15f);

    AudioManager::Instance()->PlaySFX(AudioClipId::BrightStart);
    if (engine::SceneObject* shine = brightEffect.get()) shine->SetActive(true);
    co_await engine::Seconds(0.5f);

    // At least 0.25 + 0.5 + 0.15 + 0.5 = 1.4 s have passed since the last item changed. A blend
    // takes 1 s and then puts its remembered material back, so shortening these waits could let it
    // overwrite the default material.
    SetMaterial(spriteDefaultMaterial, false);
    // Cleared before the callback, so that a Play or Stop made from inside it does not try to stop
    // the routine that is calling it.
    effectRoutine = {};
    if (completeEvent) completeEvent();
}

void PostDecorCompleteEffect::ChangeItem(size_t index) {
    BaseItemView* item = items[index].get();
    engine::SpriteRenderer* image = item ? item->imageItem.get() : nullptr;
    if (!image) return;
    engine::ParticleEmitter* burst = index < cachedParticleSystems.size() ? cachedParticleSystems[index].get() : nullptr;
    const engine::AnimationCurve pulse = itemBrightCurve;
    auto pulseEase = [pulse](float t) { return pulse.Evaluate(t); };
    engine::Ref<engine::SpriteRenderer> renderer(image);

    switch (effectType) {
        case DesignItemEffectType::HorizontalBlendWithParticle: {
            // The old texture must be read before SetSprite replaces it; the blend runs from it to
            // the new one.
            std::shared_ptr<engine::Texture> before = image->sprite ? image->sprite->texture() : nullptr;
            image->SetSprite(item->normalSprite);
            // Each item needs its own copy, because blends of 1 s overlap at these intervals and
            // each has its own progress.
            std::shared_ptr<engine::Material> copy = blendMaterial->Clone();
            copy->SetTexture("_SourceTex", before);
            copy->SetTexture("_MainTex", item->normalSprite ? item->normalSprite->texture() : nullptr);
            // Taken before the copy goes on, so the picture can return to it once the blend is
            // done.
            std::shared_ptr<engine::Material> remembered = image->sharedMaterial();
            image->SetSharedMaterial(copy);
            copy->SetFloat("_Progress", 0);
            AudioManager::Instance()->PlaySFX(AudioClipId::ItemApply);
            engine::Ref<engine::ParticleEmitter> burstRef(burst);
            engine::Tween::To<float>(
                engine::Ref<engine::Object>(image), [copy] { return copy->GetFloat("_Progress"); },
                [copy](float p) { copy->SetFloat("_Progress", p); }, 1.0f, 1.0f)
                .OnComplete([renderer, remembered, burstRef] {
                    if (engine::SpriteRenderer* r = renderer.get()) r->SetSharedMaterial(remembered);
                    // Here the burst marks the end of the blend; in the bounce case it plays at
                    // the moment of the change.
                    if (engine::ParticleEmitter* b = burstRef.get()) b->Play();
                });
            engine::Tween::To<float>(
                engine::Ref<engine::Object>(image), [copy] { return copy->GetFloat("_Brightness"); },
                [copy](float b) { copy->SetFloat("_Brightness", b); }, kItemBrightness, 0.6f)
                .SetEase(pulseEase);
            // Returns instead of breaking: the blend copy already has its brightness pulse, so the
            // shared one below must not run as well.
            return;
        }
        case DesignItemEffectType::BounceScaleWithParticle: {
            image->SetSprite(item->normalSprite);
            engine::SceneObject* object = image->gameObject();
            object->SetLocalScale({0.8f, 0.8f, 0.8f});
            // The picture drops to 0.8 of its size at once and springs back to 1 in 0.25 s, with
            // OutBack going slightly past 1 on the way.
            engine::Tween::Scale(object, 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
            AudioManager::Instance()->PlaySFX(AudioClipId::ItemApply);
            if (burst) burst->Play();
            break;
        }
        default:
            image->SetSprite(item->normalSprite);
            break;
    }
    // The bounce and the plain change get their pulse here. The curve decides how far brightness
    // stands towards 1.15 at each moment of the 0.5 s.
    std::shared_ptr<engine::Material> own = image->material();
    engine::Tween::To<float>(
        engine::Ref<engine::Object>(image), [own] { return own->GetFloat("_Brightness"); },
        [own](float b) { own->SetFloat("_Brightness", b); }, kItemBrightness, 0.5f)
        .SetEase(pulseEase);
}
