// The GL backend's resources: the context check, shader programs (built-in and per material
// shader) and material uniforms, texture uploads (whole or the dirty rectangle) and render targets.
#include "engine/log/Assert.h"
#include "engine/render/GlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/GpuHooks.h"
#include "engine/render/detail/ShrinkImage.h"

namespace engine {

namespace {
// Set as the last step of a successful Init and cleared by the destructor. The release hooks in
// detail::Gpu() are single slots that capture one backend, so a second instance would take them
// over.
bool g_alive = false;

// Shared by the built-in and the material programs. Attribute locations 0, 1 and 2 must match the
// pointers Init sets up, and uTransform the values SetTransform sends.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec4 uTransform;  // xy: scale, zw: offset to clip space
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos * uTransform.xy + uTransform.zw, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Discarded fragments write no stencil, so the mask's shape is the texels with alpha above the
// cut-off. With <=, a cut-off of 0 still rejects fully transparent texels.
const char* kMaskFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform float uCutoff;
void main() {
    if (texture(_MainTex, vUv).a <= uCutoff) discard;
    fragColor = vec4(1.0);
}
)";

// One direction of a separable Gaussian; sigma is half the radius.
const char* kBlurFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 _TexelSize;
uniform vec2 uDirection;
uniform float uRadius;
void main() {
    int taps = int(ceil(uRadius));
    if (taps <= 0) { fragColor = texture(_MainTex, vUv); return; }
    float sigma = max(uRadius * 0.5, 0.5);
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = -taps; i <= taps; ++i) {
        float w = exp(-float(i * i) / (2.0 * sigma * sigma));
        sum += texture(_MainTex, vUv + uDirection * _TexelSize.xy * float(i)) * w;
        total += w;
    }
    fragColor = sum / total;
}
)";

// Wraps the shader's body in Shade(uv, tint), so the body must return a vec4 and can use _MainTex
// and its declared properties by name. A Float property named Glow is declared as a uniform float
// ahead of it.
std::string FragmentFor(const Shader& shader) {
    std::string s = "#version 330 core\nin vec2 vUv;\nin vec4 vColor;\nout vec4 fragColor;\nuniform sampler2D _MainTex;\n";
    for (auto& p : shader.properties()) {
        switch (p.kind) {
            case ShaderPropertyKind::Float: s += "uniform float " + p.name + ";\n"; break;
            case ShaderPropertyKind::Color:
            case ShaderPropertyKind::Vector: s += "uniform vec4 " + p.name + ";\n"; break;
            case ShaderPropertyKind::Texture: s += "uniform sampler2D " + p.name + ";\n"; break;
        }
    }
    s += "vec4 Shade(vec2 uv, vec4 tint) {\n" + shader.fragmentBody() + "\n}\n";
    s += "void main() { fragColor = Shade(vUv, vColor); }\n";
    return s;
}
}  // namespace

std::unique_ptr<GlBackend> GlBackend::Create(std::string& error) {
    if (!TH_ASSERT(!g_alive, "only one GlBackend may exist at a time; destroy the old RenderSystem first")) {
        error = "a GL backend exists already";
        return nullptr;
    }
    std::unique_ptr<GlBackend> b(new GlBackend());
    if (!b->Init(error)) return nullptr;
    return b;
}

// Each failure exit comes before the vertex array, buffer and white texture are created, and the
// hooks and g_alive come last, so a failed Init leaves none of them behind. Keep new checks that
// can fail above that point.
bool GlBackend::Init(std::string& error) {
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        error = "no current OpenGL context";
        return false;
    }
    // Both start at 0 so that a context too old to know these queries, which leaves them
    // untouched, is refused. 3.2 gives 32 and fails; 4.1 gives 41 and passes.
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major * 10 + minor < 33) {
        error = Str("OpenGL 3.3 is needed, the context offers ", reinterpret_cast<const char*>(version));
        return false;
    }
    maskProgram_ = std::make_unique<detail::GlProgram>();
    blurProgram_ = std::make_unique<detail::GlProgram>();
    std::string why;
    if (!maskProgram_->Build(kVertex, kMaskFragment, why) || !blurProgram_->Build(kVertex, kBlurFragment, why)) {
        error = "built-in shader failed: " + why;
        return false;
    }
    auto& def = programs_[&Shader::Default()];
    def = std::make_unique<detail::GlProgram>();
    if (!def->Build(kVertex, FragmentFor(Shader::Default()), why)) {
        error = "default sprite shader failed: " + why;
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array records the pointers below along with the buffer bound when they are set,
    // so vbo_ must be bound first and later draws need no attribute setup.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));

    // Used where a texture is absent: sampling white leaves just the tint.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter wants mipmaps; without them the texture would be incomplete and
    // sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // The record goes with the handle: textures_ is keyed by address, so a stale entry could be
    // taken for that of a later texture allocated in the same place.
    detail::Gpu().releaseTexture = [this](Texture& t) {
        GLuint h = t.gpuHandle;
        glDeleteTextures(1, &h);
        t.gpuHandle = 0;
        if (auto it = textures_.find(&t); it != textures_.end()) {
            stats_.textureBytes -= it->second.bytes;
            textures_.erase(it);
        }
    };
    detail::Gpu().releaseTarget = [this](RenderTarget& t) {
        GLuint fb = t.framebufferHandle, rb = t.depthStencilHandle;
        if (fb) glDeleteFramebuffers(1, &fb);
        if (rb) glDeleteRenderbuffers(1, &rb);
        t.framebufferHandle = t.depthStencilHandle = 0;
        targets_.erase(&t);
    };
    g_alive = true;
    return true;
}

