#pragma once
// A shader by name plus values for its named properties ("_Brightness", "_Progress", ...).
// Renderers share a material unless they ask for their own copy.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Math.h"

namespace engine {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

class Material {
public:
    struct Property {
        std::string name;
        ShaderPropertyKind kind = ShaderPropertyKind::Float;
        float value = 0;
        Vec4 vector{};  // colours and vectors (r, g, b, a = x, y, z, w)
        std::shared_ptr<Texture> texture;
    };

    // An unknown shader logs an error naming it and falls back to "Sprites/Default".
    explicit Material(std::string_view shaderName = "Sprites/Default");
    static std::shared_ptr<Material> Create(std::string_view shaderName = "Sprites/Default");
    // Same shader and values, a new identity.
    std::shared_ptr<Material> Clone() const;

    uint32_t id() const { return id_; }
    const Shader& shader() const { return *shader_; }
    const std::string& shaderName() const { return shader_->name(); }
    bool SetShader(std::string_view shaderName);
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Setting a name the shader does not declare keeps the value (it simply has no effect).
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, Color value);
    void SetVector(std::string_view name, Vec4 value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    // Reads fall back to the shader's default; a name neither set nor declared logs an error and
    // gives 0 / clear / null.
    float GetFloat(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    // Values set on this material (the backend fills the rest from the shader's defaults).
    const std::vector<Property>& properties() const { return properties_; }

private:
    Property& Slot(std::string_view name, ShaderPropertyKind kind);
    const Property* FindSet(std::string_view name) const;

    uint32_t id_;
    const Shader* shader_;
    std::string name_;
    std::vector<Property> properties_;
};

}  // namespace engine
