#pragma once
// A decoded sound: 16-bit PCM samples with their rate and channel count, named after its file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Decodes a WAV file. A missing or unreadable file logs an error naming it and returns nullptr;
    // sources given a null clip stay silent.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // A clip from samples already in memory (interleaved when channels > 1).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples, int sampleRate,
                                                  int channels = 1);

    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    const std::vector<int16_t>& Samples() const { return samples_; }
    size_t FrameCount() const { return channels_ > 0 ? samples_.size() / static_cast<size_t>(channels_) : 0; }
    double Length() const;

private:
    AudioClip(std::string name, std::string path, std::vector<int16_t> samples, int sampleRate, int channels);

    std::string name_;
    std::string path_;
    std::vector<int16_t> samples_;
    int sampleRate_ = 0;
    int channels_ = 0;
};

}  // namespace engine
