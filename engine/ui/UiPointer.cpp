// The UI pass's pointer dispatch: a press goes to the handler object under the front-most raycast
// target; drags, release and click follow it (see engine/ui/IPointerHandler.h, IDragHandler.h).
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/World.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Climbs from the given object through its parents and stops at the nearest one with an enabled
// component of type I, so a press on a button's label reaches the button. Returns null when no
// ancestor qualifies.
template <class I>
SceneObject* FindHandlerObject(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->parent())
        for (auto& c : o->components())
            if (!c->IsDestroyed() && c->isActiveAndEnabled() && ComponentCast<I>(c.get())) return o;
    return nullptr;
}

// Hands the event to every enabled `I` on the object; a handler that throws is disabled (World::GuardHook).
template <class I, class F>
void Send(SceneObject* object, std::string_view hook, F&& f) {
    if (!object || !object->activeInHierarchy()) return;
    // Handlers may add, disable or destroy components while this runs, so the loop walks a copy
    // and checks each entry again just before its call.
    std::vector<Component*> targets;
    for (auto& c : object->components()) targets.push_back(c.get());
    Ref<SceneObject> alive(object);
    for (Component* c : targets) {
        if (!alive) return;
        Ref<Component> ref(c);
        if (!ref || !c->isActiveAndEnabled()) continue;
        if (auto* h = ComponentCast<I>(c)) World::GuardHook(c, hook, [&] { f(*h); });
    }
}

}  // namespace

// ---- pointer dispatch -----------------------------------------------------------------------------

UiPointerEvent UiSystem::MakeEvent(Vec2 screen, Vec2 delta, SceneObject* target) const {
    // Reads the press position, hit object and drag flag from press_, so events have to be built
    // while press_ still describes the press.
    UiPointerEvent e;
    e.screenPosition = screen;
    e.pressPosition = press_.pressPosition;
    e.delta = delta;
    e.target = target;
    e.hit = press_.hit.get();
    e.dragging = press_.dragging;
    return e;
}

void UiSystem::BeginDrag(Vec2 screen) {
    SceneObject* drag = press_.dragObject.get();
    if (!drag) return;
    // Set before any event goes out, so the handover release and the begin event both report
    // dragging.
    press_.dragging = true;
    // A button inside a scroll area loses its press this way once the drag starts. An object that
    // handles both, as Slider does, keeps its press and can still be clicked.
    if (SceneObject* pressed = press_.pressObject.get(); pressed && pressed != drag) {
        // Another handler takes the press over: release it without a click.
        Send<IPointerHandler>(pressed, "OnUiPointerUp", [&](IPointerHandler& h) { h.OnUiPointerUp(MakeEvent(screen, {}, pressed)); });
        press_.pressObject.Reset();
        press_.eligibleForClick = false;
    }
    Send<IDragHandler>(drag, "OnUiBeginDrag", [&](IDragHandler& h) { h.OnUiBeginDrag(MakeEvent(screen, {}, drag)); });
}

// Sends the release first, then a possible click, then the end of the drag. With released false
// the click is left out, which suits a press that was cut short.
void UiSystem::EndPress(Vec2 screen, bool released) {
    SceneObject* pressed = press_.pressObject.get();
    if (pressed) Send<IPointerHandler>(pressed, "OnUiPointerUp", [&](IPointerHandler& h) { h.OnUiPointerUp(MakeEvent(screen, {}, pressed)); });
    if (released && pressed && press_.eligibleForClick) {
        // Casts again because a click needs the pointer to end over the same handler object.
        // Another child graphic of that object still counts, as the search climbs from it.
        Graphic* now = Raycast(screen);
        SceneObject* under = now ? FindHandlerObject<IPointerHandler>(now->sceneObject()) : nullptr;
        // pressObject is tested again because the release handler may have destroyed the object.
        if (under == pressed && press_.pressObject)
            Send<IPointerHandler>(pressed, "OnUiPointerClick", [&](IPointerHandler& h) { h.OnUiPointerClick(MakeEvent(screen, {}, pressed)); });
    }
    if (press_.dragging)
        if (SceneObject* drag = press_.dragObject.get())
            Send<IDragHandler>(drag, "OnUiEndDrag", [&](IDragHandler& h) { h.OnUiEndDrag(MakeEvent(screen, {}, drag)); });
    // Cleared last, since the events above still read press_.
    press_ = {};
}

void UiSystem::ProcessPointer() {
    Input& input = world_.input();
    const Vec2 p = input.pointerScreen();

    if (input.pointerDown()) {
        if (press_.active) EndPress(press_.lastPosition, false);  // a release we never saw
        Graphic* hit = Raycast(p);
        // A press that hits no graphic leaves press_ inactive, so moving onto the UI while still
        // holding does nothing.
        if (!hit) return;
        SceneObject* h = hit->sceneObject();
        press_.active = true;
        press_.hit = h;
        press_.pressObject = FindHandlerObject<IPointerHandler>(h);
        press_.dragObject = FindHandlerObject<IDragHandler>(h);
        // The whole press state is filled in before the first handler runs, because MakeEvent
        // copies from it.
        press_.pressPosition = press_.lastPosition = p;
        press_.eligibleForClick = true;
        bool immediateDrag = false;
        if (SceneObject* drag = press_.dragObject.get())
            Send<IDragHandler>(drag, "OnUiInitializeDrag", [&](IDragHandler& d) {
                d.OnUiInitializeDrag(MakeEvent(p, {}, drag));
                if (!d.UseDragThreshold()) immediateDrag = true;
            });
        if (SceneObject* pressed = press_.pressObject.get())
            Send<IPointerHandler>(pressed, "OnUiPointerDown", [&](IPointerHandler& ph) { ph.OnUiPointerDown(MakeEvent(p, {}, pressed)); });
        // A handler that declines the threshold, such as Slider, starts its drag within the press
        // itself, after initialize and pointer down. active is checked again because handlers have
        // run in between.
        if (immediateDrag && press_.active) BeginDrag(p);
        return;
    }
    if (!press_.active) return;

    if (!(p == press_.lastPosition)) {
        const Vec2 delta = p - press_.lastPosition;
        // Distance is taken from where the press began, so slow moves add up: with a threshold of
        // 10, moves of 3 pixels along a line start the drag at the fourth (12). That same move
        // then also sends OnUiDrag.
        if (!press_.dragging && press_.dragObject && Vec2::Distance(p, press_.pressPosition) >= dragThreshold) BeginDrag(p);
        if (press_.dragging)
            if (SceneObject* drag = press_.dragObject.get())
                Send<IDragHandler>(drag, "OnUiDrag", [&](IDragHandler& d) { d.OnUiDrag(MakeEvent(p, delta, drag)); });
        press_.lastPosition = p;
    }
    // A pointer that is no longer held but reported no release ends the press too, without a
    // click.
    if (input.pointerUp() || !input.pointerHeld()) EndPress(p, input.pointerUp());
}

}  // namespace engine
