#pragma once
// A wiping tool whose attached image (objStatic) stays where it rested while the tool is dragged and
// rejoins the tool on release. The image's rest is recorded whenever a speed move of the tool
// arrives. Unlike the base tool it stays usable while it moves. Its visible body is its first child,
// which is the one scaled on press and release.
#include "gameplay/BaseTool.h"

class CleanObjStaticImg : public BaseTool {
    TH_COMPONENT(CleanObjStaticImg)
public:
    engine::Ref<engine::SceneObject> objStatic;  // optional
    engine::Vec3 initPosObjStatic;               // where objStatic rests

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    using BaseTool::MoveWithSpeed;
    void MoveWithSpeed(engine::SceneObject* posA, engine::SceneObject* posB, float speed) override;

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::SceneObject* Body() const;
};
