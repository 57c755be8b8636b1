/*
 * Holds texel storage that can be filled directly, decoded from a PNG on demand, or left to the
 * GPU alone. Load reads only the file's header and keeps the bytes; the pixels come later, from a
 * worker through QueueDecode or on the reading thread through MaterialisePixels. The two sides
 * meet in PngSource, whose mutex guards the decode state and its results. The texture's own
 * members have no lock, so calls on one texture must not overlap across threads. Writes set
 * changed_, which stops the pixels from being dropped and decoded again from the file.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <unordered_map>

#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/render/detail/DecodePool.h"
#include "engine/render/detail/GpuHooks.h"
#include "engine/render/detail/PngCodec.h"
#include "engine/render/detail/ShrinkImage.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/Resources.h"

namespace engine {

namespace detail {
// One table for the whole process. The texture destructor tests its hook before calling it, so
// textures can also die with no backend installed.
GpuHooks& Gpu() {
    static GpuHooks hooks;
    return hooks;
}
}  // namespace detail

// The file of a loaded texture and its decode, which a worker thread may run ahead of the first read.
struct Texture::PngSource {
    // Idle means no job and no result, Queued that a job waits in the pool, Running that a worker
    // is decoding, Done that a result waits to be taken. Taking the result returns to Idle, so the
    // same file can be queued again after a drop.
    enum class State { Idle, Queued, Running, Done };
    std::string name;
    // Kept after a decode, so that dropped pixels can be rebuilt. Workers read it without the
    // lock, so it must not change once a decode is queued.
    std::vector<uint8_t> bytes;
    std::mutex mutex;
    std::condition_variable done;
    State state = State::Idle;
    bool ok = false;
    int shrinkBy = 1;            // what the queued decode keeps: the whole art, or the art shrunk
    detail::DecodedImage image;  // a finished decode not yet taken (empty when it kept the shrunk art)
    std::vector<Color32> shrunk;
    std::string error;

    // Runs the decode unless the main thread took it over meanwhile.
    static void RunQueued(const std::shared_ptr<PngSource>& source) {
        {
            std::lock_guard lock(source->mutex);
            // A reader that took the decode over has set the state back to Idle, which turns this
            // job into a no-op.
            if (source->state != State::Queued) return;
            source->state = State::Running;
        }
        int shrinkBy = 1;
        {
            std::lock_guard lock(source->mutex);
            shrinkBy = source->shrinkBy;
        }
        // The decode runs without the lock, so decodePending can answer meanwhile instead of
        // blocking until it ends.
        detail::DecodedImage image;
        std::string error;
        // Shrunk art is decoded a few rows at a time: the whole art, what a window need not hold, never is.
        const bool ok = detail::DecodePngShrunk(source->bytes.data(), source->bytes.size(), shrinkBy, image, error);
        std::vector<Color32> shrunk;
        // Emptying the image is also the signal: ok with no image pixels tells a reader that only
        // the shrunk art is here.
        if (ok && shrinkBy > 1) {
            shrunk = std::move(image.pixels);
            image = {};
        }
        {
            std::lock_guard lock(source->mutex);
            source->ok = ok;
            source->image = std::move(image);
            source->shrunk = std::move(shrunk);
            source->error = std::move(error);
            source->state = State::Done;
        }
        // Wakes readers waiting in MaterialisePixels or TakeShrunkPixels for the state to become
        // Done.
        source->done.notify_all();
    }
};

namespace {
std::atomic<bool> g_decodeAhead{false};

// Weak: a texture lives while something draws it; the cache only avoids decoding it twice.
std::unordered_map<std::string, std::weak_ptr<Texture>>& Cache() {
    static std::unordered_map<std::string, std::weak_ptr<Texture>> cache;
    return cache;
}

std::shared_ptr<Texture> Decode(const uint8_t* data, size_t size, const std::string& name) {
    detail::DecodedImage image;
    std::string error;
    if (!detail::DecodePng(data, size, image, error)) {
        TH_LOG_USER_ERROR("texture '", name, "' is not a readable PNG: ", error);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(image.width, image.height);
    texture->SetPixels(image.pixels);
    texture->SetName(name);
    return texture;
}
}  // namespace

// Grows to the bounding box of both: {5, 5, 6, 6} including {8, 2, 9, 3} gives {5, 2, 9, 6}. Empty
// rectangles are handled apart, since a default {0, 0, 0, 0} would otherwise stretch the box to
// the origin.
void TexelRect::Include(const TexelRect& o) {
    if (o.empty()) return;
    if (empty()) {
        *this = o;
        return;
    }
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
}

Texture::Texture(int width, int height, Color32 fill) : width_(width), height_(height) {
    if (!TH_ASSERT(width >= 0 && height >= 0, "texture size ", width, "x", height, " must not be negative"))
        width_ = height_ = 0;
    // The cast makes the product size_t, so large dimensions do not overflow int.
    pixels_.assign(static_cast<size_t>(width_) * height_, fill);
    MarkAllDirty();
}

Texture::~Texture() {
    if (gpuHandle != 0 && detail::Gpu().releaseTexture) detail::Gpu().releaseTexture(*this);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color32 fill) {
    return std::make_shared<Texture>(width, height, fill);
}

std::shared_ptr<Texture> Texture::CreateGpuOnly(int width, int height) {
    // Built at 0x0 so that no pixels are allocated, then given its real size.
    auto texture = std::make_shared<Texture>(0, 0);
    texture->width_ = width;
    texture->height_ = height;
    texture->gpuOnly_ = true;
    texture->dirty_ = {};
    return texture;
}

std::shared_ptr<Texture> Texture::Load(const std::string& assetPath) {
    auto& cache = Cache();
    if (auto it = cache.find(assetPath); it != cache.end())
        if (auto alive = it->second.lock()) return alive;
    auto bytes = Resources::ReadBytes(assetPath);
    if (!bytes) {
        TH_LOG_USER_ERROR("texture '", assetPath, "' could not be loaded");
        return nullptr;
    }
    int width = 0, height = 0;
    std::string error;
    // Only the header is checked here, so the size is known at once; broken pixel data shows up at
    // the first read.
    if (!detail::ReadPngSize(bytes->data(), bytes->size(), width, height, error)) {
        TH_LOG_USER_ERROR("texture '", assetPath, "' is not a readable PNG: ", error);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(0, 0);
    texture->width_ = width;
    texture->height_ = height;
    // This flag and source_ must be set before QueueDecode, which does nothing for a texture that
    // is ready or has no source.
    texture->pixelsReady_ = false;
    texture->name_ = assetPath;
    auto source = std::make_shared<PngSource>();
    source->name = assetPath;
    source->bytes = std::move(*bytes);
    texture->source_ = source;
    texture->MarkAllDirty();
    if (g_decodeAhead.load()) texture->QueueDecode();
    cache[assetPath] = texture;
    return texture;
}

bool Texture::decodePending() const {
    if (pixelsReady_ || !source_) return false;
    std::lock_guard lock(source_->mutex);
    return source_->state == PngSource::State::Queued || source_->state == PngSource::State::Running;
}

void Texture::QueueDecode(int shrinkBy) {
    if (pixelsReady_ || !source_) return;
    std::shared_ptr<PngSource> source = source_;
    {
        std::lock_guard lock(source->mutex);
        // Only an idle source starts a job. While a decode is queued, running or waiting to be
        // taken, a second call is ignored, its shrinkBy included.
        if (source->state != PngSource::State::Idle) return;
        source->state = PngSource::State::Queued;
        source->shrinkBy = std::max(shrinkBy, 1);
    }
    // The job holds its own reference to the source, so the texture may be destroyed before the
    // worker gets to it.
    detail::DecodePool::Instance().Submit([source] { PngSource::RunQueued(source); });
}

// Fills pixels_ for the first read or the read after a drop. It takes back a decode no worker has
// started, waits for a running one, uses a finished one, and otherwise decodes here. It is const
// because reads trigger it, hence the mutable members.
void Texture::MaterialisePixels() const {
    PngSource& source = *source_;
    detail::DecodedImage image;
    std::string error;
    bool ok = false;
    bool decodeHere = true;
    {
        std::unique_lock lock(source.mutex);
        if (source.state == PngSource::State::Queued) source.state = PngSource::State::Idle;  // not started: ours now
        if (source.state == PngSource::State::Running)
            source.done.wait(lock, [&] { return source.state == PngSource::State::Done; });
        if (source.state == PngSource::State::Done) {
            ok = source.ok;
            error = std::move(source.error);
            // A worker that kept only the shrunk art leaves the whole pixels to decode here.
            decodeHere = ok && source.image.pixels.empty();
            // The result moves out and the state returns to Idle, so the source holds no second
            // copy of the pixels. A failed decode is not repeated here; its error is reported
            // below.
            image = std::move(source.image);
            source.image = {};
            std::vector<Color32>().swap(source.shrunk);
            source.state = PngSource::State::Idle;
        }
    }
    if (decodeHere) ok = detail::DecodePng(source.bytes.data(), source.bytes.size(), image, error);
    // Everything indexes by the header's width and height, so pixels of another size would be read
    // out of place.
    if (ok && (image.width != width_ || image.height != height_)) {
        ok = false;
        error = "the decoded size differs from the header's";
    }
    pixelsReady_ = true;
    // A read after a drop shows that the CPU needs the pixels; DropCpuCopy refuses from then on,
    // which avoids decoding over and over.
    if (dropped_) readBack_ = true;
    if (ok) {
        pixels_ = std::move(image.pixels);
        return;
    }
    // Logged before source_ is reset, because `source` refers to the object it owns.
    TH_LOG_ERROR("texture '", source.name, "' is not a readable PNG: ", error, "; it reads as transparent");
    pixels_.assign(static_cast<size_t>(width_) * height_, Color32{});
    source_.reset();  // nothing to decode again: the copy stays
}

bool Texture::DropCpuCopy() {
    if (!source_ || changed_ || gpuOnly_ || readBack_) return false;
    // Swapping with an empty vector releases the memory, which clear() would not do.
    std::vector<Color32>().swap(pixels_);
    pixelsReady_ = false;
    dropped_ = true;
    return true;
}

bool Texture::TakeShrunkPixels(int divisor, std::vector<Color32>& out) {
    if (divisor < 2 || !source_ || changed_ || gpuOnly_) return false;
    {
        PngSource& source = *source_;
        std::unique_lock lock(source.mutex);
        // Only a running decode is waited for. A queued one is left to pixels() below, which takes
        // it over.
        if (source.state == PngSource::State::Running)
            source.done.wait(lock, [&] { return source.state == PngSource::State::Done; });
        // The divisor and the size must both match, since the worker may have shrunk for another
        // request. Sides round up: 5x3 by 2 gives 3x2, so 6 texels.
        const size_t want = static_cast<size_t>(detail::ShrunkSide(width_, divisor)) * detail::ShrunkSide(height_, divisor);
        if (source.state == PngSource::State::Done && source.ok && source.image.pixels.empty() &&
            source.shrinkBy == divisor && source.shrunk.size() == want) {
            out = std::move(source.shrunk);
            source.shrunk = {};
            source.state = PngSource::State::Idle;
            return true;
        }
    }
    // Reached with the lock released, because pixels() may lock the same mutex in
    // MaterialisePixels.
    out = detail::ShrinkImage(pixels(), width_, height_, divisor);
    return true;
}

void Texture::SetDecodeAhead(bool ahead) { g_decodeAhead.store(ahead); }
bool Texture::decodeAhead() { return g_decodeAhead.load(); }

std::shared_ptr<Texture> Texture::LoadFile(const std::string& filePath) {
    auto bytes = ReadFile(filePath);
    if (!bytes) {
        TH_LOG_USER_ERROR("texture file '", filePath, "' could not be read");
        return nullptr;
    }
    return Decode(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), filePath);
}

// Loading a path again after this makes a second texture, even while the earlier one is still in
// use.
void Texture::ClearCache() { Cache().clear(); }

Color32 Texture::GetPixel(int x, int y) const {
    if (gpuOnly_) return {};
    if (!pixelsReady_) MaterialisePixels();
    if (!TH_ASSERT(x >= 0 && y >= 0 && x < width_ && y < height_, "pixel (", x, ", ", y, ") outside the ", width_, "x",
                   height_, " texture: clamp x to [0, width) and y to [0, height)"))
        return {};
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (gpuOnly_) return;
    if (!TH_ASSERT(x >= 0 && y >= 0 && x < width_ && y < height_, "pixel (", x, ", ", y, ") outside the ", width_, "x",
                   height_, " texture: clamp x to [0, width) and y to [0, height)"))
        return;
    // Must precede the write: until the decode, pixels_ is empty and the index would be out of
    // range.
    if (!pixelsReady_) MaterialisePixels();
    changed_ = true;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
    dirty_.Include({x, y, x + 1, y + 1});
}

void Texture::SetPixels(const std::vector<Color32>& pixels) {
    if (gpuOnly_) return;
    if (!TH_ASSERT(pixels.size() == static_cast<size_t>(width_) * height_, "SetPixels got ", pixels.size(),
                   " pixels for a ", width_, "x", height_, " texture; Resize first to change the size"))
        return;
    // The whole content is replaced, so a texture still waiting for its decode skips it.
    pixels_ = pixels;
    pixelsReady_ = true;
    changed_ = true;
    MarkAllDirty();
}

void Texture::MarkDirty(const TexelRect& rect) {
    // Clamped to the texture: at width 64, x from 60 to 70 becomes 60 to 64. A rectangle wholly
    // outside, such as 70 to 80, comes out inverted, counts as empty and is ignored by Include.
    TexelRect r{std::max(rect.x0, 0), std::max(rect.y0, 0), std::min(rect.x1, width_), std::min(rect.y1, height_)};
    dirty_.Include(r);
}

void Texture::Resize(int width, int height, Color32 fill) {
    if (!TH_ASSERT(width >= 0 && height >= 0, "texture size ", width, "x", height, " must not be negative"))
        width = height = 0;
    width_ = width;
    height_ = height;
    pixelsReady_ = true;
    changed_ = true;
    if (!gpuOnly_) pixels_.assign(static_cast<size_t>(width) * height, fill);
    // Cleared first because the old rectangle may reach past the new size. A GPU-only texture
    // stays without dirty texels, but its storageVersion still rises.
    dirty_ = {};
    if (!gpuOnly_) MarkAllDirty();
    ++storageVersion;
}

bool Texture::WritePng(const std::string& filePath) const {
    std::string error;
    // pixels() may decode the file first. An empty result is how a failed encode is recognised.
    std::string bytes = detail::EncodePng(width_, height_, pixels(), error);
    if (bytes.empty()) {
        TH_LOG_ERROR("cannot encode '", name_, "' as PNG for ", filePath, ": ", error);
        return false;
    }
    return AtomicWrite(filePath, bytes);
}

}  // namespace engine