GlBackend::~GlBackend() {
    if (!g_alive) return;  // Init failed before taking the hooks
    // These go while the hooks are still set, so that a release they cause goes through the
    // tables. The loops below handle what others still hold, and need the context to be current.
    imageTarget_.reset();
    blurTemps_.clear();
    detail::Gpu().releaseTexture = nullptr;
    detail::Gpu().releaseTarget = nullptr;
    // Textures and targets outlive the context: forget their handles so that a later backend
    // uploads them afresh.
    for (auto* t : targets_) {
        GLuint fb = t->framebufferHandle, rb = t->depthStencilHandle;
        if (fb) glDeleteFramebuffers(1, &fb);
        if (rb) glDeleteRenderbuffers(1, &rb);
        t->framebufferHandle = t->depthStencilHandle = 0;
    }
    for (auto& [t, rec] : textures_) {
        GLuint h = t->gpuHandle;
        glDeleteTextures(1, &h);
        t->gpuHandle = 0;
        // Render asks for a decode only when something is dirty, hence the mark. Upload does not
        // read the pixels of GPU-only textures, so they go without.
        if (!t->gpuOnly()) t->MarkAllDirty();
    }
    programs_.clear();
    maskProgram_.reset();
    blurProgram_.reset();
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    g_alive = false;
}

// Compiles on first use and caches by shader address. A shader that fails gets the default program
// under its own key, so the error is logged once and not on each draw.
detail::GlProgram& GlBackend::ProgramFor(const Shader* shader) {
    if (!shader) shader = &Shader::Default();
    auto it = programs_.find(shader);
    if (it != programs_.end()) return *it->second;
    auto program = std::make_unique<detail::GlProgram>();
    std::string why;
    if (!program->Build(kVertex, FragmentFor(*shader), why)) {
        TH_LOG_ERROR("shader '", shader->name(), "' does not build (", why, "); drawing with the default sprite shader");
        program = std::make_unique<detail::GlProgram>();
        program->Build(kVertex, FragmentFor(Shader::Default()), why);
    }
    // Setting the sampler needs the program in use. ExecutePass still binds correctly afterwards,
    // because a newly built program differs from the one it remembers.
    glUseProgram(program->id());
    glUniform1i(program->Uniform("_MainTex"), 0);
    return *programs_.emplace(shader, std::move(program)).first->second;
}

