#include "engine/render/GlBackend.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/GpuHooks.h"

namespace engine {

namespace {
constexpr float kScreenW = 1080.0f, kScreenH = 1920.0f;
bool g_alive = false;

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

void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void SetTransform(detail::GlProgram& p, bool screen, const FrameView& view) {
    if (screen) {
        glUniform4f(p.Uniform("uTransform"), 2.0f / kScreenW, -2.0f / kScreenH, -1.0f, 1.0f);
    } else {
        float halfH = std::max(view.orthographicSize, 1e-4f), halfW = halfH * (kScreenW / kScreenH);
        glUniform4f(p.Uniform("uTransform"), 1.0f / halfW, 1.0f / halfH, -view.cameraCenter.x / halfW,
                    -view.cameraCenter.y / halfH);
    }
}

bool SameClip(const Rect& a, const Rect& b) { return a == b; }
}  // namespace

std::unique_ptr<GlBackend> GlBackend::Create(std::string& error) {
    assert(!g_alive && "only one GlBackend may exist at a time; destroy the old RenderSystem first");
    std::unique_ptr<GlBackend> b(new GlBackend());
    if (!b->Init(error)) return nullptr;
    return b;
}

bool GlBackend::Init(std::string& error) {
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        error = "no current OpenGL context";
        return false;
    }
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
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    detail::Gpu().releaseTexture = [this](Texture& t) {
        GLuint h = t.gpuHandle;
        glDeleteTextures(1, &h);
        t.gpuHandle = 0;
        textures_.erase(&t);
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
    glUseProgram(program->id());
    glUniform1i(program->Uniform("_MainTex"), 0);
    return *programs_.emplace(shader, std::move(program)).first->second;
}

void GlBackend::Upload(Texture& t) {
    if (t.width() <= 0 || t.height() <= 0) return;
    auto it = textures_.find(&t);
    if (it == textures_.end()) t.gpuHandle = 0;  // a handle from an earlier backend is stale
    bool fresh = t.gpuHandle == 0 || it->second.version != t.storageVersion;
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
        std::vector<Color32> zeros;
        const void* data = t.pixels().data();
        if (t.gpuOnly()) {
            zeros.assign(static_cast<size_t>(t.width()) * t.height(), Color32{});
            data = zeros.data();
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
        textures_[&t] = {t.storageVersion, t.filterLinear};
        uint64_t n = static_cast<uint64_t>(t.width()) * t.height();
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

uint32_t GlBackend::TextureHandle(const std::shared_ptr<Texture>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return whiteTexture_;
    Upload(*texture);
    return texture->gpuHandle;
}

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
    target.framebufferHandle = fb;
    targets_.insert(&target);
}

void GlBackend::AppendItem(const DrawItem& item) {
    const Color c = item.color;
    if (item.mesh) {
        const Mesh& m = *item.mesh;
        for (uint32_t idx : m.triangles) {
            Vec2 p = item.meshTransform.Apply(m.vertices[idx].xy());
            Vec2 uv = m.uvs.empty() ? Vec2{} : m.uvs[idx];
            Color vc = m.colors.empty() ? Color::White() : m.colors[idx];
            vertices_.push_back({p.x, p.y, uv.x, uv.y, vc.r * c.r, vc.g * c.g, vc.b * c.b, vc.a * c.a});
        }
        return;
    }
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (int k : kQuad)
        vertices_.push_back({item.corners[k].x, item.corners[k].y, item.uv[k].x, item.uv[k].y, c.r, c.g, c.b, c.a});
}

bool GlBackend::ArtPending(const Texture* texture) const {
    return texture && !textures_.count(const_cast<Texture*>(texture)) && texture->decodePending();
}

bool GlBackend::MaterialArtPending(const Material* material) const {
    if (!material) return false;
    for (const auto& p : material->properties())
        if (ArtPending(p.texture.get())) return true;
    return false;
}

void GlBackend::BuildPass(const DrawList& list, const std::vector<uint32_t>& order, bool world, bool screen) {
    vertices_.clear();
    commands_.clear();
    const auto& items = list.items();
    std::vector<uint32_t> maskSet, currentSet;
    bool stencilValid = false;
    for (uint32_t index : order) {
        const DrawItem& item = items[index];
        bool isScreen = item.space == DrawSpace::Screen;
        if (item.isMask || (isScreen ? !screen : !world)) continue;
        if (item.mesh && (item.mesh->triangles.empty() || !item.mesh->IsValid())) continue;

        Stencil stencil = Stencil::Off;
        if (!isScreen && item.maskInteraction != MaskInteraction::None) {
            stencil = item.maskInteraction == MaskInteraction::VisibleInsideMask ? Stencil::Inside : Stencil::Outside;
            maskSet.clear();
            for (uint32_t m = 0; m < masks_.size(); ++m)
                if (DrawOrder::InMaskRange(*masks_[m], item.sortingLayer, item.order)) maskSet.push_back(m);
            if (!stencilValid || maskSet != currentSet) {
                Command cmd;
                cmd.writeMasks = true;
                cmd.first = static_cast<int>(vertices_.size());
                for (uint32_t m : maskSet) {
                    const DrawItem& mask = *masks_[m];
                    cmd.masks.push_back({TextureHandle(mask.texture), mask.alphaCutoff, static_cast<int>(vertices_.size())});
                    AppendItem(mask);
                }
                cmd.count = static_cast<int>(vertices_.size()) - cmd.first;
                commands_.push_back(std::move(cmd));
                currentSet = maskSet;
                stencilValid = true;
            }
        }
        if (!waitForArt && (ArtPending(item.texture.get()) || MaterialArtPending(item.material.get()))) continue;
        const Shader* shader = item.material ? &item.material->shader() : &Shader::Default();
        uint32_t texture = TextureHandle(item.texture);
        if (item.material)
            for (auto& p : item.material->properties())
                if (p.texture) TextureHandle(p.texture);
        Rect clip = isScreen ? item.clip : Rect{};
        if (clip.width <= 0) clip = {};
        int first = static_cast<int>(vertices_.size());
        AppendItem(item);
        int count = static_cast<int>(vertices_.size()) - first;
        if (count == 0) continue;
        if (!commands_.empty()) {
            Command& last = commands_.back();
            if (!last.writeMasks && last.shader == shader && last.texture == texture &&
                last.material == item.material.get() && last.stencil == stencil && last.screen == isScreen &&
                SameClip(last.clip, clip)) {
                last.count += count;
                continue;
            }
        }
        Command cmd;
        cmd.first = first;
        cmd.count = count;
        cmd.shader = shader;
        cmd.texture = texture;
        cmd.material = item.material.get();
        cmd.stencil = stencil;
        cmd.clip = clip;
        cmd.screen = isScreen;
        commands_.push_back(std::move(cmd));
    }
}

void GlBackend::ApplyMaterial(detail::GlProgram& program, const Shader& shader, const Material* material) {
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
                glActiveTexture(GL_TEXTURE0);
                ++unit;
                break;
            }
        }
    }
}

