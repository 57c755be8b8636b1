#pragma once
// Templates: JSON files under assets/templates/ that describe an object tree.
//
// {
//   "name": "Sponge",              object name (default: the file name without ".json")
//   "id": "sponge",                optional; fields of this file refer to the object as "#sponge"
//   "tag": "Tool", "layer": 5, "active": true,
//   "position": [x, y, z], "rotation": degrees, "scale": [x, y, z]     ([x, y] keeps z: 0 / 1)
//   "components": [
//     {"type": "SpriteRenderer", "id": "look", "enabled": true, "<field>": <value>, ...}
//   ],
//   "children": [ <object>, ...,
//     {"template": "tpl:tools/base",      a nested template, built in place; the object keys here
//      "name": "Brush", "position": [...], override its root's, "components" and "children" are
//      "overrides": {"#id:Type": {...}}} added to it, "overrides" set fields inside it by its own ids
//   ],
//   "//": "keys that start with // are comments"
// }
//
// Field values: true/false; numbers; strings; Vec2 / Vec3 as [x, y(, z)] ([x, y] keeps z); Color as [r, g, b(, a)]
// in 0..1 or "#RRGGBB(AA)"; enums as a number or a value name; lists as arrays; records as objects;
// references as strings: "#id" an object (for a component field: that object's first component of
// the field's type, or the component entry with that id), "#id:Type" the object's component of a
// registered type, "#id/Child/Path" an object below one with an id; "spr:path", "clip:name",
// "font:name" assets (AssetRef); "tpl:path" a template (TemplateRef); null or "" for none.
// Ids are scoped to their file. Template paths are relative to the template folder; ".json" may be left out.
//
// Unknown keys, fields and component types, wrong value types, unresolved references, missing or
// cyclic nested templates are errors naming the file, the object path and the field. A template
// with errors builds nothing: the result carries every error found, and each is logged.
//
// Building suspends the lifecycle, so every field of every component is set before any OnCreate;
// the hooks then run as for objects created by code (OnCreate / OnEnable now when active, OnStart
// at the next frame).
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/TemplateError.h"

namespace engine {

class SceneObject;

struct TemplateResult {
    SceneObject* object = nullptr;  // the new root; null when there were errors
    std::vector<TemplateError> errors;
    explicit operator bool() const { return object != nullptr; }
    std::string ErrorText() const { return ToString(errors); }
};

class Template {
public:
    // The template folder: the one set, else <assets>/templates (see Resources::Root).
    static std::filesystem::path Root();
    static void SetRoot(const std::filesystem::path& root);
    static void ResetRoot();
    // Uses `root` for the guard's lifetime, then goes back to what was set before.
    class ScopedRoot {
    public:
        explicit ScopedRoot(const std::filesystem::path& root);
        ~ScopedRoot();
        ScopedRoot(const ScopedRoot&) = delete;
        ScopedRoot& operator=(const ScopedRoot&) = delete;

    private:
        std::optional<std::filesystem::path> previous_;
    };

    // "tpl:rooms/kitchen" -> "rooms/kitchen.json"; empty for an empty reference.
    static std::string NormalizePath(std::string_view reference);

    // Builds the template under `parent` (a root of the active scene when null).
    static TemplateResult Instantiate(std::string_view path, SceneObject* parent = nullptr);
    // Same from a parsed tree; `sourceName` stands for the file in errors.
    static TemplateResult InstantiateJson(const nlohmann::json& tree, std::string_view sourceName,
                                          SceneObject* parent = nullptr);
    // Every error of the template, found by building it without running any hook, then discarding it.
    static std::vector<TemplateError> Check(std::string_view path);

    // Parsed files are cached; tests that rewrite files clear the cache.
    static void ClearCache();

    // Copies `original`'s tree: object properties and the listed fields of registered components.
    // References into the tree point at the copies; references outside it are kept. Components of
    // unregistered types are left out (logged). Null when `original` is null or destroyed.
    static SceneObject* Clone(SceneObject* original, SceneObject* parent = nullptr);
};

// Copy of an object tree under `parent`; see Template::Clone.
inline SceneObject* Instantiate(SceneObject* original, SceneObject* parent = nullptr) {
    return Template::Clone(original, parent);
}

}  // namespace engine
