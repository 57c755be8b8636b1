#pragma once
// A RIFF/WAVE image of 16-bit PCM in memory, for decoders that read files (SDL_mixer's chunk loader).
#include <cstdint>
#include <vector>

namespace engine::detail {

std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples, int sampleRate, int channels);

}  // namespace engine::detail
