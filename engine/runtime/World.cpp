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
World* g_current = nullptr;

// Counts a hook dispatch outside Tick for its scope, also when a hook's exception unwinds it.
struct DispatchScope {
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
    routines_.clear();
    objects_.clear();
    // Services after the objects that use them, newest first; they may still reach this world.
    while (!services_.empty()) services_.pop_back();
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
    char* demangled = abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(component).name();
    std::free(demangled);
    return name;
}
}  // namespace

void World::HookFailed(Component* component, std::string_view hook, std::exception_ptr error) {
    std::string what = "an exception that is not a std::exception";
    try {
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
    Compact();
    // 9. render
    RunSystems(Phase::Render);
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
    for (size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].phase != phase || systems_[i].removed) continue;
        auto run = systems_[i].run;  // keeps the function alive if the system removes itself
        if (*run) (*run)();
    }
}

void World::RunStarts() {
    auto starts = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto* b : starts) {
        if (!b || b->started_ || b->IsDestroyed() || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        GuardHook(b, "OnStart", [b] { b->OnStart(); });
    }
}

void World::RunUpdates(bool late) {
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

// ---- routines -------------------------------------------------------------------------------------

namespace detail {
double ScaledTimeNow() { return g_current ? g_current->time().time : 0; }
double RealTimeNow() { return g_current ? g_current->time().realtimeSinceStartup : 0; }
uint64_t FrameCounter() { return g_current ? g_current->time().frameCount : 0; }
uint64_t FixedStepCounter() { return g_current ? g_current->time().fixedStepCount : 0; }
std::shared_ptr<RoutineState> StartNestedRoutine(Routine::Handle handle) {
    if (!g_current) {
        if (handle) handle.destroy();
        return nullptr;
    }
    return g_current->StartNested(handle);
}
}  // namespace detail

RoutineHandle World::StartRoutine(Behaviour* owner, Routine routine) {
    if (!routine) return {};
    if (!owner || owner->IsDestroyed() || !owner->sceneObject() || !owner->sceneObject()->activeInHierarchy()) {
        TH_LOG_WARNING("StartRoutine: ", owner && owner->sceneObject() ? owner->sceneObject()->name() : "?",
                       " is inactive; the routine does not run");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->id = nextRoutineId_++;
    state->handle = routine.Release();
    RoutineEntry entry{Ref<Behaviour>(owner), state};
    routines_.push_back(entry);
    Resume(entry);
    return {state->id};
}

std::shared_ptr<RoutineState> World::StartNested(Routine::Handle handle) {
    auto state = std::make_shared<RoutineState>();
    state->id = nextRoutineId_++;
    state->handle = handle;
    RoutineEntry entry{Ref<Behaviour>(resumingOwner_), state};
    if (!resumingOwner_) {
        TH_LOG_ERROR("A routine was awaited outside a running routine; it does not run");
        state->done = true;
        return state;
    }
    state->waiter = resumingState_;
    routines_.push_back(entry);
    Resume(entry);
    return state;
}

namespace {
void StopState(RoutineState& state) {
    state.stopped = true;
    if (state.handle && !state.done) {
        auto& wait = state.handle.promise().wait;
        if (wait.child) StopState(*wait.child);
    }
}
}  // namespace

void World::StopRoutine(Behaviour* owner, RoutineHandle handle) {
    for (auto& e : routines_)
        if (e.state->id == handle.id && e.owner.GetEvenIfDestroyed() == owner) StopState(*e.state);
}

void World::StopAllRoutines(Behaviour* owner) {
    for (auto& e : routines_)
        if (e.owner.GetEvenIfDestroyed() == owner || !e.owner.GetEvenIfDestroyed()) StopState(*e.state);
}

bool World::IsRoutineRunning(const Behaviour* owner, RoutineHandle handle) const {
    for (auto& e : routines_)
        if (e.state->id == handle.id && e.owner.GetEvenIfDestroyed() == owner) return !e.state->done && !e.state->stopped;
    return false;
}

size_t World::RunningRoutineCount(const Behaviour* owner) const {
    size_t n = 0;
    for (auto& e : routines_)
        if (e.owner.GetEvenIfDestroyed() == owner && !e.state->done && !e.state->stopped) ++n;
    return n;
}

bool World::RoutineReady(const RoutineState& state, bool endOfFrame) const {
    const RoutineWait& w = state.handle.promise().wait;
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
    switch (w.kind) {
        case WaitKind::None: return true;
        case WaitKind::Seconds: return time_.time + 1e-9 >= w.until;
        case WaitKind::RealSeconds: return time_.realtimeSinceStartup + 1e-9 >= w.until;
        case WaitKind::NextFrame: return time_.frameCount > w.frame;
        case WaitKind::EndOfFrame: return false;
        case WaitKind::FixedStep: return false;
        case WaitKind::Until: return !w.predicate || w.predicate();
        case WaitKind::Routine: return !w.child || w.child->done || w.child->stopped;
    }
    return false;
}

void World::Resume(RoutineEntry& entry) {
    auto state = entry.state;  // keep alive across the resume
    Behaviour* previousOwner = resumingOwner_;
    auto previousState = std::move(resumingState_);
    resumingOwner_ = entry.owner.GetEvenIfDestroyed();
    resumingState_ = state;
    state->handle.promise().wait = {};
    state->handle.resume();
    resumingOwner_ = previousOwner;
    resumingState_ = std::move(previousState);
    if (state->handle.done()) {
        state->done = true;
        if (auto error = state->handle.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                TH_LOG_ERROR("Routine stopped by an exception: ", e.what());
            } catch (...) {
                TH_LOG_ERROR("Routine stopped by an unknown exception");
            }
        }
        ResumeWaiter(state);
    }
}

void World::ResumeWaiter(const std::shared_ptr<RoutineState>& finished) {
    auto waiter = finished->waiter.lock();
    if (!waiter || waiter->done || waiter->stopped || !waiter->handle) return;
    // Only a waiter suspended on this routine; one that is running now (the nested routine ended
    // without waiting) goes straight on by itself.
    const RoutineWait& w = waiter->handle.promise().wait;
    if (w.kind != WaitKind::Routine || w.child != finished) return;
    for (auto& e : routines_) {
        if (e.state != waiter) continue;
        RoutineEntry entry = e;  // copy: resuming may append entries
        Behaviour* owner = entry.owner.get();
        if (!owner || !owner->sceneObject()->activeInHierarchy()) {
            StopState(*waiter);
            return;
        }
        Resume(entry);
        return;
    }
}

void World::RunRoutines(bool endOfFrame, bool fixedStep) {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry entry = routines_[i];  // copy: resuming may append entries
        RoutineState& st = *entry.state;
        if (st.done || st.stopped) continue;
        Behaviour* owner = entry.owner.get();
        if (!owner || !owner->sceneObject()->activeInHierarchy()) {
            StopState(st);
            continue;
        }
        bool ready;
        if (fixedStep) {
            const RoutineWait& w = st.handle.promise().wait;
            ready = w.kind == WaitKind::FixedStep && w.frame < time_.fixedStepCount;
        } else {
            ready = RoutineReady(st, endOfFrame);
        }
        if (ready) Resume(entry);
    }
}

