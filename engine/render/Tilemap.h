#pragma once
// A grid of sprites in its object's local space. Cell (x, y) covers [x, x+1) * cellSize by
// [y, y+1) * cellSize; a tile's sprite pivot sits at the cell centre, then the cell's own matrix
// (rotation, scale, offset about that centre) applies.
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

struct CellPos {
    int x = 0, y = 0, z = 0;
    constexpr auto operator<=>(const CellPos&) const = default;
};

class Tilemap final : public Renderer {
public:
    TH_COMPONENT(Tilemap)
    void Fields(FieldVisitor& visitor) override;

    Vec2 cellSize{1, 1};
    Color color = Color::White();
    MaskInteraction maskInteraction = MaskInteraction::None;

    CellPos WorldToCell(Vec3 world) const;
    Vec3 CellToWorld(CellPos cell) const;         // the cell's bottom-left corner
    Vec3 GetCellCenterWorld(CellPos cell) const;

    void SetTile(CellPos cell, std::shared_ptr<Sprite> sprite);  // null removes the tile
    std::shared_ptr<Sprite> GetTile(CellPos cell) const;
    bool HasTile(CellPos cell) const { return tiles_.count(cell) != 0; }
    void SetTransformMatrix(CellPos cell, const Affine2& matrix);
    Affine2 GetTransformMatrix(CellPos cell) const;
    void SetColor(CellPos cell, Color c);
    Color GetColor(CellPos cell) const;
    void ClearAllTiles() { tiles_.clear(); }
    size_t tileCount() const { return tiles_.size(); }
    void ForEachTile(const std::function<void(CellPos, const std::shared_ptr<Sprite>&)>& f) const;

    Rect bounds() const override;
    void Submit(DrawList& list) override;

private:
    struct Tile {
        std::shared_ptr<Sprite> sprite;
        Affine2 matrix{};
        Color color = Color::White();
    };
    Affine2 CellMatrix(CellPos cell, const Tile& tile) const;  // local space of the tilemap
    std::map<CellPos, Tile> tiles_;
};

}  // namespace engine
