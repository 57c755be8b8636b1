#pragma once
// CPU-side RGBA32 texture with a dirty rectangle; the renderer uploads only what changed.
// Pixels are stored bottom row first: index = y * width + x, y = 0 is the bottom row.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

// Rectangle of texels, half-open: [x0, x1) x [y0, y1).
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    void Include(const TexelRect& o);
};

class Texture {
public:
    Texture(int width, int height, Color32 fill = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(int width, int height, Color32 fill = {});
    // PNG from the assets folder (cached by path); null plus a logged error naming it when missing.
    static std::shared_ptr<Texture> Load(const std::string& assetPath);
    // PNG from any file path (no cache).
    static std::shared_ptr<Texture> LoadFile(const std::string& filePath);
    // GPU-only storage (the colour of a render target): no CPU pixels, reads give clear, writes are ignored.
    static std::shared_ptr<Texture> CreateGpuOnly(int width, int height);
    // Forgets the path cache (textures in use stay alive).
    static void ClearCache();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);  // marks the texel dirty
    const std::vector<Color32>& pixels() const { return pixels_; }
    // Direct write access; call MarkDirty with what you changed.
    std::vector<Color32>& mutablePixels() { return pixels_; }
    void SetPixels(const std::vector<Color32>& pixels);  // whole texture
    void MarkDirty(const TexelRect& rect);
    void MarkAllDirty() { MarkDirty({0, 0, width_, height_}); }
    // New size (all pixels `fill`); the backend recreates its storage.
    void Resize(int width, int height, Color32 fill = {});
    bool gpuOnly() const { return gpuOnly_; }
    // PNG of the pixels (top row first in the file, as image viewers expect); false plus a logged error.
    bool WritePng(const std::string& filePath) const;

    // Renderer side: what to upload, then forget it.
    const TexelRect& dirtyRect() const { return dirty_; }
    void ClearDirty() { dirty_ = {}; }
    // Backend handle (GL texture name); 0 until first upload. Owned by the renderer.
    uint32_t gpuHandle = 0;
    // Bumped when the size changes so the backend recreates its storage.
    uint32_t storageVersion = 0;
    bool filterLinear = true;

private:
    int width_, height_;
    std::vector<Color32> pixels_;
    TexelRect dirty_;
    std::string name_;
    bool gpuOnly_ = false;
};

}  // namespace engine
