#pragma once
// Food the player puts on its place: held it tilts to rotationZ, shows spMouseDown and comes to the
// front; let go it turns back and shows spMouseUp. Dropped within 1 unit of its slot on x and on y it
// locks there for good (collider off). Its first frame only records its sorting order: the level
// places the food (batches pop in where the level puts them).
#include "engine/render/Sprite.h"
#include "engine/scene/AssetRef.h"
#include "gameplay/ItemArrange.h"

class ArrangeFood : public ItemArrange {
    TH_COMPONENT(ArrangeFood)
public:
    float rotationZ = 0;  // degrees
    engine::AssetRef<engine::Sprite> spMouseDown, spMouseUp;
    int _sortOd = 0;  // sorting order on the first frame

    void OnStart() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    bool IsCorrect() override;

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;
};