// ---- delayed calls --------------------------------------------------------------------------------

void World::AddInvoke(Behaviour* owner, const std::string& name, float delay, float repeat, std::function<void()> call) {
    if (!owner || !call) return;
    invokes_.push_back({Ref<Behaviour>(owner), owner->id(), name, time_.time + std::max(0.0f, delay),
                        repeat > 0 ? repeat : -1.0, std::move(call)});
}

void World::CancelInvoke(const Behaviour* owner, const std::string* name) {
    if (!owner) return;
    for (auto& e : invokes_)
        if (e.ownerId == owner->id() && (!name || e.name == *name)) e.cancelled = true;
}

bool World::IsInvoking(const Behaviour* owner, const std::string* name) const {
    if (!owner) return false;
    for (auto& e : invokes_)
        if (!e.cancelled && e.ownerId == owner->id() && e.owner && (!name || e.name == *name)) return true;
    return false;
}

void World::RunInvokes() {
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled) continue;
        if (!invokes_[i].owner) {  // owner destroyed: the call is dropped
            invokes_[i].cancelled = true;
            continue;
        }
        if (invokes_[i].due > time_.time + 1e-9) continue;
        auto call = invokes_[i].call;  // the call may add invokes (reallocating the list)
        Behaviour* owner = invokes_[i].owner.get();
        const std::string hook = "delayed call \"" + invokes_[i].name + "\"";
        if (invokes_[i].repeat > 0)
            invokes_[i].due += invokes_[i].repeat;
        else
            invokes_[i].cancelled = true;
        if (!GuardHook(owner, hook, call)) CancelInvoke(owner, &invokes_[i].name);
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                   invokes_.end());
}

