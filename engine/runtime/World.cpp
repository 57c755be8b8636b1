/*
 * Drives the frame loop and the life of objects: Tick runs systems, hooks and routines in a fixed
 * order, and freeing waits until no pass is walking the lists. MarkDestroy only sets flags and
 * queues; ProcessDestroys later runs the closing hooks and frees. Components and behaviours store
 * their own slot numbers, so a freed one leaves a null that passes skip until Compact closes the
 * gap. inFrame_ and dispatching_ together tell whether hooks may be running, and hook calls go
 * through GuardHook so that one exception does not end a pass.
 */
#include "engine/runtime/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "engine/input/Input.h"
#include "engine/log/Assert.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Set by the constructor and cleared as the last act of the destructor, so OnDestroy hooks and
// service destructors can still call Current().
World* g_current = nullptr;

// Counts a hook dispatch outside Tick for its scope, also when a hook's exception unwinds it.
struct DispatchScope {
    // A count rather than a flag, so that the end of a nested dispatch does not make Busy() false
    // while the outer one still runs.
    explicit DispatchScope(int& depth) : depth(depth) { ++depth; }
    ~DispatchScope() { --depth; }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
    int& depth;
};
}  // namespace

World::World() : input_(std::make_unique<Input>()), keptScene_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    TH_ASSERT(!g_current, "only one World may exist at a time; destroy the old one first");
    g_current = this;
}

World::~World() {
    // Routines first: their frames may hold handles into objects.
    routines_.clear();
    invokes_.clear();
    ++dispatching_;  // OnDestroy hooks must not start scene loads now
    for (auto* scene : loadedScenes())
        for (auto* root : std::vector<SceneObject*>(scene->roots_)) MarkDestroy(root);
    ProcessDestroys();
    // OnDestroy hooks may have started routines again; their frames must go before the objects do.
    routines_.clear();
    objects_.clear();
    // Services after the objects that use them, newest first; they may still reach this world and
    // the services older than them (TryGet no longer finds the one going or any newer one).
    while (!services_.empty()) {
        std::shared_ptr<void> going = std::move(services_.back().object);
        services_.pop_back();
        going.reset();
    }
    if (g_current == this) g_current = nullptr;
}

void World::MissingService() {
    TH_ASSERT(false, "this world has no such service: add it at start-up (Emplace or the service's Install)");
    std::abort();
}

World& World::Current() {
    if (!TH_ASSERT(g_current, "no World exists: create an engine::World before using scene objects")) std::abort();
    return *g_current;
}

World* World::TryCurrent() { return g_current; }

namespace {
std::string TypeNameOf(const Component& component) {
    if (std::string_view name = component.TypeName(); !name.empty()) return std::string(name);
    int status = 0;
    // The returned buffer comes from malloc, hence the free below, which also accepts null. On
    // failure the raw typeid name is used.
    char* demangled = abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(component).name();
    std::free(demangled);
    return name;
}
}  // namespace

