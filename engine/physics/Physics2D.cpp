/*
 * Runs the physics of one world: a fixed step that moves bodies and turns overlaps into trigger
 * callbacks, spatial queries sorted for the caller, and pointer routing to colliders.
 * UpdateContacts compares the pairs that touch now with contacts_ and sends Exit, Enter and Stay;
 * ColliderStopped ends contacts early. Callbacks can disable objects while a delivery runs, so
 * contacts are looked up again before each Enter or Stay, and exits raised meanwhile wait in
 * pendingExits_ until the outermost delivery is done. Queries and presses share SortKeyOf, so both
 * agree on what is in front.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/log/Assert.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/World.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/DrawSorted.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Returns a snapshot, so that callers do not walk object.components() while callbacks change it.
// They test isActiveAndEnabled again before each call, because an earlier callback may have
// switched a later behaviour off.
std::vector<Behaviour*> ActiveBehaviours(SceneObject& object) {
    std::vector<Behaviour*> out;
    for (auto& c : object.components())
        if (c->IsBehaviour() && c->isActiveAndEnabled()) out.push_back(static_cast<Behaviour*>(c.get()));
    return out;
}
}  // namespace

// ---- installation ---------------------------------------------------------------------------------

Physics2D::Physics2D(World& world) : world_(&world) {}
Physics2D::~Physics2D() = default;

Physics2D& Physics2D::Install(World& world) {
    // A second call for the same world returns the first instance, so the two systems are
    // registered once.
    if (Physics2D* existing = world.TryGet<Physics2D>()) return *existing;
    // A world service: the systems below go with the world, the physics after its objects.
    Physics2D& physics = world.Adopt(std::unique_ptr<Physics2D>(new Physics2D(world)));
    world.AddSystem(Phase::FixedStep, "Physics2D.FixedStep", [&physics] { physics.FixedStep(); });
    world.AddSystem(Phase::Pointer, "Physics2D.Pointer", [&physics] { physics.RoutePointer(); });
    return physics;
}

Physics2D* Physics2D::TryCurrent() {
    World* world = World::TryCurrent();
    return world ? world->TryGet<Physics2D>() : nullptr;
}

Physics2D& Physics2D::Current() {
    Physics2D* physics = TryCurrent();
    if (!TH_ASSERT(physics, "no Physics2D in this world: call engine::Physics2D::Install(world) at start-up"))
        std::abort();
    return *physics;
}

// ---- ordering -------------------------------------------------------------------------------------

Physics2D::SortKey Physics2D::DefaultSortKey(const Collider2D& collider) {
    const SceneObject* object = collider.sceneObject();
    if (!object) return {};
    // An object that draws nothing sorts as layer 0, order 0, at its own z.
    SortKey key{0, 0, object->position().z};
    // The first enabled DrawSorted component decides; later ones on the same object are ignored.
    for (const auto& c : object->components())
        if (c->enabled() && !c->IsDestroyed())
            if (const auto* drawn = ComponentCast<DrawSorted>(c.get())) {
                key.layer = drawn->drawSortingLayer();
                key.order = drawn->drawSortingOrder();
                break;
            }
    return key;
}

Physics2D::SortKey Physics2D::SortKeyOf(const Collider2D& collider) const {
    return sortKeyProvider_ ? sortKeyProvider_(collider) : DefaultSortKey(collider);
}

namespace {
// Higher layer wins, then higher order, then smaller depth, then the later created collider: {1,
// 0, 5} is in front of {0, 9, 0} by layer alone. Creation indices are unique, so two colliders
// with equal keys still have a fixed order.
bool KeyInFront(const Physics2D::SortKey& ka, uint64_t ia, const Physics2D::SortKey& kb, uint64_t ib) {
    if (ka.layer != kb.layer) return ka.layer > kb.layer;
    if (ka.order != kb.order) return ka.order > kb.order;
    if (ka.depth != kb.depth) return ka.depth < kb.depth;
    return ia > ib;
}
}  // namespace

bool Physics2D::IsInFront(const Collider2D& a, const Collider2D& b) const {
    return KeyInFront(SortKeyOf(a), a.creationIndex(), SortKeyOf(b), b.creationIndex());
}

void Physics2D::SortFrontMost(std::vector<Collider2D*>& colliders) const {
    // Keys are computed once per collider, since SortKeyOf runs a custom provider or scans
    // components and a comparator would repeat that for each comparison.
    std::vector<std::pair<SortKey, Collider2D*>> keyed;
    keyed.reserve(colliders.size());
    for (auto* c : colliders) keyed.emplace_back(SortKeyOf(*c), c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
        return KeyInFront(x.first, x.second->creationIndex(), y.first, y.second->creationIndex());
    });
    for (size_t i = 0; i < keyed.size(); ++i) colliders[i] = keyed[i].second;
}

// ---- queries --------------------------------------------------------------------------------------

bool Physics2D::LayerInMask(int layer, int mask) {
    // Tested before the range check, so an unrestricted query also finds layers outside 0 to 31.
    if (mask == kAllLayers) return true;
    if (layer < 0 || layer > 31) return false;
    // Mask 5 (binary 101) holds layers 0 and 2. The unsigned cast keeps the sign bit from being
    // copied down by the shift.
    return (static_cast<unsigned>(mask) >> layer) & 1u;
}

std::vector<Collider2D*> Physics2D::LiveColliders(int layerMask, bool includeTriggers) const {
    std::vector<Collider2D*> out;
    for (auto* c : detail::AllColliders()) {
        SceneObject* o = c->sceneObject();
        if (!o || (!includeTriggers && c->isTrigger()) || !LayerInMask(o->layer(), layerMask) || !c->IsLive())
            continue;
        out.push_back(c);
    }
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) const {
    std::vector<Collider2D*> hits;
    for (auto* c : LiveColliders(layerMask, queriesHitTriggers_))
        if (c->OverlapPoint(point)) hits.push_back(c);
    SortFrontMost(hits);
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) const {
    auto hits = OverlapPointAll(point, layerMask);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask) const {
    // Written as a negation so that NaN, like zero and negative radii, falls back to the point
    // query.
    if (!(radius > 0)) return OverlapPointAll(center, layerMask);
    Shape2D circle = Shape2D::Circle(center, radius);
    std::vector<Collider2D*> hits;
    for (auto* c : LiveColliders(layerMask, queriesHitTriggers_))
        if (c->worldShape().Overlaps(circle)) hits.push_back(c);
    SortFrontMost(hits);
    return hits;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) const {
    std::vector<RaycastHit2D> hits;
    // Without a usable direction, or with a negative or NaN distance, nothing is hit; an infinite
    // distance is allowed.
    if (direction.Normalized().SqrLength() == 0 || !(distance >= 0)) return hits;
    std::vector<Collider2D*> colliders;
    for (auto* c : LiveColliders(layerMask, queriesHitTriggers_)) {
        Shape2D::RayHit h;
        if (!c->worldShape().Raycast(origin, direction, distance, h)) continue;
        // A share of an infinite or zero length has no meaning (0 / 0 would be NaN), so it is 0. A
        // hit 2 units along a ray of 10 gives 0.2.
        float fraction = std::isinf(distance) || distance == 0 ? 0.0f : h.distance / distance;
        hits.push_back({c, h.point, h.normal, h.distance, fraction});
        colliders.push_back(c);
    }
    // Front-most rank breaks distance ties.
    SortFrontMost(colliders);
    auto rank = [&](const Collider2D* c) { return std::find(colliders.begin(), colliders.end(), c) - colliders.begin(); };
    std::sort(hits.begin(), hits.end(), [&](const RaycastHit2D& x, const RaycastHit2D& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return rank(x.collider) < rank(y.collider);
    });
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) const {
    auto hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

// ---- fixed step and triggers ----------------------------------------------------------------------

void Physics2D::FixedStep() {
    const float dt = FrameTime::fixedDeltaTime;
    // Loops over a copy, so a change to the body list during a Step does not invalidate the
    // iteration.
    for (auto* body : std::vector<Rigidbody2D*>(detail::AllRigidbodies()))
        if (body->isActiveAndEnabled() && body->simulated()) body->Step(dt, gravity_);
    // Comes after all the steps, so contacts are judged at the positions the bodies have just
    // reached.
    UpdateContacts();
}

// Finds the touching pairs, brings contacts_ up to date, and only then calls out. A callback that
// disables a collider therefore meets a complete contacts_, and the local lists are not disturbed
// by it.
void Physics2D::UpdateContacts() {
    struct Entry {
        Collider2D* collider;
        Rect box;
        Rigidbody2D* body;
    };
    std::vector<Entry> entries;
    for (auto* c : LiveColliders(kAllLayers, true)) {
        const Shape2D& shape = c->worldShape();
        if (!shape.empty()) entries.push_back({c, shape.bounds(), c->attachedRigidbody()});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.box.x < y.box.x; });

    // Sweep along x, then the exact test.
    std::vector<PairKey> touching;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& p = entries[i];
        // Entries are sorted by left edge, so the first box starting beyond p's right edge ends
        // the search. With p spanning 0 to 2, boxes starting at 1 and 2 are tested, while one at 3
        // and those after it are skipped.
        for (size_t j = i + 1; j < entries.size() && entries[j].box.x <= p.box.xMax(); ++j) {
            const Entry& q = entries[j];
            if (!p.collider->isTrigger() && !q.collider->isTrigger()) continue;
            if (p.collider->sceneObject() == q.collider->sceneObject()) continue;
            // Colliders of one body do not trigger each other. The null test matters: two
            // colliders without a body are not a match.
            if (p.body && p.body == q.body) continue;
            if (p.box.y > q.box.yMax() || q.box.y > p.box.yMax()) continue;
            if (!p.collider->Overlaps(*q.collider)) continue;
            uint64_t ip = p.collider->creationIndex(), iq = q.collider->creationIndex();
            // Smaller index first gives a pair the same key whichever side the sweep meets first:
            // 7 and 3 become {3, 7}. Side a of a contact is thus the older collider.
            touching.emplace_back(std::min(ip, iq), std::max(ip, iq));
        }
    }
    // binary_search below needs this order.
    std::sort(touching.begin(), touching.end());
    auto byIndex = [&](uint64_t index) -> Collider2D* {
        for (const Entry& e : entries)
            if (e.collider->creationIndex() == index) return e.collider;
        return nullptr;
    };

    std::vector<TriggerEvent> exits, others;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (std::binary_search(touching.begin(), touching.end(), it->first)) {
            ++it;
            continue;
        }
        // An exit carries its own references and told flags, because the contact is erased before
        // the exit is delivered.
        exits.push_back({TriggerKind::Exit, it->first, it->second.a, it->second.b, it->second.toldA, it->second.toldB});
        it = contacts_.erase(it);
    }
    std::vector<std::pair<PairKey, Contact>> added;
    for (const PairKey& key : touching) {
        if (contacts_.count(key)) {
            // Enter and Stay carry just the key; DeliverEnterOrStay reads the colliders from
            // contacts_ at delivery, so a contact ended in between is skipped.
            others.push_back({TriggerKind::Stay, key, {}, {}, false, false});
            continue;
        }
        Contact contact;
        contact.a = Ref<Collider2D>(byIndex(key.first));
        contact.b = Ref<Collider2D>(byIndex(key.second));
        contacts_.emplace(key, contact);
        others.push_back({TriggerKind::Enter, key, {}, {}, false, false});
    }
    std::sort(others.begin(), others.end(), [](const TriggerEvent& x, const TriggerEvent& y) { return x.key < y.key; });

    // Exits of the step go out before its enters and stays.
    for (const auto& e : exits) DeliverExit(e);
    for (const auto& e : others) DeliverEnterOrStay(e);
}

void Physics2D::DeliverEnterOrStay(const TriggerEvent& e) {
    // Each side is re-checked: an earlier callback may have ended the contact.
    for (int side = 0; side < 2; ++side) {
        auto it = contacts_.find(e.key);
        if (it == contacts_.end()) return;
        Contact& contact = it->second;
        Collider2D* a = contact.a.GetEvenIfDestroyed();
        Collider2D* b = contact.b.GetEvenIfDestroyed();
        if (!a || !b) return;
        // Set before the call, so if the callback ends the contact, the exit taken from it knows
        // this side had its Enter. If side a's callback does so, side b gets neither Enter nor
        // Exit.
        if (e.kind == TriggerKind::Enter) (side == 0 ? contact.toldA : contact.toldB) = true;
        if (side == 0)
            SendTrigger(e.kind, *a, *b);
        else
            SendTrigger(e.kind, *b, *a);
    }
}

void Physics2D::DeliverExit(const TriggerEvent& e) {
    Collider2D* a = e.a.GetEvenIfDestroyed();
    Collider2D* b = e.b.GetEvenIfDestroyed();
    if (!a || !b) return;  // freed without a disable: nothing left to name
    // A side hears Exit only if its Enter was sent, which keeps the callbacks paired.
    if (e.toldA) SendTrigger(TriggerKind::Exit, *a, *b);
    if (e.toldB) SendTrigger(TriggerKind::Exit, *b, *a);
}

// Each event is copied and removed before delivery, as its callbacks can append to pendingExits_.
// The flag makes ColliderStopped queue further exits and stops SendTrigger from starting a nested
// flush; the loop runs until nothing new arrives.
void Physics2D::FlushPendingExits() {
    flushingExits_ = true;
    while (!pendingExits_.empty()) {
        TriggerEvent e = pendingExits_.front();
        pendingExits_.erase(pendingExits_.begin());
        DeliverExit(e);
    }
    flushingExits_ = false;
}

void Physics2D::SendTrigger(TriggerKind kind, Collider2D& self, Collider2D& other) {
    // Callbacks go to the collider's own object and also to its body's object when that is an
    // ancestor. When both are the same object it is listed once, so no behaviour is called twice.
    SceneObject* targets[2] = {self.sceneObject(), nullptr};
    if (Rigidbody2D* body = self.attachedRigidbody(); body && body->sceneObject() != targets[0])
        targets[1] = body->sceneObject();
    ++deliveryDepth_;
    for (SceneObject* object : targets) {
        if (!object) continue;
        for (Behaviour* b : ActiveBehaviours(*object)) {
            if (!b->isActiveAndEnabled()) continue;
            switch (kind) {
                case TriggerKind::Enter: World::GuardHook(b, "OnTriggerEnter", [&] { b->OnTriggerEnter(&other); }); break;
                case TriggerKind::Stay: World::GuardHook(b, "OnTriggerStay", [&] { b->OnTriggerStay(&other); }); break;
                case TriggerKind::Exit: World::GuardHook(b, "OnTriggerExit", [&] { b->OnTriggerExit(&other); }); break;
            }
        }
    }
    // Only the outermost delivery flushes, once all its targets have been called, so an Exit does
    // not cut into a running round of callbacks.
    if (--deliveryDepth_ == 0 && !flushingExits_) FlushPendingExits();
}

void Physics2D::ColliderStopped(Collider2D& collider) {
    // A press on a stopped collider is dropped without OnPointerUp.
    if (pressActive_ && pressed_.GetEvenIfDestroyed() == &collider) {
        pressActive_ = false;
        pressed_.Reset();
    }
    const uint64_t index = collider.creationIndex();
    std::vector<TriggerEvent> exits;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (it->first.first != index && it->first.second != index) {
            ++it;
            continue;
        }
        exits.push_back({TriggerKind::Exit, it->first, it->second.a, it->second.b, it->second.toldA, it->second.toldB});
        it = contacts_.erase(it);
    }
    // The contacts have already left contacts_; just the callbacks wait. A delivery under way for
    // the same pair then finds no contact for its second side and stops.
    if (deliveryDepth_ > 0 || flushingExits_) {
        pendingExits_.insert(pendingExits_.end(), exits.begin(), exits.end());
        return;
    }
    for (const auto& e : exits) DeliverExit(e);
}

// ---- pointer routing ------------------------------------------------------------------------------

Collider2D* Physics2D::pressedCollider() const { return pressActive_ ? pressed_.get() : nullptr; }

// Unlike triggers, pointer events go to the collider's own object only, not to the object of its
// body.
void Physics2D::SendPointer(PointerKind kind, Collider2D& target, Vec2 screen, Vec2 world, Vec2 delta) {
    SceneObject* object = target.sceneObject();
    if (!object) return;
    PointerEvent event{screen, world, delta};
    for (Behaviour* b : ActiveBehaviours(*object)) {
        if (!b->isActiveAndEnabled()) continue;
        switch (kind) {
            case PointerKind::Down: World::GuardHook(b, "OnPointerDown", [&] { b->OnPointerDown(event); }); break;
            case PointerKind::Drag: World::GuardHook(b, "OnPointerDrag", [&] { b->OnPointerDrag(event); }); break;
            case PointerKind::Up: World::GuardHook(b, "OnPointerUp", [&] { b->OnPointerUp(event); }); break;
        }
    }
}

// A press captures its collider: Drag and Up go to that collider wherever the pointer moves, with
// no new hit test. Each call first settles an old press, then handles a new one or continues the
// current one.
void Physics2D::RoutePointer() {
    Input& input = world_->input();
    if (pressActive_) {
        Collider2D* c = pressed_.get();
        if (!c || !c->IsLive()) {
            pressActive_ = false;
            pressed_.Reset();
        }
    }
    // A press that lost its release (input cleared) ends where the pointer was last seen.
    if (pressActive_ && (input.pointerDown() || (!input.pointerHeld() && !input.pointerUp()))) {
        Collider2D* c = pressed_.get();
        // Cleared before the callback, so pressedCollider is already null inside OnPointerUp. A
        // second pointerDown also passes here, so the old target gets its Up before the new press
        // is routed.
        pressActive_ = false;
        pressed_.Reset();
        SendPointer(PointerKind::Up, *c, lastPointerScreen_, lastPointerWorld_, {});
    }

    const Vec2 screen = input.pointerScreen();
    const Vec2 world = input.pointerWorld();
    if (input.pointerDown()) {
        // Checked for new presses only; a drag already under way continues over UI.
        if (uiBlocksPointer_ && uiBlocksPointer_(screen)) return;
        // One pass keeps the front-most hit, which avoids sorting them all. Triggers take part
        // here whatever queriesHitTriggers_ says.
        Collider2D* front = nullptr;
        for (auto* c : LiveColliders(pointerLayerMask_, true))
            if (c->OverlapPoint(world) && (!front || IsInFront(*c, *front))) front = c;
        if (!front) return;
        // The press is recorded before OnPointerDown runs, so a callback that disables the
        // collider cancels it through ColliderStopped.
        pressed_ = Ref<Collider2D>(front);
        pressActive_ = true;
        lastPointerScreen_ = screen;
        lastPointerWorld_ = world;
        SendPointer(PointerKind::Down, *front, screen, world, {});
        // A press frame sends Down alone. If the release fell in the same frame and the next call
        // finds the pointer neither held nor up, the lost-release branch above sends the Up.
        return;
    }
    if (!pressActive_) return;
    // Not null here: the check at the top dropped a dead target, and no callback has run since
    // with the press still active.
    Collider2D* c = pressed_.get();
    // Taken before lastPointerWorld_ is overwritten: moving from (1, 1) to (3, 2) gives (2, 1).
    const Vec2 delta = world - lastPointerWorld_;
    lastPointerScreen_ = screen;
    lastPointerWorld_ = world;
    if (input.pointerHeld()) {
        SendPointer(PointerKind::Drag, *c, screen, world, delta);
    } else if (input.pointerUp()) {
        pressActive_ = false;
        pressed_.Reset();
        SendPointer(PointerKind::Up, *c, screen, world, delta);
    }
}

}  // namespace engine
