/*
 * Turns a scene object and its descendants into JSON in three passes over the same tree: Number
 * hands out numbers, WriteObject builds the nodes and encodes references through EncodeRef, and
 * AddIds labels the nodes that some reference points to. The passes share numbers_ and
 * referenced_, and they must skip the same destroyed children and unwritten components, or ids
 * would land on the wrong nodes.
 */
#include "engine/scene/detail/TreeWriter.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/detail/JsonFieldWriter.h"

namespace engine::detail {

using nlohmann::json;

namespace {
bool Written(const Component& c) { return !c.IsDestroyed() && !c.TypeName().empty(); }

json Vec3Json(Vec3 v) { return json::array({ShortFloat(v.x), ShortFloat(v.y), ShortFloat(v.z)}); }

std::string PathOf(const SceneObject* o) {
    std::string path = o->name();
    for (const SceneObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}
}  // namespace

json TreeWriter::Write(const SceneObject* root) {
    // Clearing first lets one writer be used for several trees.
    numbers_.clear();
    referenced_.clear();
    Number(root);
    json tree = WriteObject(root);
    AddIds(tree, root);
    return tree;
}

void TreeWriter::Number(const SceneObject* object) {
    // The size is read before the insertion, so numbers run from 0 in visiting order: a root with
    // two written components gets 0, they get 1 and 2, and its first child gets 3.
    numbers_.emplace(object, static_cast<int>(numbers_.size()));
    for (auto& c : object->components())
        if (Written(*c)) numbers_.emplace(c.get(), static_cast<int>(numbers_.size()));
    for (auto* child : object->children())
        if (!child->IsDestroyed()) Number(child);
}

json TreeWriter::EncodeRef(Object* target) {
    // A target inside the tree becomes "#o3" or "#c1", and is remembered so that AddIds gives its
    // node the matching "o3" or "c1".
    if (auto it = numbers_.find(target); it != numbers_.end()) {
        referenced_.insert(target);
        return Str(dynamic_cast<SceneObject*>(target) ? "#o" : "#c", it->second);
    }
    if (mode_ == Mode::Clone)
        return Str("@", target->id().index, ":", target->id().generation);
    if (auto* o = dynamic_cast<SceneObject*>(target)) return Str("@", PathOf(o));
    if (auto* c = dynamic_cast<Component*>(target))
        return Str("@", PathOf(c->sceneObject()), ":", c->TypeName());
    return nullptr;
}

json TreeWriter::WriteObject(const SceneObject* object) {
    json node = json::object();
    node["name"] = object->name();
    if (object->tag() != "Untagged") node["tag"] = object->tag();
    if (object->layer() != 0) node["layer"] = object->layer();
    if (!object->activeSelf()) node["active"] = false;
    if (object->localPosition() != Vec3{}) node["position"] = Vec3Json(object->localPosition());
    if (object->localRotation() != 0) node["rotation"] = ShortFloat(object->localRotation());
    if (object->localScale() != Vec3::One()) node["scale"] = Vec3Json(object->localScale());

    WriteContext context{[this](Object* target) { return EncodeRef(target); }};
    json components = json::array();
    for (auto& c : object->components()) {
        if (c->IsDestroyed()) continue;
        if (!Written(*c)) {
            if (mode_ == Mode::Clone)
                TH_LOG_WARNING("Instantiate: a component of an unregistered type on ", object->name(),
                               " is not copied; register it with TH_COMPONENT");
            continue;
        }
        json entry = json::object();
        entry["type"] = std::string(c->TypeName());
        if (!c->enabled()) entry["enabled"] = false;
        JsonFieldWriter writer(entry, context, false);
        c->Fields(writer);
        components.push_back(std::move(entry));
    }
    if (!components.empty()) node["components"] = std::move(components);

    json children = json::array();
    for (auto* child : object->children())
        if (!child->IsDestroyed()) children.push_back(WriteObject(child));
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

// Runs after the whole tree is written, because a reference can point back to a node that is
// already finished. Only referenced nodes get an id.
void TreeWriter::AddIds(json& node, const SceneObject* object) {
    if (referenced_.count(object)) node["id"] = Str("o", numbers_[object]);
    size_t index = 0;
    for (auto& c : object->components()) {
        if (!Written(*c)) continue;
        if (referenced_.count(c.get())) node["components"][index]["id"] = Str("c", numbers_[c.get()]);
        // Advances only for components that have an entry, so with an unregistered component
        // between two written ones, the last still maps to entry 1.
        ++index;
    }
    index = 0;
    for (auto* child : object->children()) {
        if (child->IsDestroyed()) continue;
        AddIds(node["children"][index], child);
        ++index;
    }
}

}  // namespace engine::detail
