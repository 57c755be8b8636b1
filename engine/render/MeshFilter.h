#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

class MeshFilter final : public Component {
public:
    TH_COMPONENT(MeshFilter)  // the mesh is built by code; no template fields
    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
