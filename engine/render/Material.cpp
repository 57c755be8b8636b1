/*
 * Keeps the values set on one material and answers reads from them first, then from its shader. A
 * setter goes through Slot, which finds or adds the entry for a name; a getter goes through
 * FindSet and asks the shader only when nothing was set here. Resolve makes shader_ non-null from
 * construction on, so the other methods use it unchecked.
 */
#include "engine/render/Material.h"

#include "engine/log/Log.h"

namespace engine {

namespace {
uint32_t g_nextMaterialId = 1;

const Shader* Resolve(std::string_view shaderName) {
    const Shader* s = Shader::Find(shaderName);
    if (!s) {
        TH_LOG_ERROR("unknown shader '", shaderName, "'; using \"", Shader::Default().name(), "\"");
        s = &Shader::Default();
    }
    return s;
}

Vec4 ToVec4(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
}  // namespace

Material::Material(std::string_view shaderName) : id_(g_nextMaterialId++), shader_(Resolve(shaderName)) {
    // The name comes from the shader found, so an unknown shader name gives the material the
    // default shader's name.
    name_ = shader_->name();
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) { return std::make_shared<Material>(shaderName); }

std::shared_ptr<Material> Material::Clone() const {
    // Built through the constructor so that the copy draws its own id; textures stay shared with
    // the source, as only the pointers are copied.
    auto copy = std::make_shared<Material>(shader_->name());
    copy->name_ = name_;
    copy->properties_ = properties_;
    return copy;
}

bool Material::SetShader(std::string_view shaderName) {
    const Shader* s = Shader::Find(shaderName);
    if (!s) {
        TH_LOG_ERROR("unknown shader '", shaderName, "'; material '", name_, "' keeps \"", shader_->name(), "\"");
        return false;
    }
    // The name and the set values stay, so a value the new shader also declares carries over.
    shader_ = s;
    return true;
}

// The reference holds only until the next new name is added, since push_back may move the entries.
Material::Property& Material::Slot(std::string_view name, ShaderPropertyKind kind) {
    for (auto& p : properties_)
        if (p.name == name) {
            p.kind = kind;
            return p;
        }
    properties_.push_back({std::string(name), kind, 0, {}, nullptr});
    return properties_.back();
}

const Material::Property* Material::FindSet(std::string_view name) const {
    for (auto& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

void Material::SetFloat(std::string_view name, float value) { Slot(name, ShaderPropertyKind::Float).value = value; }
void Material::SetColor(std::string_view name, Color value) { Slot(name, ShaderPropertyKind::Color).vector = ToVec4(value); }
void Material::SetVector(std::string_view name, Vec4 value) { Slot(name, ShaderPropertyKind::Vector).vector = value; }
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Slot(name, ShaderPropertyKind::Texture).texture = std::move(texture);
}

float Material::GetFloat(std::string_view name) const {
    // Being set decides, not the value: with a shader default of 1, a stored 0 still reads as 0.
    if (auto* p = FindSet(name)) return p->value;
    if (auto* d = shader_->FindProperty(name)) return d->defaultFloat;
    TH_LOG_ERROR("material '", name_, "' has no property '", name, "'");
    return 0;
}

Color Material::GetColor(std::string_view name) const { return ToColor(GetVector(name)); }

Vec4 Material::GetVector(std::string_view name) const {
    if (auto* p = FindSet(name)) return p->vector;
    if (auto* d = shader_->FindProperty(name)) return ToVec4(d->defaultColor);
    TH_LOG_ERROR("material '", name_, "' has no property '", name, "'");
    return {};
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    if (auto* p = FindSet(name)) return p->texture;
    // A declared texture left unset is normal and gives null without an error.
    if (shader_->FindProperty(name)) return nullptr;
    TH_LOG_ERROR("material '", name_, "' has no property '", name, "'");
    return nullptr;
}

bool Material::HasProperty(std::string_view name) const { return FindSet(name) || shader_->FindProperty(name); }

}  // namespace engine
