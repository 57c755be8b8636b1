#pragma once
// Celebrates a just-completed room on the room screen: the room brightens, confetti rises with a
// cheer and the completion text blows in; every item (the spots, then the room picture) goes back to
// its before picture and then, one after the other at a quickening pace, switches to its after
// picture (a horizontal blend, a bounce or a plain change) with a brightness pulse and a burst of its
// own; a warm shine closes it and the completion callback runs. One timed routine plus tweens; with
// five items the callback runs 6.6 s after Play (with the room screen's delay of 0.25 s).
//
// Materials are the engine's: the blend shader ("_SourceTex", "_MainTex", "_Progress",
// "_Brightness"), the bright shader ("_Brightness", "_BrightColor") and the sprites' default,
// named in the template by shader.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"
#include "engine/scene/TemplateRef.h"
#include "engine/tween/AnimationCurve.h"
#include "meta/RoomCompleteEffect.h"
#include "meta/TextEffectDecorComplete.h"

class PostDecorCompleteEffect : public engine::Behaviour, public RoomCompleteEffect {
public:
    TH_COMPONENT(PostDecorCompleteEffect)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr float kAreaForFullBurst = 1500;
    static constexpr float kItemBrightness = 1.15f;

    engine::Ref<TextEffectDecorComplete> textEffect;  // its parent object is shown by the effect
    engine::Ref<engine::ParticleEmitter> confettiParticleSystem;
    // Run time, made from the template's shader names (fields of the same names).
    std::shared_ptr<engine::Material> blendMaterial;
    std::shared_ptr<engine::Material> spriteDefaultMaterial;
    std::shared_ptr<engine::Material> brightMaterial;
    int minEmitCount = 8;
    int maxEmitCount = 30;
    engine::AnimationCurve particleCountEvaluator;  // relative area -> share of the burst range
    engine::AnimationCurve itemBrightCurve;         // ease of an item's brightness pulse
    engine::TemplateRef particleEffectSample;       // the burst made for each item
    engine::Ref<engine::SceneObject> brightEffect;  // the final shine
    engine::AnimationCurve brightCurve;             // ease of the final warm brightening
    float brightDuration = 0.5f;
    std::vector<engine::Ref<BaseItemView>> items;                     // run time: of the last Setup
    std::vector<engine::Ref<engine::ParticleEmitter>> cachedParticleSystems;  // run time: one per item
    DesignItemEffectType effectType = DesignItemEffectType::HorizontalBlendWithParticle;
    engine::RoutineHandle effectRoutine;

    // Destroys the bursts of an earlier Setup, stores the items and makes one burst per item.
    void Setup(const std::vector<engine::Ref<BaseItemView>>& aitems) override;
    void Play(float delayTime, DesignItemEffectType type, std::function<void()> completeEvent) override;
    void Stop() override;
    // Puts the material (or, with createCopy, a copy of it for each) on every item's picture.
    void SetMaterial(const std::shared_ptr<engine::Material>& material, bool createCopy);

    // The burst of an item whose picture has these half-extents (world units).
    int BurstCount(float halfWidth, float halfHeight) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Routine PlaySequence(float delayTime, std::function<void()> completeEvent);
    void ChangeItem(size_t index);
    void TweenBright(const std::shared_ptr<engine::Material>& material, float to, float seconds, float delay);
    void DestroyBursts();

    std::string blendShader_ = "Sprites/HorizontalBlend";
    std::string brightShader_ = "Sprites/Bright";
    std::string defaultShader_ = "Sprites/Default";
};
