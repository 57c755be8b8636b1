#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter final : public Component {
public:
    std::string_view TypeName() const override { return "MeshFilter"; }
    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
