#pragma once
// A scene: a named set of root objects. Scenes are built by registered builders (see World).
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<SceneObject*>& roots() const { return roots_; }
    bool isLoaded() const { return loaded_; }

private:
    friend class World;
    friend class SceneObject;
    std::string name_;
    std::vector<SceneObject*> roots_;
    bool loaded_ = true;
};

}  // namespace engine
