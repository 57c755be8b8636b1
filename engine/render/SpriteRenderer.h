#pragma once
// Draws a sprite at its object's transform: colour, flips, sorting and mask interaction.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public Renderer {
public:
    TH_COMPONENT(SpriteRenderer)
    void Fields(FieldVisitor& visitor) override;

    std::shared_ptr<Sprite> sprite;  // null draws nothing
    Color color = Color::White();
    bool flipX = false, flipY = false;  // mirrored about the pivot
    MaskInteraction maskInteraction = MaskInteraction::None;

    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    // Loads from the assets folder; a missing file logs an error naming it and leaves no sprite.
    void SetSprite(const std::string& assetPath) { sprite = Sprite::Load(assetPath); }
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    Rect bounds() const override;
    void Submit(DrawList& list) override;
};

}  // namespace engine
