#pragma once
// PNG to and from RGBA32 pixels in the engine's order (bottom row first), through libpng.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine::detail {

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<Color32> pixels;  // bottom row first
};

// Size from the PNG's header alone; false plus a reason when the bytes do not start as a PNG of a
// size DecodePng accepts.
bool ReadPngSize(const uint8_t* data, size_t size, int& width, int& height, std::string& error);
// False plus a reason in `error` when the bytes are not a readable PNG.
bool DecodePng(const uint8_t* data, size_t size, DecodedImage& out, std::string& error);
// The PNG shrunk to 1/divisor per side as ShrinkImage would shrink DecodePng's pixels, a few rows at a
// time: the whole image is never held. False plus a reason when the bytes are not a readable PNG.
bool DecodePngShrunk(const uint8_t* data, size_t size, int divisor, DecodedImage& out, std::string& error);
// PNG file bytes of bottom-row-first pixels; empty plus `error` on failure.
std::string EncodePng(int width, int height, const std::vector<Color32>& pixels, std::string& error);

}  // namespace engine::detail
