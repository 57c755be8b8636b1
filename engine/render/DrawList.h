#pragma once
// What renderers and UI elements hand to the backend each frame: textured quads with their
// sorting keys, stencil use and space. The backend (GL or null) consumes the list in Render.
#include <array>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Math.h"

namespace engine {

class Material;
class Mesh;

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
enum class DrawSpace { World, Screen };  // Screen: logical pixels of the 1080x1920 screen, y down

struct DrawItem {
    std::shared_ptr<Texture> texture;  // null draws a flat colour
    std::array<Vec2, 4> corners;       // bottom-left, bottom-right, top-right, top-left
    std::array<Vec2, 4> uv{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    Color color;
    DrawSpace space = DrawSpace::World;
    // World items sort by layer, then order, then distance (larger z first); screen items keep
    // submission order within their canvas order and draw after the world.
    int sortingLayer = 0;
    int order = 0;
    float depth = 0;
    int canvasOrder = 0;
    uint64_t sequence = 0;  // filled by the list: submission order, the last tie-breaker
    MaskInteraction maskInteraction = MaskInteraction::None;
    // A mask item writes the stencil where its texture's alpha exceeds alphaCutoff (nothing is drawn).
    bool isMask = false;
    float alphaCutoff = 0.5f;
    // Sorting range a mask affects (inclusive, as {layer, order} pairs); unset = everything.
    bool maskHasRange = false;
    int maskFrontLayer = 0, maskFrontOrder = 0, maskBackLayer = 0, maskBackOrder = 0;
    // Screen-space clip rectangle (scroll views) in logical pixels: x, y is its smallest corner
    // (top-left on screen, y down); width 0 = none.
    Rect clip{};
    int materialId = 0;  // 0 = default sprite shader; otherwise material->id()
    // Shader and its named properties; null = default sprite shader.
    std::shared_ptr<const Material> material;
    // A dynamic mesh drawn instead of the quad: its vertices go through meshTransform, its vertex
    // colours are multiplied by `color`; corners and uv are then unused.
    std::shared_ptr<const Mesh> mesh;
    Affine2 meshTransform{};
};

class DrawList {
public:
    void Add(DrawItem item) {
        item.sequence = nextSequence_++;
        items_.push_back(std::move(item));
    }
    void Clear() {
        items_.clear();
        nextSequence_ = 0;
    }
    std::vector<DrawItem>& items() { return items_; }
    const std::vector<DrawItem>& items() const { return items_; }

private:
    std::vector<DrawItem> items_;
    uint64_t nextSequence_ = 0;
};

}  // namespace engine
