#pragma once
// CPU-side RGBA32 texture with a dirty rectangle; the renderer uploads only what changed.
// Pixels are stored bottom row first: index = y * width + x, y = 0 is the bottom row.
// A texture loaded from a PNG asset keeps the file and decodes its pixels when they are first used
// (or ahead, on worker threads, while a GPU backend runs); once uploaded and never changed, the
// renderer may drop its CPU copy, which the next read decodes again.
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
    // PNG from the assets folder (cached by path); null plus a logged error naming it when missing
    // or not a PNG. The pixels are decoded on first use, or at once on a worker thread while
    // decoding ahead is on; data that turns out broken then reads as transparent, logged.
    static std::shared_ptr<Texture> Load(const std::string& assetPath);
    // PNG from any file path (no cache).
    static std::shared_ptr<Texture> LoadFile(const std::string& filePath);
    // GPU-only storage (the colour of a render target): no CPU pixels, reads give clear, writes are ignored.
    static std::shared_ptr<Texture> CreateGpuOnly(int width, int height);
    // Forgets the path cache (textures in use stay alive).
    static void ClearCache();
    // Load starts decoding on worker threads at once (what uploads to a GPU want); off by default,
    // so headless runs decode only the textures whose pixels are read.
    static void SetDecodeAhead(bool ahead);
    static bool decodeAhead();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);  // marks the texel dirty
    const std::vector<Color32>& pixels() const {
        if (!pixelsReady_) MaterialisePixels();
        return pixels_;
    }
    // Direct write access; call MarkDirty with what you changed.
    std::vector<Color32>& mutablePixels() {
        if (!pixelsReady_) MaterialisePixels();
        changed_ = true;
        return pixels_;
    }
    // A queued decode has not finished yet (reading the pixels now would wait for it).
    bool decodePending() const;
    // Starts decoding a loaded texture's pixels on a worker thread when they are not there yet, so
    // that a read soon after finds them ready (a renderer queues every texture of a frame at once).
    // `shrinkBy` > 1: the worker keeps the art only at 1/shrinkBy per side, for TakeShrunkPixels.
    void QueueDecode(int shrinkBy = 1);
    // Loaded art whose pixels never changed, at 1/divisor of its size per side (rounded up) for an
    // upload: a worker's finished shrink when one was queued, else shrunk now from the pixels. False,
    // `out` untouched, for any other texture and for a divisor below 2.
    bool TakeShrunkPixels(int divisor, std::vector<Color32>& out);
    // The CPU copy exists now (false while a loaded texture waits for its decode, or after DropCpuCopy).
    bool cpuCopyResident() const { return pixelsReady_; }
    // Frees the CPU copy of a loaded texture whose pixels never changed (the next read decodes the
    // file again); false, keeping the copy, for any other texture and for one read back after a drop
    // (its pixels are wanted on the CPU: a mask's shape, a hit test).
    bool DropCpuCopy();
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
    struct PngSource;
    void MaterialisePixels() const;

    int width_, height_;
    mutable std::vector<Color32> pixels_;
    mutable bool pixelsReady_ = true;
    bool changed_ = false;                // written since the file was decoded
    mutable bool dropped_ = false;        // DropCpuCopy freed the pixels once
    mutable bool readBack_ = false;       // read again after that: the copy stays from now on
    mutable std::shared_ptr<PngSource> source_;  // the PNG a loaded texture came from
    TexelRect dirty_;
    std::string name_;
    bool gpuOnly_ = false;
};

}  // namespace engine
