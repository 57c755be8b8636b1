#pragma once
// An off-screen picture the GPU draws into (a framebuffer with a colour texture and, when asked,
// a depth-stencil buffer). Its texture can be drawn like any other (DrawItem::texture).
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

class RenderTarget {
public:
    RenderTarget(int width, int height, bool depthStencil = true);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    static std::shared_ptr<RenderTarget> Create(int width, int height, bool depthStencil = true);

    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }
    bool depthStencil() const { return depthStencil_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Backend handles (GL framebuffer and depth-stencil renderbuffer); 0 until first use.
    uint32_t framebufferHandle = 0;
    uint32_t depthStencilHandle = 0;

private:
    std::shared_ptr<Texture> texture_;
    bool depthStencil_;
};

}  // namespace engine