void World::HookFailed(Component* component, std::string_view hook, std::exception_ptr error) {
    std::string what = "an exception that is not a std::exception";
    try {
        // An exception_ptr cannot be inspected directly; throwing it again lets the catch clauses
        // sort it. Anything not derived from std::exception keeps the default text.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    constexpr size_t kMaxWhat = 300;  // the text may carry outside input
    if (what.size() > kMaxWhat) what = what.substr(0, kMaxWhat) + "...";
    const std::string type = component ? TypeNameOf(*component) : std::string("?");
    const SceneObject* object = component ? component->sceneObject() : nullptr;
    TH_LOG_ERROR(hook, " of ", type, " on \"", object ? object->name() : std::string("?"), "\" threw: ", what,
                 "; the ", type, " is disabled");
    if (component && component->enabled() && TryCurrent()) component->SetEnabled(false);
}
// ---- frame ----------------------------------------------------------------------------------------

void World::Tick(double realDeltaSeconds) {
    if (!TH_ASSERT(!inFrame_, "World::Tick called from inside a frame; advance frames from the outer loop only")) return;
    inFrame_ = true;
    // What escapes a frame (a system that threw) still ends it: the next frame can run.
    struct EndFrame {
        bool& inFrame;
        ~EndFrame() { inFrame = false; }
    } endFrame{inFrame_};
    // A 2 s hitch advances the game clocks by 1/3 s, while realtimeSinceStartup below gets the
    // full 2 s. A negative delta counts as 0 in both.
    float dt = static_cast<float>(std::clamp(realDeltaSeconds, 0.0, static_cast<double>(FrameTime::maximumDeltaTime)));
    time_.frameCount++;
    time_.deltaTime = dt;
    time_.unscaledDeltaTime = dt;
    time_.time += dt;
    time_.unscaledTime += dt;
    time_.realtimeSinceStartup += std::max(0.0, realDeltaSeconds);

    // 1. input
    RunSystems(Phase::Input);
    input_->BeginFrame();

    // 2. fixed steps
    fixedAccumulator_ += dt;
    // The remainder carries over: a 0.05 s frame runs two steps and leaves 0.01 s for the next.
    // The small tolerance keeps rounding from delaying a step that is due, and the capped delta
    // limits a frame to about 17 steps.
    while (fixedAccumulator_ + 1e-9 >= FrameTime::fixedDeltaTime) {
        fixedAccumulator_ -= FrameTime::fixedDeltaTime;
        time_.fixedStepCount++;
        RunSystems(Phase::FixedStep);
        RunRoutines(false, true);
    }

    // 3. pointer events
    RunSystems(Phase::Pointer);
    // 4. OnStart
    RunStarts();
    // 5. OnUpdate
    RunUpdates(false);
    // 6. routines, delayed calls, tweens
    RunRoutines(false, false);
    RunInvokes();
    RunSystems(Phase::Animation);
    // 7. OnLateUpdate
    RunUpdates(true);
    // 8. end of frame
    RunRoutines(true, false);
    ApplyPendingSceneLoads();
    ProcessDestroys();
    // After the destroys, to close the slots they nulled, and between passes, because moving
    // entries under a running index loop would skip behaviours.
    Compact();
    // 9. render
    RunSystems(Phase::Render);
    // If a system throws before this point the flag stays set, and a later frame that completes
    // does the erasing.
    if (systemsRemoved_) {
        systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [](const System& s) { return s.removed; }),
                       systems_.end());
        systemsRemoved_ = false;
    }
}

World::SystemId World::AddSystem(Phase phase, std::string name, std::function<void()> run) {
    SystemId id = nextSystemId_++;
    systems_.push_back({id, phase, std::move(name), std::make_shared<std::function<void()>>(std::move(run))});
    return id;
}

void World::RemoveSystem(SystemId id) {
    if (!inFrame_) {
        systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [&](const System& s) { return s.id == id; }),
                       systems_.end());
        return;
    }
    // Inside a frame the list is being walked: mark now, erase at frame end.
    for (auto& s : systems_)
        if (s.id == id) s.removed = true;
    systemsRemoved_ = true;
}

void World::RunSystems(Phase phase) {
    // The index and the fresh size allow a system to add others while it runs: push_back may move
    // the list, and a new system of the same phase still runs in this pass.
    for (size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].phase != phase || systems_[i].removed) continue;
        auto run = systems_[i].run;  // keeps the function alive if the system removes itself
        if (*run) (*run)();
    }
}

void World::RunStarts() {
    // Taking the list first means that behaviours activated by an OnStart land in the new list and
    // start next frame.
    auto starts = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto* b : starts) {
        // An inactive behaviour is dropped, not kept: ComponentBecameActive queues it again when
        // it comes back. One switched off and on before its start is listed twice, and started_
        // stops the second call.
        if (!b || b->started_ || b->IsDestroyed() || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        GuardHook(b, "OnStart", [b] { b->OnStart(); });
    }
}

void World::RunUpdates(bool late) {
    // Behaviours added by a hook are appended beyond n and wait for the next pass. Those not yet
    // started are passed over, so no update comes before OnStart.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->started_ || !b->isActiveAndEnabled()) continue;
        if (late)
            GuardHook(b, "OnLateUpdate", [b] { b->OnLateUpdate(); });
        else
            GuardHook(b, "OnUpdate", [b] { b->OnUpdate(); });
    }
}

