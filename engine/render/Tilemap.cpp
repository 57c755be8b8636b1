/*
 * Keeps sprites in a sparse map of grid cells and submits one draw item per tile. Positions go
 * from cell to the object's local space through cellSize, then to world space through the object's
 * transform. Bounds and Submit share CellMatrix, so the area reported and the tiles drawn agree.
 */
#include "engine/render/Tilemap.h"

#include <algorithm>
#include <cmath>

#include "engine/render/detail/SpriteQuad.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Tilemap::Fields(FieldVisitor& v) {
    RendererFields(v);
    v.Field("cellSize", cellSize);
    v.Field("color", color);
    v.Field("maskInteraction", maskInteraction);
}

CellPos Tilemap::WorldToCell(Vec3 world) const {
    Vec3 local = sceneObject()->InverseTransformPoint(world);
    // Floor, not truncation, keeps cells left of and below the origin distinct: with cells 1 wide,
    // x = -0.5 falls in cell -1, where a plain cast would give 0.
    return {static_cast<int>(std::floor(local.x / cellSize.x)), static_cast<int>(std::floor(local.y / cellSize.y)), 0};
}

Vec3 Tilemap::CellToWorld(CellPos cell) const {
    // This is the cell's lower corner in local space; GetCellCenterWorld adds half a cell to each
    // axis.
    return sceneObject()->TransformPoint({cell.x * cellSize.x, cell.y * cellSize.y, 0});
}

Vec3 Tilemap::GetCellCenterWorld(CellPos cell) const {
    return sceneObject()->TransformPoint({(cell.x + 0.5f) * cellSize.x, (cell.y + 0.5f) * cellSize.y, 0});
}

void Tilemap::SetTile(CellPos cell, std::shared_ptr<Sprite> sprite) {
    if (!sprite) {
        // A null sprite removes the tile with its matrix and colour. No stored tile gets a null
        // sprite here, which bounds and Submit rely on when they dereference it.
        tiles_.erase(cell);
        return;
    }
    // Replacing the sprite of an occupied cell keeps its matrix and colour.
    tiles_[cell].sprite = std::move(sprite);
}

std::shared_ptr<Sprite> Tilemap::GetTile(CellPos cell) const {
    auto it = tiles_.find(cell);
    return it == tiles_.end() ? nullptr : it->second.sprite;
}

// Matrices and colours belong to a tile; on an empty cell they are ignored.
void Tilemap::SetTransformMatrix(CellPos cell, const Affine2& matrix) {
    if (auto it = tiles_.find(cell); it != tiles_.end()) it->second.matrix = matrix;
}

Affine2 Tilemap::GetTransformMatrix(CellPos cell) const {
    auto it = tiles_.find(cell);
    return it == tiles_.end() ? Affine2{} : it->second.matrix;
}

void Tilemap::SetColor(CellPos cell, Color c) {
    if (auto it = tiles_.find(cell); it != tiles_.end()) it->second.color = c;
}

Color Tilemap::GetColor(CellPos cell) const {
    auto it = tiles_.find(cell);
    return it == tiles_.end() ? Color::White() : it->second.color;
}

void Tilemap::ForEachTile(const std::function<void(CellPos, const std::shared_ptr<Sprite>&)>& f) const {
    // The callback runs while tiles_ is being walked, so it must not erase the cell it is given.
    for (auto& [cell, tile] : tiles_) f(cell, tile.sprite);
}

Affine2 Tilemap::CellMatrix(CellPos cell, const Tile& tile) const {
    Affine2 centre = Affine2::TRS({(cell.x + 0.5f) * cellSize.x, (cell.y + 0.5f) * cellSize.y}, 0, {1, 1});
    // The tile's matrix applies first, so it rotates and scales about the cell's centre and not
    // the map's origin.
    return centre * tile.matrix;
}

Rect Tilemap::bounds() const {
    if (tiles_.empty()) return {};
    Affine2 world = sceneObject()->LocalToWorld();
    bool first = true;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (auto& [cell, tile] : tiles_) {
        Rect b = BoundsOf(detail::SpriteCorners(*tile.sprite, world * CellMatrix(cell, tile)));
        // Seeded from the first tile, since starting at zero would stretch the box to the world
        // origin.
        if (first) {
            x0 = b.x, y0 = b.y, x1 = b.xMax(), y1 = b.yMax();
            first = false;
        }
        x0 = std::min(x0, b.x);
        y0 = std::min(y0, b.y);
        x1 = std::max(x1, b.xMax());
        y1 = std::max(y1, b.yMax());
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void Tilemap::Submit(DrawList& list) {
    if (color.a <= 0) return;
    Affine2 world = sceneObject()->LocalToWorld();
    for (auto& [cell, tile] : tiles_) {
        DrawItem item;
        item.texture = tile.sprite->texture();
        item.corners = detail::SpriteCorners(*tile.sprite, world * CellMatrix(cell, tile));
        item.uv = detail::SpriteUvs(*tile.sprite);
        // Map and tile tints multiply per channel: alpha 0.5 on both gives 0.25.
        item.color = {color.r * tile.color.r, color.g * tile.color.g, color.b * tile.color.b, color.a * tile.color.a};
        item.maskInteraction = maskInteraction;
        FillSorting(item);
        list.Add(std::move(item));
    }
}

}  // namespace engine