void GlBackend::ExecutePass(const FrameView& view, const Surface& surface) {
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    glViewport(surface.viewportX, surface.viewportY, surface.viewportWidth, surface.viewportHeight);
    if (commands_.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);

    detail::GlProgram* program = nullptr;
    const Material* material = nullptr;
    bool materialApplied = false;
    int transform = -1;  // 0 world, 1 screen
    Stencil stencil = Stencil::Off;
    bool stencilOn = false;
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    Rect scissor{};
    BlendMode blend = BlendMode::Alpha;
    SetBlend(blend);

    for (auto& cmd : commands_) {
        if (cmd.writeMasks) {
            glDisable(GL_SCISSOR_TEST);
            scissor = {};
            glEnable(GL_STENCIL_TEST);
            stencilOn = true;
            glStencilMask(0xFF);
            glClearStencil(0);
            glClear(GL_STENCIL_BUFFER_BIT);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glStencilFunc(GL_ALWAYS, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glUseProgram(maskProgram_->id());
            glUniform1i(maskProgram_->Uniform("_MainTex"), 0);
            SetTransform(*maskProgram_, false, view);
            for (auto& m : cmd.masks) {
                glBindTexture(GL_TEXTURE_2D, m.texture);
                glUniform1f(maskProgram_->Uniform("uCutoff"), m.cutoff);
                glDrawArrays(GL_TRIANGLES, m.first, 6);
                stats_.drawCalls++;
            }
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glStencilMask(0x00);
            stats_.stencilRewrites++;
            program = nullptr;  // the mask program replaced it
            stencil = Stencil::Off;
            continue;
        }
        detail::GlProgram& p = ProgramFor(cmd.shader);
        if (program != &p) {
            glUseProgram(p.id());
            program = &p;
            transform = -1;
            materialApplied = false;
        }
        if (transform != (cmd.screen ? 1 : 0)) {
            SetTransform(p, cmd.screen, view);
            transform = cmd.screen ? 1 : 0;
        }
        if (!materialApplied || material != cmd.material) {
            ApplyMaterial(p, *cmd.shader, cmd.material);
            material = cmd.material;
            materialApplied = true;
        }
        if (cmd.shader->blend() != blend) {
            blend = cmd.shader->blend();
            SetBlend(blend);
        }
        if (cmd.stencil != stencil || (cmd.stencil != Stencil::Off) != stencilOn) {
            stencil = cmd.stencil;
            if (stencil == Stencil::Off) {
                glDisable(GL_STENCIL_TEST);
                stencilOn = false;
            } else {
                glEnable(GL_STENCIL_TEST);
                stencilOn = true;
                glStencilMask(0x00);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                glStencilFunc(stencil == Stencil::Inside ? GL_EQUAL : GL_NOTEQUAL, 1, 0xFF);
            }
        }
        if (!(cmd.clip == scissor)) {
            scissor = cmd.clip;
            if (scissor.width <= 0) {
                glDisable(GL_SCISSOR_TEST);
            } else {
                float sx = surface.viewportWidth / kScreenW, sy = surface.viewportHeight / kScreenH;
                int x0 = surface.viewportX + static_cast<int>(std::floor(scissor.x * sx));
                int x1 = surface.viewportX + static_cast<int>(std::ceil(scissor.xMax() * sx));
                int y0 = surface.viewportY + static_cast<int>(std::floor((kScreenH - scissor.yMax()) * sy));
                int y1 = surface.viewportY + static_cast<int>(std::ceil((kScreenH - scissor.y) * sy));
                glEnable(GL_SCISSOR_TEST);
                glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
            }
        }
        glBindTexture(GL_TEXTURE_2D, cmd.texture);
        glDrawArrays(GL_TRIANGLES, cmd.first, cmd.count);
        stats_.drawCalls++;
    }
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glStencilMask(0xFF);
}

void GlBackend::Render(const DrawList& list, const FrameView& view, const Surface* screen) {
    stats_.frames++;
    stats_.items = list.items().size();
    stats_.worldItems = stats_.screenItems = stats_.masks = 0;
    stats_.drawCalls = stats_.stencilRewrites = 0;
    stats_.uploadedTexels = 0;
    masks_.clear();
    // Art drawn for the first time decodes on worker threads all at once, before the first upload waits.
    auto queueDecode = [](Texture* t) {
        if (t && !t->cpuCopyResident() && !t->dirtyRect().empty()) t->QueueDecode();
    };
    for (auto& item : list.items()) {
        queueDecode(item.texture.get());
        if (item.material)
            for (auto& p : item.material->properties()) queueDecode(p.texture.get());
        if (item.space == DrawSpace::Screen)
            stats_.screenItems++;
        else if (item.isMask)
            masks_.push_back(&item);
        else
            stats_.worldItems++;
    }
    stats_.masks = masks_.size();
    std::vector<uint32_t> order = DrawOrder::Sorted(list.items());

    auto clearSurface = [&](const Surface& s, Color inside) {
        glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
        glDisable(GL_SCISSOR_TEST);
        glStencilMask(0xFF);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bool letterboxed = s.viewportX != 0 || s.viewportY != 0 || s.viewportWidth != s.width || s.viewportHeight != s.height;
        if (letterboxed) {
            glClearColor(0, 0, 0, 1);
            glClearStencil(0);
            glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            glEnable(GL_SCISSOR_TEST);
            glScissor(s.viewportX, s.viewportY, s.viewportWidth, s.viewportHeight);
        }
        glClearColor(inside.r, inside.g, inside.b, inside.a);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    };

    if (view.worldTarget) {
        RenderTarget& target = *view.worldTarget;
        EnsureTarget(target);
        Surface ts{target.framebufferHandle, target.width(), target.height(), 0, 0, target.width(), target.height()};
        clearSurface(ts, view.clearColor);
        BuildPass(list, order, true, false);
        ExecutePass(view, ts);
        if (screen) {
            clearSurface(*screen, Color::Black());
            BuildPass(list, order, false, true);
            ExecutePass(view, *screen);
        }
    } else if (screen) {
        clearSurface(*screen, view.clearColor);
        BuildPass(list, order, true, true);
        ExecutePass(view, *screen);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) TH_LOG_ERROR("OpenGL error 0x", std::hex, err, " while drawing a frame");
}

void GlBackend::RenderInto(const DrawList& list, const FrameView& view, RenderTarget& target) {
    EnsureTarget(target);
    Surface s{target.framebufferHandle, target.width(), target.height(), 0, 0, target.width(), target.height()};
    Render(list, view, &s);
}

std::shared_ptr<Texture> GlBackend::RenderToImage(const DrawList& list, const FrameView& view, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    if (!imageTarget_ || imageTarget_->width() != width || imageTarget_->height() != height)
        imageTarget_ = RenderTarget::Create(width, height, true);
    RenderInto(list, view, *imageTarget_);
    auto image = Texture::Create(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, imageTarget_->framebufferHandle);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image->mutablePixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    image->MarkAllDirty();
    return image;
}

void GlBackend::DrawFullscreen(detail::GlProgram& program) {
    const Vertex quad[6] = {{-1, -1, 0, 0, 1, 1, 1, 1}, {1, -1, 1, 0, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1},
                            {-1, -1, 0, 0, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1},  {-1, 1, 0, 1, 1, 1, 1, 1}};
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glUniform4f(program.Uniform("uTransform"), 1, 1, 0, 0);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    stats_.drawCalls++;
}

void GlBackend::Blur(RenderTarget& source, RenderTarget& target, float radius) {
    EnsureTarget(source);
    EnsureTarget(target);
    uint64_t key = (static_cast<uint64_t>(target.width()) << 32) | static_cast<uint32_t>(target.height());
    auto& temp = blurTemps_[key];
    if (!temp) temp = RenderTarget::Create(target.width(), target.height(), false);
    EnsureTarget(*temp);

    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(blurProgram_->id());
    glUniform1i(blurProgram_->Uniform("_MainTex"), 0);
    glUniform1f(blurProgram_->Uniform("uRadius"), std::clamp(radius, 0.0f, 32.0f));
    glActiveTexture(GL_TEXTURE0);
    auto pass = [&](RenderTarget& from, RenderTarget& to, float dx, float dy) {
        glBindFramebuffer(GL_FRAMEBUFFER, to.framebufferHandle);
        glViewport(0, 0, to.width(), to.height());
        glBindTexture(GL_TEXTURE_2D, from.texture()->gpuHandle);
        glUniform4f(blurProgram_->Uniform("_TexelSize"), 1.0f / from.width(), 1.0f / from.height(), 0, 0);
        glUniform2f(blurProgram_->Uniform("uDirection"), dx, dy);
        DrawFullscreen(*blurProgram_);
    };
    pass(source, *temp, 1, 0);
    pass(*temp, target, 0, 1);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_BLEND);
}

void GlBackend::Finish() { glFinish(); }

}  // namespace engine