// ---- application events ---------------------------------------------------------------------------

void World::SendAppPause(bool paused) {
    // Makes Busy() true, so a hook that calls FlushDestroys is refused and the slots walked here
    // stay valid.
    DispatchScope scope(dispatching_);
    const size_t n = behaviours_.size();
    // started_ is not checked, unlike in RunUpdates: a behaviour may hear of a pause before its
    // OnStart.
    for (size_t i = 0; i < n; ++i)
        if (auto* b = behaviours_[i]; b && b->isActiveAndEnabled()) GuardHook(b, "OnAppPause", [b, paused] { b->OnAppPause(paused); });
}

void World::SendAppFocus(bool focused) {
    DispatchScope scope(dispatching_);
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (auto* b = behaviours_[i]; b && b->isActiveAndEnabled()) GuardHook(b, "OnAppFocus", [b, focused] { b->OnAppFocus(focused); });
}

void World::SendAppQuit() {
    DispatchScope scope(dispatching_);
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (auto* b = behaviours_[i]; b && b->isActiveAndEnabled()) GuardHook(b, "OnAppQuit", [b] { b->OnAppQuit(); });
}

// ---- objects and lifecycle ------------------------------------------------------------------------

SceneObject* World::NewObject(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
    SceneObject* o = owned.get();
    // Lets FreeObject find the owning entry without a search.
    o->worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        o->activeInHierarchy_ = parent->activeInHierarchy_;
        o->destroyPending_ = parent->IsDestroyed();  // freed with its parent
    } else {
        // The first root made without an active scene brings one into being, so each root has a
        // scene to be listed in.
        if (!activeScene_) {
            scenes_.push_back(std::make_unique<Scene>("Untitled"));
            activeScene_ = scenes_.back().get();
        }
        o->scene_ = activeScene_;
        activeScene_->roots_.push_back(o);
    }
    return o;
}

size_t World::NextTypeSlot() {
    // One counter for the process, so a type has the same slot in every world; services and the
    // per-type component lists share the numbering.
    static std::atomic<size_t> next{0};
    return next++;
}

void World::OnComponentAdded(Component* c) {
    c->componentSlot_ = components_.size();
    components_.push_back(c);
    // Makes the cached lists in MatchesOf stale, so the next FindAll or FindFirstActive scans
    // again.
    ++componentsVersion_;
    if (!c->IsBehaviour()) return;
    auto* b = static_cast<Behaviour*>(c);
    b->behaviourSlot_ = behaviours_.size();
    behaviours_.push_back(b);
    if (!lifecycleSuspended() && c->sceneObject()->activeInHierarchy()) ComponentBecameActive(b);
}

void World::ComponentBecameActive(Behaviour* b) {
    if (b->IsDestroyed()) return;
    if (!b->created_) {
        // Set before the call, so an OnCreate that throws or leads back here is not run twice. It
        // runs for a disabled component too, since enabled() is tested only afterwards.
        b->created_ = true;
        GuardHook(b, "OnCreate", [b] { b->OnCreate(); });
    }
    // Checked again because OnCreate may have destroyed, disabled or deactivated its own object;
    // if it threw, HookFailed has disabled the component and it stops here.
    if (b->IsDestroyed() || !b->enabled() || !b->sceneObject()->activeInHierarchy() || b->enabledCalled_) return;
    b->enabledCalled_ = true;
    GuardHook(b, "OnEnable", [b] { b->OnEnable(); });
    if (!b->started_) pendingStarts_.push_back(b);
}

void World::ComponentBecameInactive(Behaviour* b, bool stopRoutines) {
    // OnDisable runs only to match an earlier OnEnable. Routines are stopped after it, which also
    // catches any that OnDisable starts.
    if (b->enabledCalled_) {
        b->enabledCalled_ = false;
        GuardHook(b, "OnDisable", [b] { b->OnDisable(); });
    }
    if (stopRoutines) StopAllRoutines(b);
}

