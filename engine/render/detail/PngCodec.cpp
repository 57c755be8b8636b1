/*
 * Converts between PNG bytes in memory and RGBA pixels with the bottom row first. DecodePng and
 * EncodePng use libpng's simplified API, where a negative row stride does the flip.
 * DecodePngShrunk uses the row-by-row API instead: ReadShrunkRows adds file rows into one row of
 * block sums and writes an output row whenever a block is complete. Errors there leave by a long
 * jump to the setjmp in DecodePngShrunk, so whatever owns memory must belong to that function and
 * not to the frames jumped over.
 */
#include "engine/render/detail/PngCodec.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>

#include "engine/render/detail/ShrinkImage.h"

namespace engine::detail {

static_assert(sizeof(Color32) == 4, "Color32 must be tightly packed RGBA8");

namespace {
// Largest accepted side, itself included. It bounds a row to 65536 bytes and is checked before
// pixels are allocated, so a header cannot ask for more.
constexpr png_uint_32 kMaxSide = 16384;
uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
}  // namespace

bool ReadPngSize(const uint8_t* data, size_t size, int& width, int& height, std::string& error) {
    // Signature (8 bytes), then the IHDR chunk: length 13, "IHDR", width, height.
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes are signature 8, chunk length 4, chunk type 4, width 4 and height 4; checking
    // the size first keeps the reads below inside the data.
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || BigEndian32(data + 8) != 13 ||
        std::memcmp(data + 12, "IHDR", 4) != 0) {
        error = "no PNG header";
        return false;
    }
    const uint32_t w = BigEndian32(data + 16), h = BigEndian32(data + 20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        error = "unsupported size";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool DecodePng(const uint8_t* data, size_t size, DecodedImage& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng refuses a png_image whose version is not set, and expects the rest zeroed.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    // Set after the begin call, which stores the file's own format here, and before
    // PNG_IMAGE_ROW_STRIDE, which derives the row length from it.
    image.format = PNG_FORMAT_RGBA;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        error = "unsupported size";
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, Color32{});
    // A negative stride makes libpng store the top row last: bottom row first, as the engine keeps it.
    auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    // A failure here comes after `out` was sized and perhaps partly filled, so callers must go by
    // the return value. On success libpng frees its own state.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), stride, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

namespace {
// What libpng's callbacks reach: the bytes to read and the error text (libpng long-jumps on an error,
// so nothing here has a destructor to skip).
struct PngStream {
    const uint8_t* data = nullptr;
    size_t size = 0, at = 0;
    char message[128] = {};
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
    auto* stream = static_cast<PngStream*>(png_get_io_ptr(png));
    // `at` never passes `size`, so the subtraction cannot wrap. png_error does not return, which
    // keeps the copy within the data.
    if (n > stream->size - stream->at) png_error(png, "the file ends early");
    std::memcpy(out, stream->data + stream->at, n);
    stream->at += n;
}

void OnPngError(png_structp png, png_const_charp message) {
    auto* stream = static_cast<PngStream*>(png_get_error_ptr(png));
    // Copies at most 127 characters; the last byte stays zero from the initialiser and ends the
    // text. libpng requires that an error handler never returns, hence the jump.
    std::strncpy(stream->message, message ? message : "unknown error", sizeof stream->message - 1);
    png_longjmp(png, 1);
}

// An empty handler keeps warnings quiet; with none given libpng would print them to stderr.
void OnPngWarning(png_structp, png_const_charp) {}

// Sums of one row of output texels: colour weighted by alpha, and alpha.
struct BlockSums {
    std::vector<uint32_t> sums;  // r, g, b, a per output texel
    void Add(const uint8_t* row, int width, int divisor) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* c = row + 4 * x;
            uint32_t* s = sums.data() + 4 * (x / divisor);
            // Weighting by alpha keeps the hidden colour of transparent pixels out of the average.
            // 32 bits are enough for divisors up to 256: 65536 opaque white pixels add up to
            // 4261478400.
            s[0] += uint32_t{c[0]} * c[3];
            s[1] += uint32_t{c[1]} * c[3];
            s[2] += uint32_t{c[2]} * c[3];
            s[3] += c[3];
        }
    }
};

// The rows of an opened PNG shrunk into `state`; libpng long-jumps out of here on an error, so this
// frame holds only plain values. False, reading nothing, for an interlaced file.
struct ShrinkState {
    // Owned by DecodePngShrunk, so these buffers are freed normally even after a long jump out of
    // ReadShrunkRows.
    BlockSums sums;
    std::vector<uint8_t> row;
    DecodedImage image;
};

bool ReadShrunkRows(png_structp png, png_infop info, int divisor, ShrinkState& state) {
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) png_error(png, "unsupported size");
    // Interlaced rows come in passes over the whole image.
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) return false;
    // To 8-bit RGBA whatever the file holds, as DecodePng gives it.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds opaque alpha only to rows without an alpha channel; a transparency chunk was already
    // turned into alpha by png_set_expand.
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // Makes the requested conversions count in png_get_rowbytes, so the check below compares the
    // converted row with the buffer size.
    png_read_update_info(png, info);
    const int width = static_cast<int>(w), height = static_cast<int>(h);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unexpected row layout");
    const int outWidth = ShrunkSide(width, divisor), outHeight = ShrunkSide(height, divisor);
    state.row.resize(static_cast<size_t>(width) * 4);
    state.image.width = outWidth;
    state.image.height = outHeight;
    state.image.pixels.assign(static_cast<size_t>(outWidth) * outHeight, Color32{});
    state.sums.sums.assign(static_cast<size_t>(outWidth) * 4, 0);
    int blockRows = 0;
    for (int y = 0; y < height; ++y) {
        png_read_row(png, state.row.data(), nullptr);
        state.sums.Add(state.row.data(), width, divisor);
        ++blockRows;
        // File rows run top first, the engine's bottom first; blocks start at the engine's first row,
        // so the one the edge cuts is the file's top.
        const int engineRow = height - 1 - y;
        // With height 5 and divisor 2 the file rows 0 to 4 are engine rows 4 to 0. Row 4 closes a
        // block of one row (output row 2), rows 3 and 2 fill output row 1, rows 1 and 0 output row
        // 0.
        if (engineRow % divisor != 0) continue;
        Color32* outRow = state.image.pixels.data() + static_cast<size_t>(engineRow / divisor) * outWidth;
        for (int ox = 0; ox < outWidth; ++ox) {
            uint32_t* s = state.sums.sums.data() + 4 * ox;
            // The last column may be narrower: width 5 and divisor 2 leave 5 - 4 = 1 pixel for ox
            // = 2.
            const int blockCols = std::min(divisor, width - ox * divisor);
            const uint32_t n = static_cast<uint32_t>(blockRows * blockCols), a = s[3];
            // Guards the division; a fully transparent block keeps its initial Color32{}. Adding
            // half the divisor rounds to nearest: one opaque red and one clear pixel give r =
            // (65025 + 127) / 255 = 255 and a = (255 + 1) / 2 = 128.
            if (a > 0) {
                outRow[ox].r = static_cast<uint8_t>((s[0] + a / 2) / a);
                outRow[ox].g = static_cast<uint8_t>((s[1] + a / 2) / a);
                outRow[ox].b = static_cast<uint8_t>((s[2] + a / 2) / a);
                outRow[ox].a = static_cast<uint8_t>((a + n / 2) / n);
            }
            s[0] = s[1] = s[2] = s[3] = 0;
        }
        blockRows = 0;
    }
    // Reads on to the end chunk, so a file cut off after its last row still counts as an error.
    png_read_end(png, nullptr);
    return true;
}
}  // namespace

