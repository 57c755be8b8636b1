#pragma once
// A sprite: a region of a texture with a pivot, 100 pixels per world unit by default.
#include <memory>
#include <string>

#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"
#include "engine/scene/Math.h"

namespace engine {

class Sprite {
public:
    Sprite(std::shared_ptr<Texture> texture, Rect pixelRect, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    // Whole texture, centred pivot.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    // "art/kitchen/plate.png" from the assets folder (cached); null plus a logged error when missing.
    static std::shared_ptr<Sprite> Load(const std::string& assetPath);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }          // in texels, bottom-left origin
    Vec2 pivot() const { return pivot_; }        // 0..1 within rect
    float pixelsPerUnit() const { return ppu_; }
    Vec2 size() const { return {rect_.width / ppu_, rect_.height / ppu_}; }  // world units
    // Local-space bounds (world units, relative to the pivot).
    Rect localBounds() const;
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& assetPath() const { return assetPath_; }

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    float ppu_;
    std::string name_;
    std::string assetPath_;
};

}  // namespace engine
