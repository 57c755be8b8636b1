#pragma once
// Built-in shaders: a name, a blend mode, the named properties with their defaults, and the GLSL
// fragment body the GL backend compiles. Materials refer to shaders by name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

enum class BlendMode { Alpha, Additive };
enum class ShaderPropertyKind { Float, Color, Vector, Texture };

struct ShaderProperty {
    std::string name;
    ShaderPropertyKind kind = ShaderPropertyKind::Float;
    float defaultFloat = 0;
    Color defaultColor{1, 1, 1, 1};  // also the default of a vector (x, y, z, w = r, g, b, a)
};

class Shader {
public:
    // "Sprites/Default", "Sprites/Additive", "Sprites/Bright", "Sprites/HorizontalBlend",
    // "Sprites/Dissolve", "Sprites/Shine"; null for an unknown name.
    static const Shader* Find(std::string_view name);
    static const Shader& Default();
    static const std::vector<Shader>& All();

    const std::string& name() const { return name_; }
    BlendMode blend() const { return blend_; }
    // GLSL 330 body of `vec4 Shade(vec2 uv, vec4 tint)`; _MainTex is bound to unit 0.
    const std::string& fragmentBody() const { return body_; }
    const std::vector<ShaderProperty>& properties() const { return properties_; }
    const ShaderProperty* FindProperty(std::string_view name) const;

    Shader(std::string name, BlendMode blend, std::vector<ShaderProperty> properties, std::string body)
        : name_(std::move(name)), blend_(blend), body_(std::move(body)), properties_(std::move(properties)) {}

private:
    std::string name_;
    BlendMode blend_;
    std::string body_;
    std::vector<ShaderProperty> properties_;
};

}  // namespace engine
