#pragma once
// Writes an object tree in the template format, for dumps and clones.
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace engine {
class Object;
class SceneObject;
}  // namespace engine

namespace engine::detail {

class TreeWriter {
public:
    // Dump: references outside the tree read "@Path/To/Object"; Clone: "@index:generation", which
    // only a clone's builder accepts.
    enum class Mode { Dump, Clone };
    explicit TreeWriter(Mode mode) : mode_(mode) {}

    nlohmann::json Write(const SceneObject* root);

private:
    void Number(const SceneObject* object);
    nlohmann::json WriteObject(const SceneObject* object);
    void AddIds(nlohmann::json& node, const SceneObject* object);
    nlohmann::json EncodeRef(Object* target);

    Mode mode_;
    std::map<const Object*, int> numbers_;  // objects and written components of the tree
    std::set<const Object*> referenced_;
};

}  // namespace engine::detail
