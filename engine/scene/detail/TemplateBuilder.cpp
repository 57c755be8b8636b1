/*
 * Creates scene objects and components from JSON, then fills component fields from a queue once
 * the whole tree stands. Build drives both passes: BuildNode and BuildNested recurse through the
 * tree, register ids and queue work, and RunFieldWork and RunOverrideWork read the queued JSON
 * afterwards. Each template file gets its own Scope of ids, so the same id may appear in several
 * files without a clash. Problems are collected in errors while the build goes on, and a non-empty
 * list makes Build discard the tree. Queued work holds raw pointers into scopes and JSON, so both
 * must stay alive until the queue has run.
 */
#include "engine/scene/detail/TemplateBuilder.h"

#include <charconv>

#include "engine/runtime/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/detail/JsonFieldReader.h"

namespace engine::detail {

using nlohmann::json;

namespace {

// Includes "overrides" because BuildNested accepts it; BuildNode rejects it separately with a
// clearer message.
constexpr std::string_view kObjectKeys[] = {"name",  "id",       "tag",   "layer",      "active",   "position",
                                            "rotation", "scale", "components", "children", "template", "overrides"};

// RunFieldWork both reserves these names and exempts them by index from the unused key report, so
// a key added here must be added there too.
constexpr std::string_view kComponentKeys[] = {"type", "id", "enabled"};

bool IsComment(const std::string& key) { return key.rfind("//", 0) == 0; }

// Leaving out ':', '/', '#' and '@' lets ResolveRef split a reference such as "#door/Handle:Light"
// without ambiguity. The cast matters because isalnum is undefined for negative char values.
bool ValidId(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id)
        if (!(isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// Default name for a template's root: "props/door.json" gives "door".
std::string Stem(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind(".json");
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string Join(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

// "3:17" -> the object with that slot and generation.
Object* LookupRaw(std::string_view text) {
    // The caller has already removed the '@'. An empty number on either side fails to parse, and
    // the generation must reach the end of the text, so "3:17x" gives null.
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) return nullptr;
    ObjectId id;
    auto a = std::from_chars(text.data(), text.data() + colon, id.index);
    auto b = std::from_chars(text.data() + colon + 1, text.data() + text.size(), id.generation);
    if (a.ec != std::errc() || b.ec != std::errc() || b.ptr != text.data() + text.size()) return nullptr;
    return LookupObject(id);
}

// Returns the first match in component order, passing over destroyed components that are still in
// the list. The name must match exactly.
Component* FindByTypeName(SceneObject* object, std::string_view typeName) {
    for (auto& c : object->components())
        if (!c->IsDestroyed() && c->TypeName() == typeName) return c.get();
    return nullptr;
}

}  // namespace

// The scope supplies the file, so a problem inside a nested template is reported against that
// template and not the file that uses it.
void TemplateBuilder::Error(const Scope& scope, const std::string& object, const std::string& field, std::string message) {
    errors.push_back({scope.file, object, field, std::move(message)});
}

SceneObject* TemplateBuilder::Build(const json& tree, const std::string& file, SceneObject* parent, bool keep) {
    World& world = World::Current();
    // Scopes are held by pointer so that references and queued Scope pointers stay valid when a
    // nested template makes this vector grow.
    scopes_.push_back(std::make_unique<Scope>());
    Scope& scope = *scopes_.back();
    scope.file = file;
    stack_.push_back(file);

    // Suspended before the first object exists, so hooks cannot see components whose fields have
    // not been read yet.
    world.SuspendLifecycle();
    SceneObject* root = BuildNode(tree, scope, parent, "", Stem(file));
    // Runs only after the whole tree is built, so a reference may name an object that appears
    // later in the file. Queue order matters: a nested template's fields come before the overrides
    // that replace them.
    for (auto& work : work_) {
        if (auto* f = std::get_if<FieldWork>(&work))
            RunFieldWork(*f);
        else
            RunOverrideWork(std::get<OverrideWork>(work));
    }
    world.ResumeLifecycle();
    stack_.pop_back();

    // A null root means nothing was created: BuildNode gives up only before creating an object or
    // when a nested build did the same.
    if (!root) return nullptr;
    // With keep false this serves as a check of the template: everything is built and read, then
    // thrown away. A single error anywhere, even in a deep child, discards the whole tree.
    if (!errors.empty() || !keep) {
        world.DiscardUnstarted(root);
        return nullptr;
    }
    // If the lifecycle is still suspended after the resume above, the create hooks are not run
    // here.
    if (!world.lifecycleSuspended()) world.RunCreateHooks(root);
    return root;
}

SceneObject* TemplateBuilder::BuildNode(const json& node, Scope& scope, SceneObject* parent,
                                        const std::string& parentPath, const std::string& defaultName) {
    if (!node.is_object()) {
        Error(scope, parentPath, "", "expected an object, found " + Describe(node));
        return nullptr;
    }
    // Tested before the keys are checked, since a node with a template takes its object from that
    // file and may carry "overrides".
    if (node.contains("template")) return BuildNested(node, scope, parent, parentPath);

    std::string name = defaultName;
    if (auto it = node.find("name"); it != node.end()) {
        // A name of the wrong type is recorded and the default stays, so the rest of the node is
        // still checked.
        if (it->is_string())
            name = it->get<std::string>();
        else
            Error(scope, Join(parentPath, name), "name", "expected a string, found " + Describe(*it));
    }
    const std::string path = Join(parentPath, name);
    for (auto& [key, value] : node.items()) {
        bool known = IsComment(key);
        for (auto k : kObjectKeys) known = known || k == key;
        if (key == "overrides")
            Error(scope, path, key, "\"overrides\" belongs to a node with a \"template\"");
        else if (!known)
            Error(scope, path, key, "unknown key");
    }
    // The object is attached to its parent before its children are built, so the tree grows from
    // the top down.
    SceneObject* object = SceneObject::Create(name, parent);
    ApplyObjectKeys(node, scope, object, path);
    AddComponents(node, scope, object, path);
    AddChildren(node, scope, object, path);
    return object;
}

// Builds the referenced template as an ordinary tree with its own scope, then applies this node's
// keys on top. The using file can therefore rename or move the root, and add components and
// children, without touching the template.
SceneObject* TemplateBuilder::BuildNested(const json& node, Scope& scope, SceneObject* parent,
                                          const std::string& parentPath) {
    // The caller has checked that the key exists; operator[] on a const json must not be used with
    // a missing key.
    const json& ref = node["template"];
    std::string label = parentPath.empty() ? std::string("(root)") : parentPath;
    if (!ref.is_string() || ref.get<std::string>().rfind("tpl:", 0) != 0) {
        Error(scope, label, "template", "expected a \"tpl:path\" reference, found " + Describe(ref));
        return nullptr;
    }
    const std::string file = Template::NormalizePath(ref.get<std::string>());
    // Only files still open count, so using one template twice side by side is fine. If A uses B
    // and B uses A, the stack holds A and B when A comes up again, and the message reads "A -> B
    // -> A".
    for (auto& open : stack_)
        if (open == file) {
            std::string chain;
            for (auto& f : stack_) chain += f + " -> ";
            Error(scope, label, "template", "template cycle: " + chain + file);
            return nullptr;
        }
    std::string error;
    auto tree = LoadTemplateFile(file, error);
    if (!tree) {
        Error(scope, label, "template", "unresolved template " + ref.get<std::string>() + ": " + error);
        return nullptr;
    }
    // Field and override work point into this tree, so it needs an owner after this function
    // returns.
    nestedTrees_.push_back(tree);
    scopes_.push_back(std::make_unique<Scope>());
    Scope& inner = *scopes_.back();
    inner.file = file;
    stack_.push_back(file);
    // The empty parent path makes error paths inside the template start at its own root, while the
    // real parent is still passed for the hierarchy.
    SceneObject* object = BuildNode(*tree, inner, parent, "", Stem(file));
    stack_.pop_back();
    if (!object) return nullptr;

    // The keys here override the nested root's and belong to this file's scope.
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string())
            object->SetName(it->get<std::string>());
        else
            Error(scope, Join(parentPath, object->name()), "name", "expected a string, found " + Describe(*it));
    }
    const std::string path = Join(parentPath, object->name());
    for (auto& [key, value] : node.items()) {
        bool known = IsComment(key);
        for (auto k : kObjectKeys) known = known || k == key;
        if (!known) Error(scope, path, key, "unknown key");
    }
    // Uses the outer scope, so an "id" here is a second way to reach the nested root: the template
    // knows it by its own id and this file by the one given here. Listed components and children
    // are added to those the template already made.
    ApplyObjectKeys(node, scope, object, path);
    AddComponents(node, scope, object, path);
    AddChildren(node, scope, object, path);
    // Queued after the template's own components, so overrides win: a field of 10 in the template
    // and 25 here ends as 25. With deeper nesting the outermost file's overrides run last.
    if (auto it = node.find("overrides"); it != node.end()) work_.push_back(OverrideWork{&inner, &scope, &*it, path});
    return object;
}

// Objects and components share one set of ids per scope, so ResolveRef finds at most one owner for
// an id. A node without an id is fine and returns true. On a bad or duplicate id the first owner
// keeps its entry.
bool TemplateBuilder::Register(Scope& scope, const json& node, SceneObject* object, Component* component,
                               const std::string& path, const std::string& field) {
    auto it = node.find("id");
    if (it == node.end()) return true;
    if (!it->is_string() || !ValidId(it->get<std::string>())) {
        Error(scope, path, field, "an id is a non-empty string of letters, digits, _ - and ., found " + Describe(*it));
        return false;
    }
    const std::string id = it->get<std::string>();
    if (scope.objects.count(id) || scope.components.count(id)) {
        Error(scope, path, field, "duplicate id \"" + id + "\"");
        return false;
    }
    if (component)
        scope.components[id] = component;
    else
        scope.objects[id] = object;
    return true;
}

void TemplateBuilder::ApplyObjectKeys(const json& node, Scope& scope, SceneObject* object, const std::string& path) {
    Register(scope, node, object, nullptr, path, "id");
    // The two callbacks stay empty because the fields read below are plain values, with no
    // references or templates among them.
    ReadContext context{scope.file, path, &errors, {}, {}};
    // Object properties read like fields, with the same messages.
    JsonFieldReader reader(node, context, "", false);
    // Each property starts from the object's current value, which the reader leaves alone when the
    // key is absent. A nested root thus keeps its template's position if this node sets only
    // "tag".
    std::string tag = object->tag();
    reader.Field("tag", tag);
    object->SetTag(tag);
    int layer = object->layer();
    reader.Field("layer", layer);
    object->SetLayer(layer);
    Vec3 position = object->localPosition();
    reader.Field("position", position);
    object->SetLocalPosition(position);
    float rotation = object->localRotation();
    reader.Field("rotation", rotation);
    object->SetLocalRotation(rotation);
    Vec3 scale = object->localScale();
    reader.Field("scale", scale);
    object->SetLocalScale(scale);
    bool active = object->activeSelf();
    reader.Field("active", active);
    object->SetActive(active);  // no hooks while the lifecycle is suspended
}

void TemplateBuilder::AddComponents(const json& node, Scope& scope, SceneObject* object, const std::string& path) {
    auto it = node.find("components");
    if (it == node.end()) return;
    if (!it->is_array()) {
        Error(scope, path, "components", "expected a list, found " + Describe(*it));
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& entry = (*it)[i];
        const std::string field = "components[" + std::to_string(i) + "]";
        // The checks run in this order because entry["type"] needs an object that has the key. A
        // bad entry is skipped and the remaining ones are still built.
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Error(scope, path, field, "expected {\"type\": \"ComponentName\", ...}, found " + Describe(entry));
            continue;
        }
        const std::string type = entry["type"].get<std::string>();
        auto component = ComponentRegistry::Create(type);
        if (!component) {
            Error(scope, path, field, "unknown component type \"" + type + "\"");
            continue;
        }
        // Ownership passes to the object here; the raw pointer is what the id table and the queued
        // work use from now on.
        Component* raw = object->AttachComponent(std::move(component));
        Register(scope, entry, object, raw, path, type + ".id");
        if (auto e = entry.find("enabled"); e != entry.end()) {
            if (e->is_boolean())
                raw->SetEnabled(e->get<bool>());
            else
                Error(scope, path, type + ".enabled", "expected true or false, found " + Describe(*e));
        }
        // The fields wait for the second pass because they may refer to ids not registered yet.
        // The entry is stored by address, so the JSON must not move or change before then.
        work_.push_back(FieldWork{raw, &entry, &scope, path, type});
    }
}

void TemplateBuilder::AddChildren(const json& node, Scope& scope, SceneObject* object, const std::string& path) {
    auto it = node.find("children");
    if (it == node.end()) return;
    if (!it->is_array()) {
        Error(scope, path, "children", "expected a list, found " + Describe(*it));
        return;
    }
    // A null result can be ignored, since each failing path has already recorded an error and that
    // makes Build discard the tree. Children share this file's scope, and "Object" is the name of
    // one that gives none.
    for (auto& child : *it) BuildNode(child, scope, object, path, "Object");
}

// Reads one component's entry, resolving references among the ids of the file that entry was
// written in.
void TemplateBuilder::RunFieldWork(const FieldWork& work) {
    const Scope* scope = work.scope;
    ReadContext context{scope->file, work.object, &errors,
                        [this, scope](std::string_view text, FieldVisitor::RefAccess& ref, std::string& error) {
                            return ResolveRef(*scope, text, ref, error);
                        },
                        [](const std::string& path, std::string& error) { return LoadTemplateFile(path, error) != nullptr; }};
    JsonFieldReader reader(*work.entry, context, work.typeName, false);
    reader.Reserve(kComponentKeys);
    work.component->Fields(reader);
    // Must follow Fields, because a key counts as used only once a Field call has asked for it. A
    // misspelled field name is caught here.
    reader.ReportUnusedKeys({kComponentKeys[0], kComponentKeys[1], kComponentKeys[2]});
}

// Two scopes are in play: the keys name components by the nested template's ids, while references
// inside the values use the ids of the file that wrote the override. Only fields present in the
// JSON change; the others keep what the template gave them.
void TemplateBuilder::RunOverrideWork(const OverrideWork& work) {
    const Scope* outer = work.outer;
    if (!work.overrides->is_object()) {
        Error(*outer, work.object, "overrides", "expected {\"#id:Type\": {fields}}, found " + Describe(*work.overrides));
        return;
    }
    for (auto& [key, fields] : work.overrides->items()) {
        Component* target = nullptr;
        // Lets ResolveRef do the lookup for a key: set catches the component it finds in target
        // and refuses anything that is not a Component.
        FieldVisitor::RefAccess any;
        any.type = &typeid(Component);
        any.get = [] { return static_cast<Object*>(nullptr); };
        any.set = [&target](Object* o) {
            target = dynamic_cast<Component*>(o);
            return target != nullptr;
        };
        std::string error;
        if (!ResolveRef(*work.inner, key, any, error) || !target) {
            Error(*outer, work.object, "overrides." + key, "unresolved reference in the nested template: " + error);
            continue;
        }
        if (!fields.is_object()) {
            Error(*outer, work.object, "overrides." + key, "expected an object of fields, found " + Describe(fields));
            continue;
        }
        ReadContext context{outer->file, work.object, &errors,
                            [this, outer](std::string_view text, FieldVisitor::RefAccess& ref, std::string& e) {
                                return ResolveRef(*outer, text, ref, e);
                            },
                            [](const std::string& path, std::string& e) { return LoadTemplateFile(path, e) != nullptr; }};
        JsonFieldReader reader(fields, context, "overrides." + key, false);
        target->Fields(reader);
        // An override entry has no "type", "id" or "enabled" of its own, so no names are exempted
        // here.
        reader.ReportUnusedKeys({});
    }
}

// Turns reference text into an object or component and offers it to ref.set, which has the final
// say on the type. For "#door/Handle:Light" it finds id "door", goes down to "Handle" and takes
// its "Light" component.
bool TemplateBuilder::ResolveRef(const Scope& scope, std::string_view text, FieldVisitor::RefAccess& ref,
                                 std::string& error) const {
    const std::string wanted = ref.wantsObject ? std::string("object") : TypeLabel(*ref.type);
    if (!text.empty() && text[0] == '@') {
        if (!allowRawIds_) {
            error = "\"@\" ids are only for copies of live objects; use \"#id\"";
            return false;
        }
        Object* target = LookupRaw(text.substr(1));
        if (!target) {
            error = "the object is gone";
            return false;
        }
        if (!ref.set(target)) {
            error = "not a " + wanted;
            return false;
        }
        return true;
    }
    if (text.empty() || text[0] != '#') {
        error = "expected \"#id\", \"#id:Type\" or \"#id/Child\"";
        return false;
    }
    std::string_view body = text.substr(1);
    std::string_view typeName;
    // The type is cut off first, so the slash search below sees only the id and child path.
    if (size_t colon = body.find(':'); colon != std::string_view::npos) {
        typeName = body.substr(colon + 1);
        body = body.substr(0, colon);
    }
    std::string_view childPath;
    if (size_t slash = body.find('/'); slash != std::string_view::npos) {
        childPath = body.substr(slash + 1);
        body = body.substr(0, slash);
    }
    SceneObject* object = nullptr;
    Component* component = nullptr;
    if (auto o = scope.objects.find(body); o != scope.objects.end()) object = o->second;
    if (auto c = scope.components.find(body); c != scope.components.end()) component = c->second;
    if (!object && !component) {
        error = "no object or component with id \"" + std::string(body) + "\" in " + scope.file;
        return false;
    }
    // A path or type is looked up from an object, so an id that names a component stands for that
    // component's object. Clearing component keeps the named one from being returned in place of
    // the one asked for.
    if (!childPath.empty() || !typeName.empty()) {
        if (!object) object = component->sceneObject();
        component = nullptr;
    }
    if (!childPath.empty()) {
        SceneObject* below = object->Find(childPath);
        if (!below) {
            error = "no object \"" + std::string(childPath) + "\" under #" + std::string(body);
            return false;
        }
        object = below;
    }
    if (!typeName.empty()) {
        // Checked first so that a misspelled type and an object lacking that component give
        // different messages.
        if (!ComponentRegistry::Has(typeName)) {
            error = "unknown component type \"" + std::string(typeName) + "\"";
            return false;
        }
        component = FindByTypeName(object, typeName);
        if (!component) {
            error = "the object has no " + std::string(typeName);
            return false;
        }
    }
    // A field that wants an object accepts a component reference too and receives the object that
    // owns it.
    if (component) {
        if (ref.set(ref.wantsObject ? static_cast<Object*>(component->sceneObject()) : component)) return true;
        error = std::string(component->TypeName()) + " is not a " + wanted;
        return false;
    }
    if (ref.wantsObject) return ref.set(object);
    // A plain "#id" of an object in a component field takes the first live component that set
    // accepts. If several would fit, component order decides, and ":Type" picks by name.
    for (auto& c : object->components())
        if (!c->IsDestroyed() && ref.set(c.get())) return true;
    error = "the object has no component of type " + wanted;
    return false;
}

}  // namespace engine::detail