void World::SetActiveState(SceneObject* object, bool nowActive) {
    if (lifecycleSuspended()) return;
    // A copy of the pointers, because a hook may add components and so reallocate the object's own
    // list.
    auto comps = std::vector<Component*>();
    for (auto& c : object->components_) comps.push_back(c.get());
    for (auto* c : comps) {
        if (!c->IsBehaviour() || c->IsDestroyed()) continue;
        auto* b = static_cast<Behaviour*>(c);
        if (nowActive)
            ComponentBecameActive(b);
        else
            ComponentBecameInactive(b, true);
    }
}

void World::RunCreateHooks(SceneObject* root) {
    if (!root || root->IsDestroyed() || !root->activeInHierarchy()) return;
    // Held for the whole tree, so nothing in it can be freed by FlushDestroys between two hooks.
    DispatchScope scope(dispatching_);
    RunCreateHooksIn(root);
}

void World::RunCreateHooksIn(SceneObject* root) {
    if (root->IsDestroyed() || !root->activeInHierarchy()) return;
    std::vector<Component*> comps;
    for (auto& c : root->components_) comps.push_back(c.get());
    for (auto* c : comps)
        if (c->IsBehaviour() && !c->IsDestroyed()) ComponentBecameActive(static_cast<Behaviour*>(c));
    // Parents get their hooks before their children. The child list is copied since hooks may
    // change it, and each call tests its object anew because an earlier hook may have destroyed or
    // deactivated it.
    for (auto* child : std::vector<SceneObject*>(root->children_)) RunCreateHooksIn(child);
}

namespace {
void MarkTree(SceneObject* o, std::vector<SceneObject*>& seen) {
    seen.push_back(o);
    for (auto* child : o->children()) MarkTree(child, seen);
}
}  // namespace

void World::MarkDestroy(SceneObject* object) {
    if (object->IsDestroyed()) return;
    std::vector<SceneObject*> tree;
    MarkTree(object, tree);
    // The whole tree is flagged at once, but only its top is queued; hooks and freeing follow in
    // ProcessDestroys.
    for (auto* o : tree) {
        o->destroyPending_ = true;
        for (auto& c : o->components_) c->destroyPending_ = true;
    }
    pendingObjectDestroys_.push_back(object);
}

void World::MarkDestroy(Component* component) {
    if (component->IsDestroyed()) return;
    component->destroyPending_ = true;
    pendingComponentDestroys_.push_back(component);
}

void World::FlushDestroys() {
    if (!TH_ASSERT(!Busy(), "FlushDestroys inside a frame or a hook would free running objects; destroys happen at frame end"))
        return;
    ProcessDestroys();
}

void World::ProcessDestroys() {
    // Closing hooks may destroy more things, so rounds go on until both queues are empty. Moving
    // each queue out first keeps those additions apart from the round in progress.
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        auto comps = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (auto* c : comps) {
            SceneObject* owner = c->sceneObject();
            if (owner->IsDestroyed()) continue;  // freed with its object below
            if (c->IsBehaviour()) {
                auto* b = static_cast<Behaviour*>(c);
                ComponentBecameInactive(b, true);
                // A behaviour whose OnCreate never ran gets no OnDestroy either.
                if (b->created_) GuardHook(b, "OnDestroy", [b] { b->OnDestroy(); });
                behaviours_[b->behaviourSlot_] = nullptr;
                std::replace(pendingStarts_.begin(), pendingStarts_.end(), b, static_cast<Behaviour*>(nullptr));
            }
            components_[c->componentSlot_] = nullptr;
            ++componentsVersion_;
            auto& list = owner->components_;
            // Erasing the owning pointer deletes the component, so its slot and any pending start
            // must be cleared before.
            list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
        }
        auto objects = std::move(pendingObjectDestroys_);
        pendingObjectDestroys_.clear();
        // A child destroyed before its parent in the same frame goes with the parent's tree.
        auto listed = [&](const SceneObject* o) { return std::find(objects.begin(), objects.end(), o) != objects.end(); };
        // If a child and then its parent were destroyed, both are queued. FreeObject on the parent
        // frees the child as well, so leaving the child listed would free it twice.
        objects.erase(std::remove_if(objects.begin(), objects.end(),
                                     [&](SceneObject* o) {
                                         for (auto* p = o->parent_; p; p = p->parent_)
                                             if (listed(p)) return true;
                                         return false;
                                     }),
                      objects.end());
        for (auto* root : objects) {
            std::vector<SceneObject*> tree;
            MarkTree(root, tree);
            for (auto* o : tree)
                for (auto& c : o->components_)
                    if (c->IsBehaviour()) {
                        auto* b = static_cast<Behaviour*>(c.get());
                        ComponentBecameInactive(b, true);
                        if (b->created_) GuardHook(b, "OnDestroy", [b] { b->OnDestroy(); });
                    }
        }
        // A separate loop: all trees of this round have had their closing hooks before the first
        // is freed, so one tree's OnDestroy can still reach objects in another.
        for (auto* root : objects) {
            root->DetachFromParent();
            FreeObject(root);
        }
    }
}

