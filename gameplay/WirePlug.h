#pragma once
// A plug on a wire that the player drags only up and down, between the heights of posYmin and posYmax
// (inclusive; a pointer outside the band leaves it where it is). Pressed it shows its plugged look;
// released it measures its distance to the socket (posOutLet) and shows the look of its state. The
// level reads `distance` after a release and places it with SetPLug or SetUnPlug by its own
// thresholds; once placed the plug takes no more input.
#include "engine/render/SpriteRenderer.h"
#include "gameplay/BaseObDeran.h"
#include "gameplay/TemplateFieldCheck.h"

class WirePlug : public BaseObDeran, public TemplateFieldCheck {
    TH_COMPONENT(WirePlug)
public:
    engine::Ref<engine::SpriteRenderer> unPlug;  // the unplugged look
    engine::Ref<engine::SpriteRenderer> plug;    // the plugged look
    engine::Ref<engine::SceneObject> posYmin, posYmax;  // bound the drag's height
    engine::Ref<engine::SceneObject> posOutLet;         // the socket
    engine::Ref<engine::SceneObject> posUnPluged;       // the unplugged rest
    float distance = 0;  // 2D distance to the socket at the last release
    bool Pluged = false;
    bool canUse = true;

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    void SetUnPlug();
    void SetPLug();

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;

private:
    void ShowLook(bool plugged);
};
