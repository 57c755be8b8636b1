#pragma once
// The world: owns every scene object, the scenes, the clocks and the frame loop.
//
// Frame order (World::Tick) — game code relies on it:
//   1. poll input (real or scripted)                       Phase::Input systems, then Input::BeginFrame
//   2. fixed physics steps of 0.02 s with trigger events   Phase::FixedStep systems, FixedStep() waits
//   3. pointer events to colliders                         Phase::Pointer systems
//   4. OnStart of behaviours that became active
//   5. OnUpdate
//   6. routines, then delayed calls, then tweens           Phase::Animation systems (tweens, animators)
//   7. OnLateUpdate
//   8. end-of-frame routines, scene loads that came due, then deferred destroys
//   9. render                                              Phase::Render systems
// Each pass visits the behaviours that existed when it began: objects and components created,
// activated or re-parented during a pass take part from the next pass on (a new behaviour gets
// OnStart at the next step 4), destroyed ones stop at once but stay in the tree until step 8.
// A routine that waits on a nested routine resumes in the pass where the nested one ends.
// The frame delta is capped at 1/3 s; the time scale stays 1 (pausing is game state).
// An exception thrown from a hook is contained where the hook is called (World::GuardHook): it is
// logged with the object, the component and the hook, that component is disabled, the pass goes on.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Assert.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Input;
namespace detail {
class TemplateBuilder;
}

enum class Phase { Input, FixedStep, Pointer, Animation, Render };

struct FrameTime {
    double time = 0;               // scaled seconds since start (frame start)
    float deltaTime = 0;           // capped
    double unscaledTime = 0;
    float unscaledDeltaTime = 0;   // capped as well
    double realtimeSinceStartup = 0;  // uncapped
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    static constexpr float fixedDeltaTime = 0.02f;
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;
};

// Progress of an asynchronous scene load: 0..0.9 while loading, 1 once the scene is in place (or
// the load was refused: an unregistered scene, or an old scene that would not empty; logged).
struct AsyncSceneLoad {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    bool refused = false;
    int framesLeft = 0;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of this process; exactly one exists at a time (tests make one per test).
    // Current() without a world asserts and ends the process: there is nothing to go on with.
    static World& Current();
    static World* TryCurrent();

    // Calls one hook of `component` (e.g. [&] { b->OnUpdate(); }). An exception from it is logged
    // with the object, the component type and `hook`, the component is disabled so that it does not
    // throw again every frame, and false comes back; the caller's pass goes on.
    template <class F>
    static bool GuardHook(Component* component, std::string_view hook, F&& call) {
        try {
            call();
            return true;
        } catch (...) {
            HookFailed(component, hook, std::current_exception());
            return false;
        }
    }

    // Runs one frame with the given real elapsed seconds.
    void Tick(double realDeltaSeconds);
    const FrameTime& time() const { return time_; }
    bool inFrame() const { return inFrame_; }
    Input& input() { return *input_; }

    using SystemId = uint64_t;
    SystemId AddSystem(Phase phase, std::string name, std::function<void()> run);
    void RemoveSystem(SystemId id);

