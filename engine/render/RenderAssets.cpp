/*
 * Registers the loaders that turn a template's text reference into a sprite or an animation clip.
 * A failed load returns null and puts the reason in error.
 */
#include "engine/render/RenderAssets.h"

#include <string>

#include "engine/render/AnimationClip.h"
#include "engine/render/Sprite.h"
#include "engine/scene/AssetRef.h"

namespace engine {

bool RenderAssets::Install() {
    // The static's initializer runs once, so repeated calls from many including files register
    // nothing twice.
    static const bool installed = [] {
        AssetResolvers::Register<Sprite>([](std::string_view path, std::string& error) {
            auto sprite = Sprite::Load(std::string(path));
            if (!sprite) error = "sprite '" + std::string(path) + "' not found under the assets folder";
            return sprite;
        });
        AssetResolvers::Register<AnimationClip>([](std::string_view name, std::string& error) {
            auto clip = AnimationClip::Load(std::string(name));
            if (!clip) error = "animation clip '" + std::string(name) + "' not found";
            return clip;
        });
        return true;
    }();
    return installed;
}

}  // namespace engine