void World::DiscardUnstarted(SceneObject* root) {
    std::vector<SceneObject*> tree;
    MarkTree(root, tree);
    for (auto* o : tree)
        for (auto& c : o->components_)
            if (!TH_ASSERT(!c->IsBehaviour() || !static_cast<Behaviour*>(c.get())->created_,
                           "DiscardUnstarted: this tree already ran hooks; destroy it with SceneObject::Destroy")) {
                MarkDestroy(root);  // the ordinary deferred destroy, with its hooks
                return;
            }
    // No OnCreate ran, so no OnDestroy is owed. FreeObject nulls the slots instead of erasing
    // them, which lets a pass in progress carry on.
    root->DetachFromParent();
    FreeObject(root);
}

void World::FreeObject(SceneObject* object) {
    for (auto* child : std::vector<SceneObject*>(object->children_)) FreeObject(child);
    object->children_.clear();
    if (!object->components_.empty()) ++componentsVersion_;
    for (auto& c : object->components_) {
        components_[c->componentSlot_] = nullptr;
        if (c->IsBehaviour()) {
            auto* b = static_cast<Behaviour*>(c.get());
            behaviours_[b->behaviourSlot_] = nullptr;
            std::replace(pendingStarts_.begin(), pendingStarts_.end(), b, static_cast<Behaviour*>(nullptr));
        }
    }
    object->components_.clear();
    // Read only now, since freeing the children may have moved this object within objects_.
    size_t index = object->worldIndex_;
    // The last entry fills the gap: freeing index 1 of 4 moves entry 3 to 1 and updates its
    // worldIndex_. objects_ therefore does not keep creation order, whereas components_ does.
    if (index != objects_.size() - 1) {
        std::swap(objects_[index], objects_.back());
        objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
}

void World::Compact() {
    // Entries slide down in order: [A, null, C] becomes [A, C] and C's slot changes from 2 to 1.
    // componentsVersion_ stays as it is, because the cached type lists hold pointers, not slots.
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r)
        if (components_[r]) {
            components_[r]->componentSlot_ = w;
            components_[w++] = components_[r];
        }
    components_.resize(w);
    w = 0;
    for (size_t r = 0; r < behaviours_.size(); ++r)
        if (behaviours_[r]) {
            behaviours_[r]->behaviourSlot_ = w;
            behaviours_[w++] = behaviours_[r];
        }
    behaviours_.resize(w);
    // Dropping the last reference to a state also destroys its coroutine frame.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RoutineEntry& e) { return e.state->done || e.state->stopped; }),
                    routines_.end());
}

size_t World::objectCount() const { return objects_.size(); }
size_t World::behaviourCount() const {
    // Slots of freed behaviours stay null until Compact, so the vector's size could be too high.
    return static_cast<size_t>(std::count_if(behaviours_.begin(), behaviours_.end(), [](auto* b) { return b; }));
}

namespace time {
float Delta() { return World::Current().time().deltaTime; }
double Now() { return World::Current().time().time; }
float UnscaledDelta() { return World::Current().time().unscaledDeltaTime; }
// Reads the sum of capped deltas, not realtimeSinceStartup.
double RealNow() { return World::Current().time().unscaledTime; }
uint64_t Frame() { return World::Current().time().frameCount; }
}  // namespace time

}  // namespace engine