bool DecodePngShrunk(const uint8_t* data, size_t size, int divisor, DecodedImage& out, std::string& error) {
    // Nothing to shrink, and the divisions further on never see a divisor of 0.
    if (divisor <= 1) return DecodePng(data, size, out, error);
    PngStream stream{data, size, 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &stream, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "out of memory";
        return false;
    }
    png_set_read_fn(png, &stream, ReadFromMemory);
    // Created before setjmp, so the pointer is still valid when an error jumps back and the return
    // releases it.
    const auto state = std::make_unique<ShrinkState>();
    // Returns 0 on the first pass; OnPngError comes back here with 1, its text already in the
    // stream.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = stream.message;
        return false;
    }
    const bool streamed = ReadShrunkRows(png, info, divisor, *state);
    png_destroy_read_struct(&png, &info, nullptr);
    // An interlaced file has no finished rows to add up until its last pass, so it is decoded
    // whole from the start of the data and then shrunk.
    if (!streamed) {
        DecodedImage whole;
        if (!DecodePng(data, size, whole, error)) return false;
        out.width = ShrunkSide(whole.width, divisor);
        out.height = ShrunkSide(whole.height, divisor);
        out.pixels = ShrinkImage(whole.pixels, whole.width, whole.height, divisor);
        return true;
    }
    out = std::move(state->image);
    return true;
}

std::string EncodePng(int width, int height, const std::vector<Color32>& pixels, std::string& error) {
    // libpng trusts the size it is given, so a shorter vector would be read past its end.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) {
        error = "pixel count does not match the size";
        return {};
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    png_alloc_size_t bytes = 0;
    // Called first without a buffer, to learn how many bytes the file takes; the second call then
    // writes them and stores the real count in `bytes`.
    if (!png_image_write_get_memory_size(image, bytes, 0, pixels.data(), stride, nullptr)) {
        error = image.message;
        return {};
    }
    std::string out(bytes, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &bytes, 0, pixels.data(), stride, nullptr)) {
        error = image.message;
        return {};
    }
    out.resize(bytes);
    return out;
}

}  // namespace engine::detail
