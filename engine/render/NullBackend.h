#pragma once
// Headless backend: counts what would be drawn and consumes dirty rectangles as an upload would,
// without any GPU.
#include "engine/render/RenderBackend.h"

namespace engine {

class NullBackend final : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    bool drawsPixels() const override { return false; }
    void Render(const DrawList& list, const FrameView& view, const Surface* screen) override;
    std::shared_ptr<Texture> RenderToImage(const DrawList&, const FrameView&, int, int) override { return nullptr; }
    void RenderInto(const DrawList& list, const FrameView& view, RenderTarget&) override { Render(list, view, nullptr); }
    void Blur(RenderTarget&, RenderTarget&, float) override {}
    void Upload(Texture& texture) override;
};

}  // namespace engine