    // ---- services ------------------------------------------------------------------------------
    // One object per type that the world owns (physics, tweens, the UI pass, audio, the animation
    // step, the lists of cameras and renderers, the stand-ins' callback queue, ...), found by type.
    // Each offers Install(world) (returns the one there) and TryCurrent() (the current world's).
    // The one lifetime rule: services go after the world's objects (whose OnDestroy hooks may
    // still use them), newest first, so a service may use the ones added before it. A second world
    // made after this one starts with none.
    // Per process, not per world, is only what belongs to the process, the machine or its files:
    // the log, the data folder and Prefs (which follow the data folder), resources and parsed
    // templates, Device, fonts, the image decode workers and RenderSystem (the GL context and the
    // window, made before any world and kept across worlds). They are reached through static
    // accessors, outlive every world and hold nothing of one.
    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        return Adopt(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Takes over a service made elsewhere; one of the same type already there is kept (asserted).
    template <class T>
    T& Adopt(std::unique_ptr<T> service) {
        if (T* existing = TryGet<T>();
            !TH_ASSERT(!existing, "the world has a service of this type already: use TryGet or Get"))
            return *existing;
        T& ref = *service;
        services_.push_back({TypeSlot<T>(), std::shared_ptr<void>(std::move(service))});
        return ref;
    }
    template <class T>
    T* TryGet() const {
        const size_t slot = TypeSlot<T>();
        for (const ServiceEntry& e : services_)
            if (e.slot == slot) return static_cast<T*>(e.object.get());
        return nullptr;
    }
    // Asserts and ends the process when the world has none: install it at start-up.
    template <class T>
    T& Get() const {
        T* service = TryGet<T>();
        if (!service) MissingService();
        return *service;
    }

    // Scenes. A builder fills a fresh scene with its objects.
    void RegisterScene(const std::string& name, std::function<void(Scene&)> build);
    bool HasScene(const std::string& name) const;
    // Replaces every loaded scene but the kept objects. Inside a frame (or a hook dispatch) the swap
    // happens at step 8 of the current or next frame. The old scenes' OnDestroy hooks may create
    // objects for a few rounds; when they still do after that, the load is refused (logged) and the
    // old scenes stay as they are.
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);
    Scene* activeScene() const { return activeScene_; }
    Scene* FindScene(const std::string& name) const;
    std::vector<Scene*> loadedScenes() const;
    // Moves the object's root into the kept scene, which survives scene loads.
    void DontDestroyOnLoad(SceneObject* object);
    Scene* keptScene() const { return keptScene_.get(); }

    // First component of type T on an active object of the loaded scenes, in creation order.
    template <class T>
    T* FindFirstActive() const {
        for (const TypeMatch& m : MatchesOf<T>())
            if (!m.component->IsDestroyed() && m.component->sceneObject()->activeInHierarchy())
                return static_cast<T*>(m.typed);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        const std::vector<TypeMatch>& matches = MatchesOf<T>();
        out.reserve(matches.size());
        for (const TypeMatch& m : matches)
            if (!m.component->IsDestroyed() && (includeInactive || m.component->sceneObject()->activeInHierarchy()))
                out.push_back(static_cast<T*>(m.typed));
        return out;
    }
    SceneObject* FindObject(std::string_view name) const;

    // Application events sent to every behaviour.
    void SendAppPause(bool paused);
    void SendAppFocus(bool focused);
    void SendAppQuit();

    // While suspended, new objects and components get no hooks; RunCreateHooks gives them later
    // (template instantiation sets every field before any OnCreate runs).
    void SuspendLifecycle() { ++lifecycleSuspended_; }
    void ResumeLifecycle() { --lifecycleSuspended_; }
    bool lifecycleSuspended() const { return lifecycleSuspended_ > 0; }
    void RunCreateHooks(SceneObject* root);

    // Frees pending destroys now; outside a frame only (tests and shutdown).
    void FlushDestroys();
    size_t objectCount() const;
    size_t behaviourCount() const;

    // Routine plumbing used by Behaviour.
    RoutineHandle StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(Behaviour* owner, RoutineHandle handle);
    void StopAllRoutines(Behaviour* owner);
    bool IsRoutineRunning(const Behaviour* owner, RoutineHandle handle) const;
    size_t RunningRoutineCount(const Behaviour* owner) const;
    std::shared_ptr<RoutineState> StartNested(Routine::Handle handle);

    // Delayed-call plumbing used by Behaviour.
    void AddInvoke(Behaviour* owner, const std::string& name, float delay, float repeat, std::function<void()> call);
    void CancelInvoke(const Behaviour* owner, const std::string* name);
    bool IsInvoking(const Behaviour* owner, const std::string* name) const;

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class Component;
    friend class detail::TemplateBuilder;

    static void HookFailed(Component* component, std::string_view hook, std::exception_ptr error);
    [[noreturn]] static void MissingService();

    // Frees a tree built with the lifecycle suspended that never ran a hook (a template that
    // failed to load), at once and also inside a frame: nothing can hold it yet.
    void DiscardUnstarted(SceneObject* root);

    struct ServiceEntry {
        size_t slot;                  // TypeSlot<T>()
        std::shared_ptr<void> object;  // deletes it as a T
    };

