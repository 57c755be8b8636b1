/*
 * Walks the draw list to fill the statistics and clears each texture's dirty rectangle as it goes.
 * Since the first Upload clears it, a texture shared by several items is counted once per change.
 */
#include "engine/render/NullBackend.h"

#include "engine/render/Material.h"

namespace engine {

void NullBackend::Upload(Texture& texture) {
    const TexelRect& d = texture.dirtyRect();
    if (!d.empty()) {
        // Widened before multiplying, so that the product is computed in 64 bits.
        uint64_t n = static_cast<uint64_t>(d.width()) * d.height();
        stats_.uploadedTexels += n;
        stats_.totalUploadedTexels += n;
    }
    texture.ClearDirty();
}

void NullBackend::Render(const DrawList& list, const FrameView&, const Surface*) {
    stats_.frames++;
    stats_.items = list.items().size();
    stats_.worldItems = stats_.screenItems = stats_.masks = 0;
    stats_.uploadedTexels = 0;
    for (auto& item : list.items()) {
        // Space is tested before isMask, so a mask in screen space counts as a screen item.
        if (item.space == DrawSpace::Screen) {
            stats_.screenItems++;
        } else if (item.isMask) {
            stats_.masks++;
        } else {
            stats_.worldItems++;
        }
        if (item.texture) Upload(*item.texture);
        if (item.material)
            for (auto& p : item.material->properties())
                if (p.texture) Upload(*p.texture);
    }
    stats_.drawCalls = 0;
}

}  // namespace engine
