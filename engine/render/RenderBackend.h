#pragma once
// What draws a frame's list: the GL backend or the null one (headless runs).
#include <cstdint>
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/RenderTarget.h"

namespace engine {

// The world view of a frame (from the main camera).
struct FrameView {
    Vec2 cameraCenter{};
    float orthographicSize = 9.6f;
    Color clearColor{0.1f, 0.1f, 0.12f, 1};
    // When set, world items go into this target and only screen items reach the screen.
    std::shared_ptr<RenderTarget> worldTarget;
};

// Where the screen goes: a framebuffer (0 = the window's) and the letterboxed area of the
// 1080x1920 logical screen inside it, in framebuffer pixels.
struct Surface {
    uint32_t framebuffer = 0;
    int width = 0, height = 0;
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
};

struct BackendStats {
    uint64_t frames = 0;
    size_t items = 0, worldItems = 0, screenItems = 0, masks = 0;
    size_t drawCalls = 0, stencilRewrites = 0;
    uint64_t uploadedTexels = 0;       // last frame
    uint64_t totalUploadedTexels = 0;  // since start
    uint64_t textureBytes = 0;         // GPU storage of the textures alive now
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual bool drawsPixels() const = 0;
    // Draws a frame: the world into view.worldTarget when set, else onto `screen` before the screen
    // items; a null screen draws only the world-target part.
    virtual void Render(const DrawList& list, const FrameView& view, const Surface* screen) = 0;
    // The frame as an image of width x height (bottom row first); null when the backend draws nothing.
    virtual std::shared_ptr<Texture> RenderToImage(const DrawList& list, const FrameView& view, int width, int height) = 0;
    // The frame drawn into `target` (world and screen items, as on the screen); nothing when the
    // backend draws nothing.
    virtual void RenderInto(const DrawList& list, const FrameView& view, RenderTarget& target) = 0;
    // Two-pass Gaussian blur of `source` into `target` (radius in texels; 0 copies).
    virtual void Blur(RenderTarget& source, RenderTarget& target, float radius) = 0;
    // Makes the texture's pixels current on the GPU (uploads the dirty part only).
    virtual void Upload(Texture& texture) = 0;
    // Waits until the GPU has finished (benchmarks).
    virtual void Finish() {}
    const BackendStats& stats() const { return stats_; }

    // A frame waits for art whose decode is still running, so that it shows whole (what a capture
    // needs). Off, an item whose art has never been on the GPU is left out of the frames until its
    // decode on a worker has finished: no frame waits for an image, and a window need not hold art
    // decoded ahead of its first draw.
    bool waitForArt = true;
    // A window smaller than the logical screen shows art smaller than it was drawn: loaded art that
    // never changed goes to the GPU at 1/artDivisor per side (1: whole, as captures need it). Art
    // that changes later, or that a larger window needs sharper, goes up again.
    int artDivisor = 1;

protected:
    BackendStats stats_;
};

}  // namespace engine
