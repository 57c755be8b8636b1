#pragma once
// Components attach to scene objects; behaviours are components with the engine's hooks.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class SceneObject;
class FieldVisitor;
class Collider2D;
class Routine;
struct RoutineState;

// What the pointer router hands to OnPointerDown / OnPointerDrag / OnPointerUp.
struct PointerEvent {
    Vec2 screenPosition;  // logical screen pixels, y down
    Vec2 worldPosition;   // through the main camera
    Vec2 worldDelta;      // since the last event of this press
};

class Component : public Object {
public:
    ~Component() override;

    SceneObject* sceneObject() const { return object_; }
    // Short alias in the style the game code reads best with.
    SceneObject* gameObject() const { return object_; }

    // Enabled components of an active object take part in the frame.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Name of the registered component type (templates, dumps); empty for unregistered types.
    virtual std::string_view TypeName() const { return {}; }
    // Lists the component's template fields once; serves loading, cloning and test dumps.
    virtual void Fields(FieldVisitor&) {}

    virtual bool IsBehaviour() const { return false; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class World;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    size_t componentSlot_ = 0;  // index in the world's component list
    size_t behaviourSlot_ = 0;  // index in the world's behaviour list
};

// Handle of a running routine; Stop through the owner.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Behaviour : public Component {
public:
    ~Behaviour() override;
    bool IsBehaviour() const final { return true; }

    // Hooks, called by the frame loop (see engine/runtime/World.h for the order).
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnTriggerEnter(Collider2D*) {}
    virtual void OnTriggerStay(Collider2D*) {}
    virtual void OnTriggerExit(Collider2D*) {}
    virtual void OnAppPause(bool) {}
    virtual void OnAppFocus(bool) {}
    virtual void OnAppQuit() {}

    // Routines run until their first wait at once, then resume from the frame loop.
    // They stop when this behaviour's object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;
    size_t RunningRoutineCount() const;

    // Delayed calls by name: keep running while this object is inactive, dropped when it is destroyed.
    // The two-argument forms call a method registered with DefineInvokable.
    void Invoke(const std::string& name, float delaySeconds, std::function<void()> call);
    void Invoke(const std::string& name, float delaySeconds);
    void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();  // every pending call of this behaviour
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;
    void DefineInvokable(const std::string& name, std::function<void()> call);

    bool hasStarted() const { return started_; }
    bool hasCreated() const { return created_; }

private:
    friend class World;
    friend class SceneObject;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    std::vector<std::pair<std::string, std::function<void()>>> invokables_;
};

}  // namespace engine
