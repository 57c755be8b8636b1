#pragma once
// A garment the level puts on its place or back: untouchable until the level's Init, shows its held
// picture while pressed, and Done moves it between defaultPos (lying, listSp[0]) and correctPos (put
// away, listSp[2]) and locks it.
#include <memory>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/AssetRef.h"
#include "gameplay/TrashOb.h"
#include "gameplay/TemplateFieldCheck.h"

class ClothesOb : public TrashOb, public TemplateFieldCheck {
    TH_COMPONENT(ClothesOb)
public:
    engine::Ref<engine::SceneObject> correctPos;  // where the garment belongs
    engine::Ref<engine::SceneObject> defaultPos;  // where it lies
    engine::Ref<engine::SpriteRenderer> spOb;
    std::vector<engine::AssetRef<engine::Sprite>> listSp;  // [0] lying, [1] held, [2] put away
    int _state = 1;  // 1: at defaultPos, -1: at correctPos
    bool _active = false;
    int orderLayerBefore = 0, orderLayerAfter = 0;
    engine::Ref<engine::BoxCollider2D> boxCol;

    void OnCreate() override;
    void Init(BaseCustomLv* level) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent& e) override;
    void Done();
    void ChangeState() { _state = -_state; }

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;

private:
    void Show(size_t index);
};
