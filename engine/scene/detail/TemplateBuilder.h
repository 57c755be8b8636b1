#pragma once
// Builds an object tree from template JSON in two passes: objects and components first (so every
// "#id" exists), then the fields. The lifecycle is suspended throughout.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/TemplateError.h"

namespace engine {
class SceneObject;
class Component;
}  // namespace engine

namespace engine::detail {

// Parsed template file (path as Template::NormalizePath gives it), cached; null and a reason when
// it is missing, outside the template folder or not valid JSON.
std::shared_ptr<const nlohmann::json> LoadTemplateFile(const std::string& path, std::string& error);

class TemplateBuilder {
public:
    // Clones may name objects outside the tree by their raw id ("@index:generation").
    explicit TemplateBuilder(bool allowRawIds = false) : allowRawIds_(allowRawIds) {}

    // Builds `tree` under `parent`. With errors, or when `keep` is false, nothing is left behind.
    // Without errors and with `keep`, the new root after its create hooks ran.
    SceneObject* Build(const nlohmann::json& tree, const std::string& file, SceneObject* parent, bool keep);

    std::vector<TemplateError> errors;

private:
    struct Scope {
        std::string file;
        std::map<std::string, SceneObject*, std::less<>> objects;
        std::map<std::string, Component*, std::less<>> components;
    };
    struct FieldWork {
        Component* component;
        const nlohmann::json* entry;  // the component's JSON object
        Scope* scope;
        std::string object;
        std::string typeName;
    };
    struct OverrideWork {
        Scope* inner;  // ids of the nested template
        Scope* outer;  // references in the values
        const nlohmann::json* overrides;
        std::string object;
    };

    SceneObject* BuildNode(const nlohmann::json& node, Scope& scope, SceneObject* parent, const std::string& parentPath,
                           const std::string& defaultName);
    SceneObject* BuildNested(const nlohmann::json& node, Scope& scope, SceneObject* parent,
                             const std::string& parentPath);
    void ApplyObjectKeys(const nlohmann::json& node, Scope& scope, SceneObject* object, const std::string& path);
    void AddComponents(const nlohmann::json& node, Scope& scope, SceneObject* object, const std::string& path);
    void AddChildren(const nlohmann::json& node, Scope& scope, SceneObject* object, const std::string& path);
    void RunFieldWork(const FieldWork& work);
    void RunOverrideWork(const OverrideWork& work);
    bool ResolveRef(const Scope& scope, std::string_view text, FieldVisitor::RefAccess& ref, std::string& error) const;
    bool Register(Scope& scope, const nlohmann::json& node, SceneObject* object, Component* component,
                  const std::string& path, const std::string& field);
    void Error(const Scope& scope, const std::string& object, const std::string& field, std::string message);

    bool allowRawIds_;
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::vector<std::shared_ptr<const nlohmann::json>> nestedTrees_;  // kept alive for the field pass
    std::vector<std::string> stack_;                                  // files being built, for cycles
    std::vector<std::variant<FieldWork, OverrideWork>> work_;  // the field pass, in queue order
};

}  // namespace engine::detail
