#pragma once
// How CPU-side resources tell the active GPU backend that they are gone.
#include <functional>

namespace engine {
class Texture;
class RenderTarget;
}

namespace engine::detail {

struct GpuHooks {
    // Called from ~Texture when the texture holds a backend handle.
    std::function<void(Texture&)> releaseTexture;
    // Called from ~RenderTarget when it holds backend handles.
    std::function<void(RenderTarget&)> releaseTarget;
};
GpuHooks& Gpu();

}  // namespace engine::detail