// Takes the cheapest path that brings the GPU copy up to date: the whole storage when fresh,
// otherwise a filter change, the dirty rectangle, or nothing. TextureHandle calls this at each
// use, so the unchanged case has to stay cheap.
void GlBackend::Upload(Texture& t) {
    if (t.width() <= 0 || t.height() <= 0) return;
    auto it = textures_.find(&t);
    if (it == textures_.end()) t.gpuHandle = 0;  // a handle from an earlier backend is stale
    // The iterator may be end() here, but then gpuHandle was just set to 0 and the short circuit
    // keeps it from being read.
    bool fresh = t.gpuHandle == 0 || it->second.version != t.storageVersion;
    // Art held shrunk goes up again whole once it changes, and sharper once the window has grown.
    if (!fresh && it->second.divisor > 1 && (!t.dirtyRect().empty() || it->second.divisor > artDivisor)) fresh = true;
    if (fresh) {
        GLuint h = t.gpuHandle;
        if (!h) glGenTextures(1, &h);
        t.gpuHandle = h;
        glBindTexture(GL_TEXTURE_2D, h);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        GLint filter = t.filterLinear ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        std::vector<Color32> zeros, shrunk;
        int divisor = t.filterLinear ? artDivisor : 1;  // nearest-filtered art keeps its texels
        // Without shrunk pixels the art goes up at full size and is recorded with divisor 1.
        if (divisor > 1 && !t.TakeShrunkPixels(divisor, shrunk)) divisor = 1;
        const int width = detail::ShrunkSide(t.width(), divisor), height = detail::ShrunkSide(t.height(), divisor);
        const void* data = divisor > 1 ? shrunk.data() : nullptr;
        // Null data would leave the storage undefined, so a GPU-only texture begins with Color32{}
        // texels.
        if (t.gpuOnly()) {
            zeros.assign(static_cast<size_t>(t.width()) * t.height(), Color32{});
            data = zeros.data();
        } else if (!data) {
            data = t.pixels().data();
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
        uint64_t n = static_cast<uint64_t>(width) * height;
        // The old size must come off before the record is overwritten. A 256x256 texture at
        // divisor 1 counts 65536 texels and 262144 bytes.
        if (it != textures_.end()) stats_.textureBytes -= it->second.bytes;
        textures_[&t] = {t.storageVersion, t.filterLinear, divisor, n * 4};
        stats_.textureBytes += n * 4;
        stats_.uploadedTexels += n;
        stats_.totalUploadedTexels += n;
        t.ClearDirty();
        t.DropCpuCopy();  // the GPU has it now; a loaded, unchanged texture decodes again if read
        return;
    }
    TextureRecord& rec = it->second;
    if (rec.linear != t.filterLinear) {
        glBindTexture(GL_TEXTURE_2D, t.gpuHandle);
        GLint filter = t.filterLinear ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        rec.linear = t.filterLinear;
    }
    const TexelRect d = t.dirtyRect();
    if (d.empty() || t.gpuOnly()) return;
    glBindTexture(GL_TEXTURE_2D, t.gpuHandle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Picks the rectangle out of the full image. For a texture 256 wide and a 32x16 rectangle at
    // (10, 20), reading starts at texel 20 * 256 + 10 = 5130 and sends 512 texels.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, t.width());
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, d.x0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, d.y0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, d.x0, d.y0, d.width(), d.height(), GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    uint64_t n = static_cast<uint64_t>(d.width()) * d.height();
    stats_.uploadedTexels += n;
    stats_.totalUploadedTexels += n;
    t.ClearDirty();
}

// Null and zero-sized textures draw as white. For others the upload may create the handle, so it
// has to run before the handle is read.
uint32_t GlBackend::TextureHandle(const std::shared_ptr<Texture>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return whiteTexture_;
    Upload(*texture);
    return texture->gpuHandle;
}

// Works once per target; a set framebufferHandle marks it as done. It leaves the new framebuffer
// bound, so callers must bind their own afterwards.
void GlBackend::EnsureTarget(RenderTarget& target) {
    if (target.framebufferHandle) return;
    Texture& tex = *target.texture();
    Upload(tex);
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex.gpuHandle, 0);
    if (target.depthStencil()) {
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.width(), target.height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
        target.depthStencilHandle = rb;
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        TH_LOG_ERROR("render target ", target.width(), "x", target.height(), " is incomplete; it stays empty");
    // Stored even when incomplete, so the error is reported once and not on each frame.
    target.framebufferHandle = fb;
    targets_.insert(&target);
}

// Sets each property the shader declares, from the material or else its default. Defaults must be
// sent too, because uniforms keep their values and those of the previous material would show
// through. The program must be in use.
void GlBackend::ApplyMaterial(detail::GlProgram& program, const Shader& shader, const Material* material) {
    // Unit 0 belongs to the item's own texture, so a shader with two texture properties gets units
    // 1 and 2.
    int unit = 1;
    for (auto& decl : shader.properties()) {
        const Material::Property* set = nullptr;
        if (material)
            for (auto& p : material->properties())
                if (p.name == decl.name) set = &p;
        GLint loc = program.Uniform(decl.name);
        switch (decl.kind) {
            case ShaderPropertyKind::Float: glUniform1f(loc, set ? set->value : decl.defaultFloat); break;
            case ShaderPropertyKind::Color:
            case ShaderPropertyKind::Vector:
                if (set)
                    glUniform4f(loc, set->vector.x, set->vector.y, set->vector.z, set->vector.w);
                else
                    glUniform4f(loc, decl.defaultColor.r, decl.defaultColor.g, decl.defaultColor.b, decl.defaultColor.a);
                break;
            case ShaderPropertyKind::Texture: {
                glActiveTexture(GL_TEXTURE0 + unit);
                GLuint h = set && set->texture && set->texture->gpuHandle ? set->texture->gpuHandle : whiteTexture_;
                glBindTexture(GL_TEXTURE_2D, h);
                glUniform1i(loc, unit);
                // ExecutePass binds the item's texture to whichever unit is active, so unit 0 has
                // to be active again.
                glActiveTexture(GL_TEXTURE0);
                ++unit;
                break;
            }
        }
    }
}

}  // namespace engine
