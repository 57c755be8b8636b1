#pragma once
// An object tree written in the template format, for tests and debugging: object properties that
// differ from the defaults, then every listed field of each registered component. References into
// the tree read "#o<n>" / "#c<n>" (with matching "id" keys), references outside it "@Path/To/Object".
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class SceneObject;

class TemplateDump {
public:
    static nlohmann::json ToJson(const SceneObject* root);
    static std::string ToString(const SceneObject* root, int indent = 2);
};

}  // namespace engine
