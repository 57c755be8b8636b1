// The GL backend's drawing: batching a frame's draw list into passes, masks through the stencil,
// clipping, render targets, images of a frame and the blur.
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

namespace engine {

namespace {
constexpr float kScreenW = 1080.0f, kScreenH = 1920.0f;

void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void SetTransform(detail::GlProgram& p, bool screen, const FrameView& view) {
    if (screen) {
        // Flips y: canvas (0, 0) becomes clip (-1, 1), the top left, and (1080, 1920) becomes (1,
        // -1).
        glUniform4f(p.Uniform("uTransform"), 2.0f / kScreenW, -2.0f / kScreenH, -1.0f, 1.0f);
    } else {
        // The lower bound avoids dividing by zero. The width follows the canvas shape, not the
        // surface: a size of 5 gives halfW = 5 * 1080 / 1920 = 2.8125.
        float halfH = std::max(view.orthographicSize, 1e-4f), halfW = halfH * (kScreenW / kScreenH);
        glUniform4f(p.Uniform("uTransform"), 1.0f / halfW, 1.0f / halfH, -view.cameraCenter.x / halfW,
                    -view.cameraCenter.y / halfH);
    }
}

bool SameClip(const Rect& a, const Rect& b) { return a == b; }
}  // namespace

// Appends plain, unindexed triangles, so that one glDrawArrays range can span many items.
// Positions are transformed here on the CPU, which lets items with different transforms share a
// draw call.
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

// A texture with a record in textures_ is not pending even while it decodes again, since its GPU
// copy can be drawn meanwhile.
bool GlBackend::ArtPending(const Texture* texture) const {
    return texture && !textures_.count(const_cast<Texture*>(texture)) && texture->decodePending();
}

bool GlBackend::MaterialArtPending(const Material* material) const {
    if (!material) return false;
    for (const auto& p : material->properties())
        if (ArtPending(p.texture.get())) return true;
    return false;
}

// Turns the sorted items into vertices_ and commands_ for one pass, dropping those of the pass
// before. Only neighbours are joined; items are not reordered to gain a batch, because blending
// depends on the order. Textures are uploaded here, so ExecutePass finds their handles ready.
void GlBackend::BuildPass(const DrawList& list, const std::vector<uint32_t>& order, bool world, bool screen) {
    vertices_.clear();
    commands_.clear();
    const auto& items = list.items();
    // currentSet holds the masks_ indices last written to the stencil. stencilValid is needed
    // beside it: a first item with no mask in range has an empty maskSet, which equals the initial
    // currentSet.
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
            // Rewrites the stencil only when the set changes: items with sets {0}, {0}, {0, 1},
            // {0} cost three rewrites. An empty set still emits a command, which clears the
            // stencil, so Inside items then draw nothing and Outside items draw whole.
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
        // Called for its upload: ApplyMaterial reads gpuHandle directly and falls back to white
        // where it is 0.
        if (item.material)
            for (auto& p : item.material->properties())
                if (p.texture) TextureHandle(p.texture);
        Rect clip = isScreen ? item.clip : Rect{};
        // No width means no clip. Such clips are reduced to the same empty Rect so that SameClip
        // does not split batches over leftover fields.
        if (clip.width <= 0) clip = {};
        int first = static_cast<int>(vertices_.size());
        AppendItem(item);
        int count = static_cast<int>(vertices_.size()) - first;
        if (count == 0) continue;
        if (!commands_.empty()) {
            // A larger count is enough to join, since this item's vertices directly follow the
            // last command's; mask vertices in between come with a writeMasks command, which ends
            // the run. Three matching quads become one command with count 18.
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

// Uploads the pass's vertices once, then replays commands_, remembering the GL state last set so
// that only differences cause calls. Code added here that changes program, scissor, stencil or
// blend must update these locals too.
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
    // A null material is a valid value, so the pointer alone cannot tell that nothing has been
    // applied yet.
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
            // glClear obeys the scissor and the stencil write mask, so both are opened first;
            // otherwise old mask values would remain outside the last clip.
            glDisable(GL_SCISSOR_TEST);
            scissor = {};
            glEnable(GL_STENCIL_TEST);
            stencilOn = true;
            glStencilMask(0xFF);
            glClearStencil(0);
            glClear(GL_STENCIL_BUFFER_BIT);
            // Masks leave no colour. Each fragment the mask program does not discard writes 1, so
            // overlapping masks form a union.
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
            // Later draws may test the stencil but not change it, which keeps it usable for
            // following items with the same mask set.
            glStencilMask(0x00);
            stats_.stencilRewrites++;
            program = nullptr;  // the mask program replaced it
            // The test is still enabled, so stencilOn stays true while stencil says Off. The check
            // further down then fires either way: a masked command differs from Off, an unmasked
            // one from stencilOn.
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
                // Maps the clip from canvas units, y down, to pixels, y up, rounding outwards to
                // keep edge pixels. On a 540x960 viewport at the origin, a 300x400 clip at (100,
                // 200) spans x 50 to 200 and y 660 to 860.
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
    // Left at 0, this would make a later stencil clear do nothing.
    glStencilMask(0xFF);
}

// With a worldTarget, the world goes there and screen items go to the screen over black; without
// one, both go to the screen in a single pass. If both are null, statistics and decode requests
// still happen but nothing is drawn.
void GlBackend::Render(const DrawList& list, const FrameView& view, const Surface* screen) {
    stats_.frames++;
    stats_.items = list.items().size();
    stats_.worldItems = stats_.screenItems = stats_.masks = 0;
    stats_.drawCalls = stats_.stencilRewrites = 0;
    stats_.uploadedTexels = 0;
    // Holds pointers into list.items(), so the entries are good only while that list stays
    // unchanged.
    masks_.clear();
    // Art drawn for the first time decodes on worker threads all at once, before the first upload waits.
    auto queueDecode = [this](Texture* t) {
        if (t && !t->cpuCopyResident() && !t->dirtyRect().empty()) t->QueueDecode(t->filterLinear ? artDivisor : 1);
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

    // glClear ignores the viewport but obeys the scissor and write masks. These are reset first,
    // and the scissor then confines the second clear to the picture between the black bars.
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
    // The target is kept, so repeated images of one size reuse it; another size replaces it.
    if (!imageTarget_ || imageTarget_->width() != width || imageTarget_->height() != height)
        imageTarget_ = RenderTarget::Create(width, height, true);
    RenderInto(list, view, *imageTarget_);
    auto image = Texture::Create(width, height);
    // Render ended on framebuffer 0, so the target is bound again for reading. glReadPixels fills
    // rows from the bottom up, the same order glTexImage2D takes them in.
    glBindFramebuffer(GL_FRAMEBUFFER, imageTarget_->framebufferHandle);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image->mutablePixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    image->MarkAllDirty();
    return image;
}

// The caller must have the program in use and the destination bound. The corners are already in
// clip space, so the transform is the identity.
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

// Blurs across into temp, then down into target, so the cost grows with the radius and not its
// square: radius 32 takes 65 samples per direction. The detour also keeps a pass from sampling the
// texture it draws to.
void GlBackend::Blur(RenderTarget& source, RenderTarget& target, float radius) {
    EnsureTarget(source);
    EnsureTarget(target);
    // One temp per target size, kept until the backend goes; 256x128 has the key 256 * 2^32 + 128.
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
        // Steps are one texel of the texture being read, so the radius counts source texels across
        // and temp texels down.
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
