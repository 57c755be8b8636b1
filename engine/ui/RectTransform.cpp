/*
 * Computes where UI rectangles sit and how they map to the screen. Geometry is resolved on demand
 * by walking up the parents to a root canvas or the bare screen and composing rectangles and
 * transforms on the way back down; no result is cached. Setters store their fields and then
 * rewrite the object's local position, so the two stay in step. A local position moved from
 * outside is noticed by comparing it with the last one written, and the difference is folded into
 * the anchored position. Root canvases are left out of that writing.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/log/Assert.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/detail/UiFields.h"

namespace engine {

namespace {

// (x, y) in y-up screen pixels -> (x, h - y), the logical screen's y-down pixels.
Affine2 FlipY(float height) { return {1, 0, 0, -1, 0, height}; }

// Objects outside every canvas: the unscaled screen, origin at its bottom-left.
ResolvedRect ScreenNode() {
    Vec2 s = UiSystem::ScreenSize();
    return {{0, 0, s.x, s.y}, UiSystem::ScreenToLogical() * FlipY(s.y)};
}

}  // namespace

RectTransform* RectTransform::Of(SceneObject* object) {
    if (!TH_ASSERT(object, "RectTransform::Of needs an object")) return nullptr;
    if (auto* rt = object->GetComponent<RectTransform>()) return rt;
    auto* rt = object->AddComponent<RectTransform>();
    // Converts the existing place into an anchored position before anything is written back. With
    // a parent rectangle (0, 0, 800, 600) and the default centre anchors, an object at (100, 50)
    // gets (100 - 400, 50 - 300) = (-300, -250).
    if (!rt->DrivenByScreen()) {
        const Vec2 local = object->localPosition().xy();
        rt->SetAnchoredPosition(local - rt->AnchorReference(rt->ParentRect()));
    }
    return rt;
}

bool RectTransform::DrivenByScreen() const {
    auto* c = sceneObject() ? sceneObject()->GetComponent<Canvas>() : nullptr;
    return c && c->isRootCanvas();
}

Vec2 RectTransform::anchoredPosition() const {
    // Before the first sync syncedLocal_ means nothing, so the stored value stands alone.
    // Afterwards any move counts: written at x 10 and tweened to 15 adds 5.
    if (!synced_ || !sceneObject() || DrivenByScreen()) return anchoredPosition_;
    return anchoredPosition_ + (sceneObject()->localPosition().xy() - syncedLocal_);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    anchorMin_ = v;
    WriteLocalPosition();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    anchorMax_ = v;
    WriteLocalPosition();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    WriteLocalPosition();
}
// Size and anchored position are kept, so a new pivot shifts the rectangle around the pivot point
// instead of leaving its edges in place.
void RectTransform::SetPivot(Vec2 v) {
    pivot_ = v;
    WriteLocalPosition();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    WriteLocalPosition();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    if (sceneObject()) syncedLocal_ = sceneObject()->localPosition().xy();  // drop earlier outside moves
    WriteLocalPosition();
}

Vec2 RectTransform::offsetMin() const {
    Vec2 ap = anchoredPosition();
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}
Vec2 RectTransform::offsetMax() const {
    Vec2 ap = anchoredPosition();
    return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}
// Moves only the lower-left corner; the pivot shift cancels the size change at the other one. With
// pivot 0.5, size delta 100 and position 0, moving the offset from -50 to -30 gives size delta 80
// and position 10, so offsetMax stays 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    Vec2 ap = anchoredPosition();
    sizeDelta_ = sizeDelta_ - d;
    SetAnchoredPosition({ap.x + d.x * (1 - pivot_.x), ap.y + d.y * (1 - pivot_.y)});
}
void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    Vec2 ap = anchoredPosition();
    sizeDelta_ = sizeDelta_ + d;
    SetAnchoredPosition({ap.x + d.x * pivot_.x, ap.y + d.y * pivot_.y});
}

// The position makes up for unequal insets. Left 10 and right 30 with pivot 0.5 give size delta
// -40 and position -10: in a parent 200 wide the element spans 10 to 170.
void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {-(left + right), -(bottom + top)};
    SetAnchoredPosition({left * (1 - pivot_.x) - right * pivot_.x, bottom * (1 - pivot_.y) - top * pivot_.y});
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Rect parent = ParentRect();
    // The anchors already contribute their share of the parent: stretched over a parent 200 wide,
    // a wanted width of 150 needs a size delta of -50.
    if (axis == RectAxis::Horizontal)
        sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    WriteLocalPosition();
}

void RectTransform::Drive(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 anchoredPosition) {
    // Compares with the position including outside moves, so a driven child that was moved is put
    // back, while an unchanged one costs no parent walk.
    if (anchorMin == anchorMin_ && anchorMax == anchorMax_ && sizeDelta == sizeDelta_ &&
        anchoredPosition == this->anchoredPosition())
        return;
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    sizeDelta_ = sizeDelta;
    SetAnchoredPosition(anchoredPosition);
}

void RectTransform::Place(Vec2 anchor, Vec2 anchoredPosition, Vec2 size) {
    anchorMin_ = anchorMax_ = anchor;
    sizeDelta_ = size;
    SetAnchoredPosition(anchoredPosition);
}

Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
    return {(anchorMax_.x - anchorMin_.x) * parentSize.x + sizeDelta_.x,
            (anchorMax_.y - anchorMin_.y) * parentSize.y + sizeDelta_.y};
}

// The point that anchoredPosition is measured from: the pivot's fraction of the way between the
// anchors. For a parent spanning -100 to 100 with anchors 0 and 1, pivot 0.25 gives -50.
Vec2 RectTransform::AnchorReference(const Rect& p) const {
    Vec2 lo{p.x + anchorMin_.x * p.width, p.y + anchorMin_.y * p.height};
    Vec2 hi{p.x + anchorMax_.x * p.width, p.y + anchorMax_.y * p.height};
    return {Lerp(lo.x, hi.x, pivot_.x), Lerp(lo.y, hi.y, pivot_.y)};
}

Rect RectTransform::ParentRect() const {
    const SceneObject* o = sceneObject();
    return Resolve(o ? o->parent() : nullptr).rect;
}

void RectTransform::WriteLocalPosition() {
    if (!sceneObject() || DrivenByScreen()) return;
    SyncLocalPosition(ParentRect());
}

void RectTransform::SyncLocalPosition(const Rect& parentRect) {
    SceneObject* o = sceneObject();
    if (!o || DrivenByScreen()) return;
    // Must come before the local position is overwritten, or an outside move since the last sync
    // would be lost. On the first sync the stored anchored position wins over the object's local
    // position.
    anchoredPosition_ = anchoredPosition();
    Vec2 local = AnchorReference(parentRect) + anchoredPosition_;
    Vec3 current = o->localPosition();
    if (current.x != local.x || current.y != local.y) o->SetLocalPosition({local.x, local.y, current.z});
    syncedLocal_ = local;
    synced_ = true;
}

// Writes the fields directly because the setters' local position write does nothing for a root
// canvas.
void RectTransform::DriveAsRootCanvas(Vec2 canvasSize) {
    anchorMin_ = anchorMax_ = {0, 0};
    pivot_ = {0.5f, 0.5f};
    sizeDelta_ = canvasSize;
    anchoredPosition_ = canvasSize * 0.5f;
}

Rect RectTransform::rect() const { return Resolve(sceneObject()).rect; }
Vec2 RectTransform::size() const {
    Rect r = rect();
    return {r.width, r.height};
}
Affine2 RectTransform::LocalToScreen() const { return Resolve(sceneObject()).localToScreen; }

std::array<Vec2, 4> RectTransform::GetScreenCorners() const { return Resolve(sceneObject()).ScreenCorners(); }

Rect RectTransform::ScreenRect() const { return BoundsOf(GetScreenCorners()); }

Vec2 RectTransform::ScreenPosition() const { return LocalToScreen().Apply({0, 0}); }
Vec2 RectTransform::LocalPointToScreen(Vec2 local) const { return LocalToScreen().Apply(local); }

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
    Affine2 m = LocalToScreen();
    // A determinant near zero means the rectangle is flattened on screen; local is then left
    // untouched.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    local = m.Inverse().Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}

Canvas* RectTransform::canvas() const {
    for (SceneObject* o = sceneObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

ResolvedRect RectTransform::ResolveRootCanvas(const Canvas& canvas) {
    Vec2 screen = UiSystem::ScreenSize();
    float s = canvas.scaleFactor();
    Vec2 size = screen / s;
    // The origin is the screen's centre. A 1920x1080 screen at scale factor 2 gives a 960x540
    // rectangle starting at (-480, -270), and local (0, 0) lands on pixel (960, 540).
    return {{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y},
            UiSystem::ScreenToLogical() * FlipY(screen.y) * Affine2::TRS(screen * 0.5f, 0, {s, s})};
}

ResolvedRect RectTransform::Resolve(const SceneObject* object) {
    if (!object) return ScreenNode();
    // Ends the walk: whatever sits above a root canvas has no effect on its geometry.
    if (auto* c = object->GetComponent<Canvas>(); c && c->isRootCanvas()) return ResolveRootCanvas(*c);
    return ResolveChild(object, Resolve(object->parent()));
}

ResolvedRect RectTransform::ResolveChild(const SceneObject* object, const ResolvedRect& parent) {
    Vec3 scale = object->localScale();
    float rotation = object->localRotation();
    if (auto* rt = object->GetComponent<RectTransform>()) {
        Vec2 size = rt->SizeIn({parent.rect.width, parent.rect.height});
        // Uses the anchored position rather than the local one, so the result is right even before
        // the local position is synced to a resized parent.
        Vec2 pos = rt->AnchorReference(parent.rect) + rt->anchoredPosition();
        Rect r{-rt->pivot_.x * size.x, -rt->pivot_.y * size.y, size.x, size.y};
        return {r, parent.localToScreen * Affine2::TRS(pos, rotation, {scale.x, scale.y})};
    }
    Vec2 pos = object->localPosition().xy();
    // Restates the parent's rectangle relative to this object, so without rotation or scale it
    // covers the same screen area: a left edge at -50 seen from x 20 is -70, and the translation
    // adds the 20 back.
    Rect r{parent.rect.x - pos.x, parent.rect.y - pos.y, parent.rect.width, parent.rect.height};
    return {r, parent.localToScreen * Affine2::TRS(pos, rotation, {scale.x, scale.y})};
}

Vec2 RectTransform::ScreenToLocal(const SceneObject* object, Vec2 screen) {
    return Resolve(object).localToScreen.Inverse().Apply(screen);
}

void RectTransform::Fields(FieldVisitor& visitor) {
    Vec2 ap = anchoredPosition();
    detail::UiField(visitor, "anchorMin", anchorMin_);
    detail::UiField(visitor, "anchorMax", anchorMax_);
    detail::UiField(visitor, "pivot", pivot_);
    detail::UiField(visitor, "sizeDelta", sizeDelta_);
    detail::UiField(visitor, "anchoredPosition", ap);
    // Runs after the other fields are read, so the local position is computed once from the
    // complete new set.
    if (visitor.IsReading()) SetAnchoredPosition(ap);
}

}  // namespace engine
