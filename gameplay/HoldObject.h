#pragma once
// A tool whose work is time spent over a target area (a collider tagged "AreaEffect") rather than
// erasing a mask: while dragged, the overlap of its own collider with the area adds up in
// timeSpentInArea (levels read it as the step's progress); once requiredTimeInArea is reached the
// area's picture is hidden and animWin shown. Leaving the area or letting go starts the count anew.
// Its sound loops on the effects source from the press of the step's tool to the release.
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/BaseTool.h"

namespace engine {
class Collider2D;
}

class HoldObject : public BaseTool {
    TH_COMPONENT(HoldObject)
public:
    static constexpr const char* kAreaTag = "AreaEffect";

    float requiredTimeInArea = 1;  // seconds over an area that complete it
    float timeSpentInArea = 0;     // seconds over the current area while dragged
    engine::Ref<engine::SceneObject> animWin;         // optional: shown when an area is completed
    engine::Ref<engine::SpriteRenderer> currentSprite;  // the area held over, or empty

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    // Replaces the tool's per-frame sound and vibration: the sound loops instead.
    void OnUpdate() override;
    void OnTriggerStay(engine::Collider2D* other) override;
    void OnTriggerExit(engine::Collider2D* other) override;

    bool isDragging() const { return _isDragging; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    static bool IsArea(const engine::Collider2D* other);
};