// ---- scenes ---------------------------------------------------------------------------------------

void World::RegisterScene(const std::string& name, std::function<void(Scene&)> build) {
    for (auto& [key, existing] : sceneBuilders_)
        if (key == name) {
            existing = std::move(build);
            return;
        }
    sceneBuilders_.emplace_back(name, std::move(build));
}

bool World::HasScene(const std::string& name) const {
    return std::any_of(sceneBuilders_.begin(), sceneBuilders_.end(), [&](auto& p) { return p.first == name; });
}

void World::LoadScene(const std::string& name) {
    if (Busy())
        pendingSceneLoad_ = name;
    else
        DoLoadScene(name);
}

std::shared_ptr<AsyncSceneLoad> World::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<AsyncSceneLoad>();
    load->sceneName = name;
    load->framesLeft = 3;
    asyncLoads_.push_back(load);
    return load;
}

void World::ApplyPendingSceneLoads() {
    if (!pendingSceneLoad_.empty()) {
        std::string name = std::move(pendingSceneLoad_);
        pendingSceneLoad_.clear();
        DoLoadScene(name);
    }
    auto loads = asyncLoads_;
    for (auto& load : loads) {
        if (load->framesLeft > 0) {
            load->framesLeft--;
            load->progress = 0.9f * (1.0f - static_cast<float>(load->framesLeft) / 3.0f);
            continue;
        }
        load->refused = !DoLoadScene(load->sceneName);
        load->progress = 1.0f;
        load->isDone = true;
        asyncLoads_.erase(std::remove(asyncLoads_.begin(), asyncLoads_.end(), load), asyncLoads_.end());
    }
}

std::string World::FirstRootName() const {
    for (auto& scene : scenes_)
        if (!scene->roots_.empty()) return scene->roots_.front()->name();
    return {};
}

bool World::DoLoadScene(const std::string& name) {
    auto it = std::find_if(sceneBuilders_.begin(), sceneBuilders_.end(), [&](auto& p) { return p.first == name; });
    if (it == sceneBuilders_.end()) {
        TH_LOG_ERROR("Scene \"", name, "\" is not registered");
        return false;
    }
    // OnDestroy hooks may create objects in the scenes being unloaded: repeat until they are empty.
    // Hooks that keep doing so get a bounded number of rounds; then the load is refused and the old
    // scenes stay, with what is left in them, rather than freeing scenes that objects still point to.
    constexpr int kTeardownRounds = 8;
    auto remaining = [this] {
        size_t n = 0;
        for (auto& scene : scenes_) n += scene->roots_.size();
        return n;
    };
    for (int round = 0; round < kTeardownRounds && remaining() > 0; ++round) {
        for (auto& scene : scenes_)
            for (auto* root : std::vector<SceneObject*>(scene->roots_)) MarkDestroy(root);
        ProcessDestroys();
    }
    if (const size_t left = remaining(); left > 0) {
        TH_LOG_ERROR("Scene \"", name, "\" not loaded: OnDestroy hooks still created objects after ", kTeardownRounds,
                     " rounds of unloading \"", activeScene_ ? activeScene_->name() : std::string("?"), "\" (", left,
                     " root objects left, the first \"", FirstRootName(), "\"); the old scene stays");
        return false;
    }
    for (auto& scene : scenes_) scene->loaded_ = false;
    scenes_.clear();
    scenes_.push_back(std::make_unique<Scene>(name));
    activeScene_ = scenes_.back().get();
    auto build = it->second;
    build(*activeScene_);
    return true;
}

Scene* World::FindScene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    return name == keptScene_->name() ? keptScene_.get() : nullptr;
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    out.push_back(keptScene_.get());
    return out;
}

