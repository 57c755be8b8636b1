/*
 * Builds sprites over shared textures and caches the loaded ones by asset path. Load tries the
 * cache, then loads the texture, wraps it whole through Create and records the result. The cache
 * holds weak pointers, so a sprite lives only as long as something outside uses it.
 */
#include "engine/render/Sprite.h"

#include <unordered_map>

#include "engine/log/Assert.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
std::unordered_map<std::string, std::weak_ptr<Sprite>>& Cache() {
    static std::unordered_map<std::string, std::weak_ptr<Sprite>> cache;
    return cache;
}

// "art/kitchen/plate.png" gives "plate"; only the last extension goes, so "a.b.png" gives "a.b".
std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
}  // namespace

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect pixelRect, Vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(pixelRect), pivot_(pivot), ppu_(pixelsPerUnit) {
    if (!TH_ASSERT(texture_, "a sprite needs a texture: check the Texture::Load result before making a sprite"))
        texture_ = std::make_shared<Texture>(1, 1);
    if (!TH_ASSERT(pixelsPerUnit > 0, "pixelsPerUnit must be positive")) ppu_ = 100;
    name_ = texture_->name().empty() ? "Sprite" : BaseName(texture_->name());
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vec2 pivot, float pixelsPerUnit) {
    if (!texture) return nullptr;
    Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return std::make_shared<Sprite>(std::move(texture), r, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& assetPath) {
    auto& cache = Cache();
    // An entry whose sprite has died fails to lock and falls through to a fresh load, which
    // overwrites it.
    if (auto it = cache.find(assetPath); it != cache.end())
        if (auto alive = it->second.lock()) return alive;
    auto texture = Texture::Load(assetPath);
    if (!texture) {
        TH_LOG_USER_ERROR("sprite '", assetPath, "' is missing; it draws nothing");
        return nullptr;
    }
    auto sprite = Create(std::move(texture));
    sprite->assetPath_ = assetPath;
    sprite->name_ = BaseName(assetPath);
    cache[assetPath] = sprite;
    return sprite;
}

Rect Sprite::localBounds() const {
    Vec2 s = size();
    // A 200x100 texel rect at 100 pixels per unit with a centred pivot gives {-1, -0.5, 2, 1}.
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

}  // namespace engine
