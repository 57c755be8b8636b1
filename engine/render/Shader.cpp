/*
 * Holds the fixed table of built-in shaders and looks them up by exact name. The table is built on
 * the first call to All and stays constant afterwards, so pointers and references from Find,
 * Default and FindProperty remain valid while the program runs. Each entry joins a blend mode and
 * property defaults to the GLSL that reads those properties by name.
 */
#include "engine/render/Shader.h"

namespace engine {

namespace {
using K = ShaderPropertyKind;

// A property's name must match the identifier used in its GLSL body. In the wipe, progress is
// stretched by the edge width so both ends are pure: with an edge of 0.1, progress 0 puts the soft
// band at -0.1 to 0 (all source), 0.5 puts it at 0.45 to 0.55, and 1 puts it at 1.0 to 1.1 (all
// main). Widths are held to at least 0.0001 because smoothstep is undefined when its two edges are
// equal.
std::vector<Shader> MakeShaders() {
    // The dissolve noise is one value from 0 up to but not including 1 per grid cell, so progress
    // 0 discards nothing and progress 1 discards everything. Its glow also tests for progress
    // above 0, or low-noise cells would be tinted before the effect starts.
    std::vector<Shader> s;
    // This entry must stay first, because Default() returns the front of the table.
    s.emplace_back("Sprites/Default", BlendMode::Alpha, std::vector<ShaderProperty>{},
                   "return texture(_MainTex, uv) * tint;");
    // The body matches the default shader's; only the blend mode differs.
    s.emplace_back("Sprites/Additive", BlendMode::Additive, std::vector<ShaderProperty>{},
                   "return texture(_MainTex, uv) * tint;");
    // Colour times _Brightness (rgb) and _BrightColor; 1 and white leave the sprite unchanged.
    s.emplace_back("Sprites/Bright", BlendMode::Alpha,
                   std::vector<ShaderProperty>{{"_Brightness", K::Float, 1}, {"_BrightColor", K::Color, 0, {1, 1, 1, 1}}},
                   "vec4 c = texture(_MainTex, uv) * tint;\n"
                   "c.rgb *= _Brightness;\n"
                   "return c * _BrightColor;");
    // Left-to-right wipe from _SourceTex to _MainTex as _Progress goes 0 -> 1, with a soft edge.
    s.emplace_back("Sprites/HorizontalBlend", BlendMode::Alpha,
                   std::vector<ShaderProperty>{{"_SourceTex", K::Texture},
                                               {"_Progress", K::Float, 0},
                                               {"_Brightness", K::Float, 1},
                                               {"_EdgeWidth", K::Float, 0.1f}},
                   "vec4 from = texture(_SourceTex, uv);\n"
                   "vec4 to = texture(_MainTex, uv);\n"
                   "float edge = max(_EdgeWidth, 0.0001);\n"
                   "float p = _Progress * (1.0 + edge);\n"
                   "float t = 1.0 - smoothstep(p - edge, p, uv.x);\n"
                   "vec4 c = mix(from, to, t) * tint;\n"
                   "c.rgb *= _Brightness;\n"
                   "return c;");
    // Pixels whose noise is below _Progress vanish; a band of _EdgeColor glows at the border.
    s.emplace_back("Sprites/Dissolve", BlendMode::Alpha,
                   std::vector<ShaderProperty>{{"_Progress", K::Float, 0},
                                               {"_EdgeWidth", K::Float, 0.05f},
                                               {"_EdgeColor", K::Color, 0, {1, 0.8f, 0.3f, 1}},
                                               {"_NoiseScale", K::Float, 24}},
                   "vec4 c = texture(_MainTex, uv) * tint;\n"
                   "vec2 cell = floor(uv * _NoiseScale);\n"
                   "float n = fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);\n"
                   "if (n < _Progress) discard;\n"
                   "if (_Progress > 0.0 && n < _Progress + _EdgeWidth) c.rgb = mix(c.rgb, _EdgeColor.rgb, _EdgeColor.a);\n"
                   "return c;");
    // A diagonal band of light at _ShineLocation (0..1 across the sprite) added over opaque pixels.
    s.emplace_back("Sprites/Shine", BlendMode::Alpha,
                   std::vector<ShaderProperty>{{"_ShineLocation", K::Float, 0},
                                               {"_ShineWidth", K::Float, 0.15f},
                                               {"_ShineColor", K::Color, 0, {1, 1, 1, 0.8f}}},
                   "vec4 c = texture(_MainTex, uv) * tint;\n"
                   "float d = abs((uv.x + uv.y) * 0.5 - _ShineLocation);\n"
                   "float s = 1.0 - smoothstep(0.0, max(_ShineWidth, 0.0001), d);\n"
                   "c.rgb += _ShineColor.rgb * _ShineColor.a * s;\n"
                   "return c;");
    return s;
}
}  // namespace

const std::vector<Shader>& Shader::All() {
    static const std::vector<Shader> shaders = MakeShaders();
    return shaders;
}

// A linear, case-sensitive search; null means that no built-in shader has the name.
const Shader* Shader::Find(std::string_view name) {
    for (auto& s : All())
        if (s.name() == name) return &s;
    return nullptr;
}

const Shader& Shader::Default() { return All().front(); }

const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    for (auto& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace engine