void World::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    SceneObject* root = object;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == keptScene_.get()) return;
    root->DetachFromParent();
    root->scene_ = keptScene_.get();
    keptScene_->roots_.push_back(root);
}

SceneObject* World::FindObject(std::string_view name) const {
    for (auto& o : objects_)
        if (o && !o->IsDestroyed() && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

// ---- application events ---------------------------------------------------------------------------

void World::SendAppPause(bool paused) {
    DispatchScope scope(dispatching_);
    const size_t n = behaviours_.size();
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
    o->worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        o->activeInHierarchy_ = parent->activeInHierarchy_;
        o->destroyPending_ = parent->IsDestroyed();  // freed with its parent
    } else {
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
    static std::atomic<size_t> next{0};
    return next++;
}

void World::OnComponentAdded(Component* c) {
    c->componentSlot_ = components_.size();
    components_.push_back(c);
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
        b->created_ = true;
        GuardHook(b, "OnCreate", [b] { b->OnCreate(); });
    }
    if (b->IsDestroyed() || !b->enabled() || !b->sceneObject()->activeInHierarchy() || b->enabledCalled_) return;
    b->enabledCalled_ = true;
    GuardHook(b, "OnEnable", [b] { b->OnEnable(); });
    if (!b->started_) pendingStarts_.push_back(b);
}

void World::ComponentBecameInactive(Behaviour* b, bool stopRoutines) {
    if (b->enabledCalled_) {
        b->enabledCalled_ = false;
        GuardHook(b, "OnDisable", [b] { b->OnDisable(); });
    }
    if (stopRoutines) StopAllRoutines(b);
}

void World::SetActiveState(SceneObject* object, bool nowActive) {
    if (lifecycleSuspended()) return;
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
    DispatchScope scope(dispatching_);
    RunCreateHooksIn(root);
}

void World::RunCreateHooksIn(SceneObject* root) {
    if (root->IsDestroyed() || !root->activeInHierarchy()) return;
    std::vector<Component*> comps;
    for (auto& c : root->components_) comps.push_back(c.get());
    for (auto* c : comps)
        if (c->IsBehaviour() && !c->IsDestroyed()) ComponentBecameActive(static_cast<Behaviour*>(c));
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
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        auto comps = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (auto* c : comps) {
            SceneObject* owner = c->sceneObject();
            if (owner->IsDestroyed()) continue;  // freed with its object below
            if (c->IsBehaviour()) {
                auto* b = static_cast<Behaviour*>(c);
                ComponentBecameInactive(b, true);
                if (b->created_) GuardHook(b, "OnDestroy", [b] { b->OnDestroy(); });
                behaviours_[b->behaviourSlot_] = nullptr;
                std::replace(pendingStarts_.begin(), pendingStarts_.end(), b, static_cast<Behaviour*>(nullptr));
            }
            components_[c->componentSlot_] = nullptr;
            ++componentsVersion_;
            auto& list = owner->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
        }
        auto objects = std::move(pendingObjectDestroys_);
        pendingObjectDestroys_.clear();
        // A child destroyed before its parent in the same frame goes with the parent's tree.
        auto listed = [&](const SceneObject* o) { return std::find(objects.begin(), objects.end(), o) != objects.end(); };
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
    size_t index = object->worldIndex_;
    if (index != objects_.size() - 1) {
        std::swap(objects_[index], objects_.back());
        objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
}

void World::Compact() {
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
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RoutineEntry& e) { return e.state->done || e.state->stopped; }),
                    routines_.end());
}

size_t World::objectCount() const { return objects_.size(); }
size_t World::behaviourCount() const {
    return static_cast<size_t>(std::count_if(behaviours_.begin(), behaviours_.end(), [](auto* b) { return b; }));
}

namespace time {
float Delta() { return World::Current().time().deltaTime; }
double Now() { return World::Current().time().time; }
float UnscaledDelta() { return World::Current().time().unscaledDeltaTime; }
double RealNow() { return World::Current().time().unscaledTime; }
uint64_t Frame() { return World::Current().time().frameCount; }
}  // namespace time

}  // namespace engine
