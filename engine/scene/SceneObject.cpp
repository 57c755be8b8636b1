/*
 * Implements the object tree: parenting, sibling order, active state, path lookup and transforms.
 * Only local transform values are stored; world values are worked out by walking up parent_ at
 * each call, so moving a parent needs no update below it. The active state is instead cached in
 * activeInHierarchy_ and pushed down to the children when it changes. Creation, destruction and
 * activation are handed to the current World.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    return World::Current().NewObject(std::move(name), parent);
}

void SceneObject::Destroy(SceneObject* object) {
    if (object) World::Current().MarkDestroy(object);
}

void SceneObject::Destroy(Component* component) {
    if (component) World::Current().MarkDestroy(component);
}

// Only the root of a tree holds scene_, so the walk goes up to it; the result is null when that
// root is in no scene.
Scene* SceneObject::scene() const {
    const SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->scene_;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk, since the children depend only on this value. Switching
    // on an object under an inactive parent therefore changes activeSelf_ alone.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    World::Current().SetActiveState(this, now);
    // Iterating over a copy keeps the loop's iterators valid if children_ changes during the
    // calls.
    for (auto* child : std::vector<SceneObject*>(children_)) child->UpdateActiveInHierarchy(now);
}

// An object stands in one list at most, its parent's children_ or its scene's roots_; the link is
// cleared together with the list entry.
void SceneObject::DetachFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    } else if (scene_) {
        auto& roots = scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
        scene_ = nullptr;
    }
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    // A null parent with no scene_ goes on: that object is in no list yet and still has to be put
    // among a scene's roots.
    if (parent == parent_ && (parent || scene_)) return;
    // IsChildOf counts the object itself, so its own address is refused too. A cycle would make
    // the walks along parent_ endless.
    if (!TH_ASSERT(!parent || !parent->IsChildOf(this), "SetParent: the new parent is this object or one of its children"))
        return;
    // World values and scene() depend on parent_, so they are read before detaching.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    Scene* oldScene = scene();
    DetachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
    } else {
        scene_ = oldScene ? oldScene : World::Current().activeScene();
        if (scene_) scene_->roots_.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
        auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        // World scale over the parent's: 2 under a parent of 4 becomes 0.5. Where the parent's
        // axis is about 0, the world value is kept as it is.
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

int SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    list->erase(std::remove(list->begin(), list->end(), this), list->end());
    // Clamped after the removal, so a large index means the end: of three siblings two remain, and
    // 5 becomes 2. SetAsLastSibling relies on this.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Takes one name per level and follows the first match not pending destruction, without going back
// to try another of the same name. An empty path returns this object.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto* child : cur->children_)
            if (!child->IsDestroyed() && child->name_ == part) {
                next = child;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

Affine2 SceneObject::LocalToWorld() const {
    Affine2 local = Affine2::TRS(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
    return parent_ ? parent_->LocalToWorld() * local : local;
}

Vec3 SceneObject::position() const {
    if (!parent_) return localPosition_;
    Vec2 p = parent_->LocalToWorld().Apply(localPosition_.xy());
    Vec3 pp = parent_->position();
    // z stays outside the 2D matrix: parent z 5, parent scale 2 and local z 3 give 11. SetPosition
    // reverses it as (11 - 5) / 2.
    return {p.x, p.y, pp.z + localPosition_.z * parent_->lossyScale().z};
}

void SceneObject::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    Vec2 local = parent_->WorldToLocal().Apply(world.xy());
    float sz = parent_->lossyScale().z;
    float lz = std::fabs(sz) > 1e-9f ? (world.z - parent_->position().z) / sz : world.z;
    localPosition_ = {local.x, local.y, lz};
}

// Angles are summed without wrapping: 300 under a parent at 100 gives 400.
float SceneObject::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void SceneObject::SetRotation(float worldDegrees) {
    localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vec3 SceneObject::lossyScale() const {
    if (!parent_) return localScale_;
    Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    Vec2 p = LocalToWorld().Apply(local.xy());
    return {p.x, p.y, position().z + local.z * lossyScale().z};
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    Vec2 p = WorldToLocal().Apply(world.xy());
    float sz = lossyScale().z;
    // With a z scale of about 0 there is nothing to divide by, so the local z is given as 0.
    return {p.x, p.y, std::fabs(sz) > 1e-9f ? (world.z - position().z) / sz : 0};
}

Vec2 SceneObject::up() const { return LocalToWorld().ApplyVector({0, 1}).Normalized(); }
Vec2 SceneObject::right() const { return LocalToWorld().ApplyVector({1, 0}).Normalized(); }

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    if (!TH_ASSERT(component, "AttachComponent: null component")) return nullptr;
    Component* raw = component.get();
    // The owner and the pending flag are set before OnComponentAdded, so the World receives a
    // component already tied to its object. raw stays valid because the move passes on ownership
    // and leaves the component where it is.
    raw->object_ = this;
    raw->destroyPending_ = IsDestroyed();  // freed with this object
    components_.push_back(std::move(component));
    World::Current().OnComponentAdded(raw);
    return raw;
}

}  // namespace engine
