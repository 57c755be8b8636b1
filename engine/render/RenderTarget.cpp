/*
 * Pairs a GPU-only colour texture with backend handles, and gives those handles back through a
 * hook when the target is destroyed.
 */
#include "engine/render/RenderTarget.h"


#include "engine/log/Assert.h"
#include "engine/render/detail/GpuHooks.h"

namespace engine {

RenderTarget::RenderTarget(int width, int height, bool depthStencil)
    : texture_(Texture::CreateGpuOnly(width, height)), depthStencil_(depthStencil) {
    TH_ASSERT(width > 0 && height > 0, "a render target needs a positive size");
    texture_->filterLinear = true;
}

RenderTarget::~RenderTarget() {
    // Nothing is released when neither handle was made or no release hook is installed.
    if ((framebufferHandle || depthStencilHandle) && detail::Gpu().releaseTarget) detail::Gpu().releaseTarget(*this);
}

std::shared_ptr<RenderTarget> RenderTarget::Create(int width, int height, bool depthStencil) {
    return std::make_shared<RenderTarget>(width, height, depthStencil);
}

}  // namespace engine
