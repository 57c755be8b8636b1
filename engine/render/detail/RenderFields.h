/*
 * Passes shared pointers through a FieldVisitor as AssetRef values that pair a prefixed name with
 * the object. The pointer is replaced only while the visitor reads, so listing or saving leaves
 * the component unchanged.
 */
#pragma once
// Field listing helpers of the render components: sprites as "spr:" references, clips as "clip:".
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/AnimationClip.h"
#include "engine/render/Sprite.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/FieldVisitor.h"

namespace engine::detail {

inline void SpriteField(FieldVisitor& visitor, std::string_view name, std::shared_ptr<Sprite>& sprite) {
    AssetRef<Sprite> ref;
    // A sprite without an asset path gets an empty reference text rather than a bare "spr:", but
    // its pointer still travels along.
    if (sprite) ref.Set(sprite->assetPath().empty() ? std::string() : "spr:" + sprite->assetPath(), sprite);
    visitor.Field(name, ref);
    if (visitor.IsReading()) sprite = ref.Shared();
}

inline void ClipField(FieldVisitor& visitor, std::string_view name, std::shared_ptr<AnimationClip>& clip) {
    AssetRef<AnimationClip> ref;
    if (clip) ref.Set("clip:" + clip->name, clip);
    visitor.Field(name, ref);
    if (visitor.IsReading()) clip = ref.Shared();
}

}  // namespace engine::detail
