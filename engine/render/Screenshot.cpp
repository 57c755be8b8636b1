/*
 * Checks that a pixel-drawing backend exists, then has the render system redraw the current frame
 * into an image, which Write saves as PNG.
 */
#include "engine/render/Screenshot.h"

#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

std::shared_ptr<Texture> Screenshot::Capture(int width, int height) {
    RenderSystem* rs = RenderSystem::TryGet();
    if (!rs || !rs->backend().drawsPixels()) {
        TH_LOG_ERROR("a screenshot needs the GL renderer (offscreen or window mode); the null renderer has no pixels");
        return nullptr;
    }
    return rs->Capture(width, height);
}

bool Screenshot::Write(const std::string& path, int width, int height) {
    auto image = Capture(width, height);
    // Capture returning null ends the write here, before any file is touched.
    if (!image) return false;
    image->SetName("screenshot");
    return image->WritePng(path);
}

}  // namespace engine