    struct System {
        SystemId id;
        Phase phase;
        std::string name;
        std::shared_ptr<std::function<void()>> run;  // shared: a system may remove itself while running
        bool removed = false;
    };
    struct RoutineEntry {
        Ref<Behaviour> owner;
        std::shared_ptr<RoutineState> state;
    };
    struct InvokeEntry {
        Ref<Behaviour> owner;
        ObjectId ownerId;  // compares even after the owner is gone
        std::string name;
        double due;
        double repeat;
        std::function<void()> call;
        bool cancelled = false;
    };

    // Per-type lists for FindAll / FindFirstActive: the components of type T in creation order, found
    // once by a scan and kept until a component is added or freed.
    struct TypeMatch {
        Component* component;
        void* typed;  // the same component as a T*
    };
    struct TypeMatches {
        uint64_t version = 0;  // componentsVersion_ the list was made at; 0: never
        std::vector<TypeMatch> matches;
    };
    static size_t NextTypeSlot();
    template <class T>
    static size_t TypeSlot() {
        static const size_t slot = NextTypeSlot();
        return slot;
    }
    template <class T>
    const std::vector<TypeMatch>& MatchesOf() const {
        const size_t slot = TypeSlot<T>();
        if (slot >= typeMatches_.size()) typeMatches_.resize(slot + 1);
        TypeMatches& entry = typeMatches_[slot];
        if (entry.version != componentsVersion_) {
            entry.matches.clear();
            for (Component* c : components_)
                if (c)
                    if (T* t = ComponentCast<T>(c)) entry.matches.push_back({c, static_cast<void*>(t)});
            entry.version = componentsVersion_;
        }
        return entry.matches;
    }

    void RunSystems(Phase phase);
    // Hooks may run outside Tick too (app events, template hooks): destroys and scene loads wait then.
    bool Busy() const { return inFrame_ || dispatching_ > 0; }
    void ResumeWaiter(const std::shared_ptr<RoutineState>& finished);
    void RunCreateHooksIn(SceneObject* root);
    void RunStarts();
    void RunUpdates(bool late);
    void RunRoutines(bool endOfFrame, bool fixedStep);
    bool RoutineReady(const RoutineState& state, bool endOfFrame) const;
    void Resume(RoutineEntry& entry);
    void RunInvokes();
    void ApplyPendingSceneLoads();
    bool DoLoadScene(const std::string& name);  // false: refused, logged
    std::string FirstRootName() const;
    void ProcessDestroys();
    void Compact();

    // Object bookkeeping (called by SceneObject / Component).
    SceneObject* NewObject(std::string name, SceneObject* parent);
    void RegisterComponent(Component* component);
    void MarkDestroy(SceneObject* object);
    void MarkDestroy(Component* component);
    void OnComponentAdded(Component* component);
    void SetActiveState(SceneObject* object, bool nowActive);
    void ComponentBecameActive(Behaviour* behaviour);
    void ComponentBecameInactive(Behaviour* behaviour, bool stopRoutines);
    void FreeObject(SceneObject* object);

    FrameTime time_;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
    int dispatching_ = 0;
    int lifecycleSuspended_ = 0;
    std::unique_ptr<Input> input_;

    std::vector<ServiceEntry> services_;  // in the order added; freed newest first after the objects
    std::vector<System> systems_;
    SystemId nextSystemId_ = 1;
    bool systemsRemoved_ = false;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;  // creation order; null once destroyed, compacted at frame end
    uint64_t componentsVersion_ = 1;      // bumped when a component joins or leaves components_
    mutable std::vector<TypeMatches> typeMatches_;  // by TypeSlot<T>()
    std::vector<Behaviour*> behaviours_;  // same
    std::vector<SceneObject*> pendingObjectDestroys_;
    std::vector<Component*> pendingComponentDestroys_;
    std::vector<Behaviour*> pendingStarts_;

    std::vector<RoutineEntry> routines_;
    uint64_t nextRoutineId_ = 1;
    Behaviour* resumingOwner_ = nullptr;
    std::shared_ptr<RoutineState> resumingState_;
    std::vector<InvokeEntry> invokes_;

    std::vector<std::pair<std::string, std::function<void(Scene&)>>> sceneBuilders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> keptScene_;
    Scene* activeScene_ = nullptr;
    std::string pendingSceneLoad_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads_;
};

// Short clock accessors for game code.
namespace time {
float Delta();
double Now();
float UnscaledDelta();
double RealNow();
uint64_t Frame();
}  // namespace time

}  // namespace engine
