/*
 * Turns the pointer's press, drag and release into the height and look of the plug. Each handler
 * needs a playing game and canUse; the drag also needs _isDragging, the two height markers and a
 * main camera. SetPLug and SetUnPlug end this by fixing the position, the look and Pluged, and by
 * clearing canUse.
 */
#include "gameplay/WirePlug.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "gameplay/PlayHost.h"

void WirePlug::ShowLook(bool plugged) {
    if (plug) plug->SetEnabled(plugged);
    if (unPlug) unPlug->SetEnabled(!plugged);
}

void WirePlug::OnPointerDown(const engine::PointerEvent& e) {
    BaseObDeran::OnPointerDown(e);
    if (PlayHost::IsPlaying() && canUse) ShowLook(true);
}

void WirePlug::OnPointerDrag(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying() || !canUse || !_isDragging || !engine::Camera::Main()) return;
    if (!posYmin || !posYmax) return;
    const auto point = PointerPoint(e);
    if (!point) return;
    // The markers may stand either way round: with posYmin at 3 and posYmax at -1 the band is
    // still -1 to 3.
    const float lo = std::min(posYmin->position().y, posYmax->position().y);
    const float hi = std::max(posYmin->position().y, posYmax->position().y);
    if (point->y < lo || point->y > hi) return;  // outside the band: it stays
    const engine::Vec3 p = sceneObject()->position();
    sceneObject()->SetPosition({p.x, point->y, p.z});
}

void WirePlug::OnPointerUp(const engine::PointerEvent& e) {
    BaseObDeran::OnPointerUp(e);
    if (!PlayHost::IsPlaying() || !canUse) return;
    if (posOutLet)
        distance = engine::Vec2::Distance(sceneObject()->position().xy(), posOutLet->position().xy());
    else
        TH_LOG_ERROR("WirePlug ", sceneObject()->name(), ": posOutLet is not set; no distance to the socket");
    // The press showed the plugged look whatever the state was, so the release has to return to
    // the look that Pluged calls for.
    ShowLook(Pluged);
}

// The position changes only when its marker is set; the state, the look and the lock change in
// either case.
void WirePlug::SetUnPlug() {
    Pluged = false;
    if (posUnPluged) sceneObject()->SetPosition(posUnPluged->position());
    ShowLook(false);
    canUse = false;
}

void WirePlug::SetPLug() {
    Pluged = true;
    if (posOutLet) sceneObject()->SetPosition(posOutLet->position());
    ShowLook(true);
    canUse = false;
}

void WirePlug::Fields(engine::FieldVisitor& v) {
    BaseObDeran::Fields(v);
    v.Field("unPlug", unPlug);
    v.Field("plug", plug);
    v.Field("posYmin", posYmin);
    v.Field("posYmax", posYmax);
    v.Field("posOutLet", posOutLet);
    v.Field("posUnPluged", posUnPluged);
    v.Field("distance", distance);
    v.Field("Pluged", Pluged);
    v.Field("canUse", canUse);
}

void WirePlug::FieldProblems(std::vector<FieldProblem>& out) const {
    Require(out, "posYmin", posYmin);
    Require(out, "posYmax", posYmax);
    Require(out, "posOutLet", posOutLet);
    Require(out, "posUnPluged", posUnPluged);
}
