/*
 * Writes an object tree as JSON through TreeWriter in Dump mode, either as a value or as text; a
 * null root comes out as "null".
 */
#include "engine/scene/TemplateDump.h"

#include <nlohmann/json.hpp>

#include "engine/scene/detail/TreeWriter.h"

namespace engine {

nlohmann::json TemplateDump::ToJson(const SceneObject* root) {
    if (!root) return nullptr;
    return detail::TreeWriter(detail::TreeWriter::Mode::Dump).Write(root);
}

std::string TemplateDump::ToString(const SceneObject* root, int indent) { return ToJson(root).dump(indent); }

}  // namespace engine
