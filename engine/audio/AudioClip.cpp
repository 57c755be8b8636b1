/*
 * Decodes WAV files through SDL into 16-bit samples and wraps them, or samples given in memory, as
 * shared clips. Load and LoadDeferred both decode the whole file up front; the deferred form then
 * drops the samples and keeps rate, channels and frame count, so Length works without them. The
 * first Samples call on such a clip decodes the file again through ReadSamples and accepts it only
 * if those three values still match.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "engine/log/Assert.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
struct Pcm {
    std::vector<int16_t> samples;
    int rate = 0, channels = 0;
};

// The WAV at `path` as signed 16-bit samples at its own rate and channel count; false, logged, when it
// cannot be read.
bool DecodeWav(const std::string& path, Pcm& out) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) {
        TH_LOG_USER_ERROR("Cannot decode audio clip ", path, ": ", SDL_GetError());
        return false;
    }
    SDL_AudioCVT cvt;
    // Only the sample format changes; rate and channel count are the same on both sides. The
    // result is negative on failure, 0 when the samples already have the wanted format and 1 when
    // a conversion is needed.
    int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq);
    if (built < 0) {
        TH_LOG_ERROR("Cannot convert audio clip ", path, ": ", SDL_GetError());
        SDL_FreeWAV(buffer);
        return false;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size. For
    // example, 1000 bytes of 8-bit audio become 2000 bytes of 16-bit audio.
    std::vector<Uint8> bytes(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(bytes.data(), buffer, length);
    SDL_FreeWAV(buffer);
    size_t outBytes = length;
    if (built > 0) {
        cvt.buf = bytes.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            TH_LOG_ERROR("Cannot convert audio clip ", path, ": ", SDL_GetError());
            return false;
        }
        outBytes = static_cast<size_t>(cvt.len_cvt);
    }
    // The output is written only after the last failure return, so a failed decode leaves it
    // untouched. The division drops an odd trailing byte.
    out.samples.assign(outBytes / sizeof(int16_t), 0);
    std::memcpy(out.samples.data(), bytes.data(), out.samples.size() * sizeof(int16_t));
    out.rate = spec.freq;
    out.channels = spec.channels;
    return true;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::string path, std::vector<int16_t> samples, int sampleRate, int channels)
    : name_(std::move(name)), path_(std::move(path)), samples_(std::move(samples)), sampleRate_(sampleRate),
      channels_(channels) {
    // Counts whole frames only: 7 samples in stereo make 3 frames. A channel count of 0 gives 0
    // frames instead of a division by zero.
    frames_ = channels_ > 0 ? samples_.size() / static_cast<size_t>(channels_) : 0;
}

void AudioClip::ReadSamples() const {
    // Set before the read, so a failed read is not repeated: later calls return the empty samples
    // without opening the file again.
    samplesResident_ = true;
    Pcm pcm;
    if (DecodeWav(path_, pcm) && pcm.rate == sampleRate_ && pcm.channels == channels_ &&
        pcm.samples.size() / static_cast<size_t>(channels_) == frames_) {
        samples_ = std::move(pcm.samples);
        return;
    }
    TH_LOG_ERROR("Audio clip ", path_, " changed since it was checked; it plays as silence");
    // Samples and frame count are zeroed together, so FrameCount and Length agree with the empty
    // buffer.
    samples_.clear();
    frames_ = 0;
}

double AudioClip::Length() const {
    // For example, 22050 frames at 44100 Hz last 0.5 seconds.
    return sampleRate_ > 0 ? static_cast<double>(FrameCount()) / sampleRate_ : 0.0;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples, int sampleRate,
                                                  int channels) {
    if (!TH_ASSERT(sampleRate > 0 && channels > 0, "AudioClip::FromSamples needs a positive sample rate and channel count")) {
        samples.clear();  // a silent clip: nothing divides by the rate or reads past the samples
        sampleRate = 44100;
        channels = 1;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), "", std::move(samples), sampleRate, channels));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        TH_LOG_USER_ERROR("Audio clip file not found: ", path);
        return nullptr;
    }
    Pcm pcm;
    if (!DecodeWav(path, pcm)) return nullptr;
    std::string name = std::filesystem::path(path).stem().string();
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), path, std::move(pcm.samples), pcm.rate, pcm.channels));
}

std::shared_ptr<AudioClip> AudioClip::LoadDeferred(const std::string& path) {
    std::shared_ptr<AudioClip> clip = Load(path);
    if (!clip) return nullptr;
    // Swapping with an empty temporary releases the memory, whereas clear() would keep the
    // capacity.
    std::vector<int16_t>().swap(clip->samples_);
    clip->samplesResident_ = false;
    return clip;
}

}  // namespace engine
