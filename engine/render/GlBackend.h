#pragma once
// OpenGL 3.3 core backend: sorted items in batched triangles (one buffer upload per pass), sprite
// masks through the stencil (alpha cut-off, sorting ranges), scissor clips for screen items,
// dirty-rectangle texture uploads, render targets and a separable Gaussian blur.
// Needs a current GL context (Window makes one); one GL backend exists at a time.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"

namespace engine {

namespace detail {
class GlProgram;
}

class GlBackend final : public RenderBackend {
public:
    // Null plus a reason when the context is missing or too old, or a built-in shader does not build.
    static std::unique_ptr<GlBackend> Create(std::string& error);
    ~GlBackend() override;

    const char* name() const override { return "gl"; }
    bool drawsPixels() const override { return true; }
    void Render(const DrawList& list, const FrameView& view, const Surface* screen) override;
    std::shared_ptr<Texture> RenderToImage(const DrawList& list, const FrameView& view, int width, int height) override;
    void RenderInto(const DrawList& list, const FrameView& view, RenderTarget& target) override;
    void Blur(RenderTarget& source, RenderTarget& target, float radius) override;
    void Upload(Texture& texture) override;
    void Finish() override;

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    enum class Stencil : uint8_t { Off, Inside, Outside };
    struct MaskDraw {
        uint32_t texture;
        float cutoff;
        int first;
    };
    struct Command {
        bool writeMasks = false;
        int first = 0, count = 0;
        const Shader* shader = nullptr;
        uint32_t texture = 0;
        const Material* material = nullptr;
        Stencil stencil = Stencil::Off;
        Rect clip{};
        bool screen = false;
        std::vector<MaskDraw> masks;
    };
    struct TextureRecord {
        uint32_t version = 0;
        bool linear = true;
        int divisor = 1;     // the storage holds the art at 1/divisor per side
        uint64_t bytes = 0;  // of the GPU storage
    };

    GlBackend() = default;
    bool Init(std::string& error);
    detail::GlProgram& ProgramFor(const Shader* shader);
    uint32_t TextureHandle(const std::shared_ptr<Texture>& texture);
    void EnsureTarget(RenderTarget& target);
    void BuildPass(const DrawList& list, const std::vector<uint32_t>& order, bool world, bool screen);
    // Art that has never been uploaded and is still decoding on a worker.
    bool ArtPending(const Texture* texture) const;
    bool MaterialArtPending(const Material* material) const;
    void AppendItem(const DrawItem& item);
    void ExecutePass(const FrameView& view, const Surface& surface);
    void ApplyMaterial(detail::GlProgram& program, const Shader& shader, const Material* material);
    void DrawFullscreen(detail::GlProgram& program);

    std::unordered_map<const Shader*, std::unique_ptr<detail::GlProgram>> programs_;
    std::unique_ptr<detail::GlProgram> maskProgram_, blurProgram_;
    uint32_t vao_ = 0, vbo_ = 0, whiteTexture_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Command> commands_;
    std::vector<const DrawItem*> masks_;
    std::unordered_map<Texture*, TextureRecord> textures_;
    std::unordered_set<RenderTarget*> targets_;
    std::shared_ptr<RenderTarget> imageTarget_;
    std::unordered_map<uint64_t, std::shared_ptr<RenderTarget>> blurTemps_;
};

}  // namespace engine
