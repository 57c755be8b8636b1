#pragma once
// The 2D physics of a World: rigid-body integration and trigger events every fixed step, point,
// circle and ray queries, and the routing of pointer presses to colliders.
//
// Triggers. Two live colliders touch when their shapes overlap (touching edges count) and at least one
// is a trigger; rigid bodies are not needed, and moving objects by transform is seen on the next step.
// Colliders on the same object or on the same rigid body never touch each other. Each fixed step
// (after the bodies move) sends, for every pair: OnTriggerEnter on the first step of contact,
// OnTriggerStay on each later one, OnTriggerExit on the first step without it; exits first, then the
// rest in creation order of the pairs. Disabling a collider, deactivating its object or destroying it
// ends its contacts AT ONCE (for a destroy: at the end of the frame, when the destroy takes effect);
// the exit goes only to the sides that heard the enter, and one caused inside a trigger callback is
// sent when that callback round is over. A body set not simulated ends its contacts on the next step.
// Each event goes to every active and enabled behaviour of the collider's object (and of its rigid
// body's object when that is another), with the other collider as the argument.
//
// Front-most order (point queries, pointer routing): by a SortKey from a pluggable provider — higher
// `layer` first, then higher `order`, then smaller `depth` — then the later-created collider first.
// The default key is the draw order: the sorting layer and order of the first enabled renderer on the
// collider's object (engine/scene/DrawSorted.h) and its world z; {0, 0, world z} without one.
//
// Pointer routing (Phase::Pointer, once per frame): a press goes to the front-most live collider under
// the pointer's world point (triggers included) unless the UI hit test says a UI element is there; the
// behaviours of that collider's object get OnPointerDown. On every held frame after the press they get
// OnPointerDrag, and on the release frame OnPointerUp, wherever the pointer is then. When the pressed
// collider stops being live (disabled, deactivated, destroyed) the press gets no further events. A
// press that ends without a release (input cleared on focus loss) gets OnPointerUp at the last point.
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class World;

class Physics2D {
public:
    static constexpr int kAllLayers = -1;

    struct SortKey {
        int layer = 0;    // higher is in front
        int order = 0;    // higher is in front
        float depth = 0;  // smaller is in front (world z)
    };
    using SortKeyProvider = std::function<SortKey(const Collider2D&)>;
    using UiHitTest = std::function<bool(Vec2 screen)>;

    // Registers the fixed-step and pointer systems with the world; a second call returns the same one.
    // The world owns the physics: it lives as long as the world's systems.
    static Physics2D& Install(World& world);
    // The physics of the current world; asserts when none was installed.
    static Physics2D& Current();
    static Physics2D* TryCurrent();

    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    Vec2 gravity() const { return gravity_; }
    void SetGravity(Vec2 g) { gravity_ = g; }
    // Whether point, circle and ray queries report triggers (default true; pointer routing always does).
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }

    // A null provider restores the default (the draw order).
    void SetSortKeyProvider(SortKeyProvider provider) { sortKeyProvider_ = std::move(provider); }
    static SortKey DefaultSortKey(const Collider2D& collider);
    SortKey SortKeyOf(const Collider2D& collider) const;
    // True when `a` is in front of `b`.
    bool IsInFront(const Collider2D& a, const Collider2D& b) const;

    // When it answers true for the press's screen point, no collider hears about that press.
    void SetUiBlocksPointer(UiHitTest hitTest) { uiBlocksPointer_ = std::move(hitTest); }
    // Layers whose colliders can be pressed (by SceneObject::layer(); default all).
    void SetPointerLayerMask(int mask) { pointerLayerMask_ = mask; }
    // Collider of the current press, or null.
    Collider2D* pressedCollider() const;

    // Queries over live colliders whose layer is in the mask (bit 1 << layer; layers outside 0..31 only
    // match kAllLayers).
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kAllLayers) const;  // front-most first
    Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers) const;                  // the front-most
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask = kAllLayers) const;  // front-most first
    // Hits sorted by distance (ties: front-most first). A zero direction hits nothing.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                         float distance = std::numeric_limits<float>::infinity(),
                                         int layerMask = kAllLayers) const;
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                         int layerMask = kAllLayers) const;

    static bool LayerInMask(int layer, int mask);
    // Current trigger contacts (pairs).
    size_t contactCount() const { return contacts_.size(); }

    // Called by Collider2D when it stops being live; ends its contacts and its press at once.
    void ColliderStopped(Collider2D& collider);

private:
    explicit Physics2D(World& world);

    enum class TriggerKind { Enter, Stay, Exit };
    enum class PointerKind { Down, Drag, Up };
    using PairKey = std::pair<uint64_t, uint64_t>;  // creation indices, smaller first
    struct Contact {
        Ref<Collider2D> a, b;  // a has the smaller creation index
        bool toldA = false, toldB = false;
    };
    struct TriggerEvent {
        TriggerKind kind;
        PairKey key;
        Ref<Collider2D> a, b;  // exits only
        bool toldA, toldB;     // exits only
    };

    void FixedStep();
    void UpdateContacts();
    void DeliverEnterOrStay(const TriggerEvent& e);
    void DeliverExit(const TriggerEvent& e);
    void RoutePointer();
    void SendTrigger(TriggerKind kind, Collider2D& self, Collider2D& other);
    void FlushPendingExits();
    void SendPointer(PointerKind kind, Collider2D& target, Vec2 screen, Vec2 world, Vec2 delta);
    std::vector<Collider2D*> LiveColliders(int layerMask, bool includeTriggers) const;
    void SortFrontMost(std::vector<Collider2D*>& colliders) const;

    World* world_;
    Vec2 gravity_{0, -9.81f};
    bool queriesHitTriggers_ = true;
    SortKeyProvider sortKeyProvider_;
    UiHitTest uiBlocksPointer_;
    int pointerLayerMask_ = kAllLayers;

    std::map<PairKey, Contact> contacts_;
    // Exits caused inside a trigger callback wait until that callback round is over.
    int deliveryDepth_ = 0;
    bool flushingExits_ = false;
    std::vector<TriggerEvent> pendingExits_;

    Ref<Collider2D> pressed_;
    bool pressActive_ = false;
    Vec2 lastPointerWorld_{};
    Vec2 lastPointerScreen_{};
};

}  // namespace engine
