// The world's scenes: builders, loads (at once, deferred to the frame end, asynchronous) and the
// teardown of the scenes a load replaces.
#include <algorithm>

#include "engine/log/Log.h"
#include "engine/runtime/World.h"

namespace engine {

// ---- scenes ---------------------------------------------------------------------------------------

void World::RegisterScene(const std::string& name, std::function<void(Scene&)> build) {
    // Registering a known name replaces its builder in place, so names stay unique and the first
    // match is the only one.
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

// While the world is busy only one name is kept, so of several requests the last one wins.
void World::LoadScene(const std::string& name) {
    if (Busy())
        pendingSceneLoad_ = name;
    else
        DoLoadScene(name);
}

// The name is not checked here; an unregistered one shows up as refused when the load is applied.
std::shared_ptr<AsyncSceneLoad> World::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<AsyncSceneLoad>();
    load->sceneName = name;
    load->framesLeft = 3;
    asyncLoads_.push_back(load);
    return load;
}

void World::ApplyPendingSceneLoads() {
    if (!pendingSceneLoad_.empty()) {
        // Taken out before loading, so a LoadScene deferred by a hook or builder during this load
        // is kept for the next call.
        std::string name = std::move(pendingSceneLoad_);
        pendingSceneLoad_.clear();
        DoLoadScene(name);
    }
    // Works on a copy because hooks and builders may request more loads, and finished ones are
    // erased inside the loop.
    auto loads = asyncLoads_;
    for (auto& load : loads) {
        if (load->framesLeft > 0) {
            load->framesLeft--;
            // With 3 frames to wait, successive calls report 0.3, 0.6 and 0.9; the fourth call
            // performs the load and sets 1.
            load->progress = 0.9f * (1.0f - static_cast<float>(load->framesLeft) / 3.0f);
            continue;
        }
        // A refused load also ends with isDone set and progress 1, so only the refused flag tells
        // the two outcomes apart.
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

// The builder is looked up before anything is torn down, so an unknown name leaves the current
// scenes untouched. Returns false when the load is refused.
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
        // Iterates over a copy of the roots, so the loop stays valid if the scene's own list
        // changes meanwhile.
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
    // Set before the builder runs, so code it calls already sees the new scene as the active one.
    activeScene_ = scenes_.back().get();
    // A copy, because the builder may register scenes itself and so replace or move the stored
    // function.
    auto build = it->second;
    build(*activeScene_);
    return true;
}

// The kept scene is tried last, so a loaded scene of the same name hides it.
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

// Moves the whole hierarchy, not just the given object, by its topmost parent. DoLoadScene tears
// down only scenes_, so roots listed in the kept scene outlast a load. A root already there is
// left alone, which avoids listing it twice.
void World::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    SceneObject* root = object;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == keptScene_.get()) return;
    root->DetachFromParent();
    root->scene_ = keptScene_.get();
    keptScene_->roots_.push_back(root);
}

// Returns the first match in list order; inactive and destroyed objects are passed over.
SceneObject* World::FindObject(std::string_view name) const {
    for (auto& o : objects_)
        if (o && !o->IsDestroyed() && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

}  // namespace engine
