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
    // As Load, but the samples are let go once checked and read again when first wanted (a source
    // reads them when it first plays the clip): a table of clips holds only the ones that played.
    static std::shared_ptr<AudioClip> LoadDeferred(const std::string& path);
    // A clip from samples already in memory (interleaved when channels > 1).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples, int sampleRate,
                                                  int channels = 1);

    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // Reads a deferred clip's file on the first call (the main thread's: a source calls it on Play,
    // before the mixer's thread sees the clip); a file gone bad since then reads as silence, logged.
    const std::vector<int16_t>& Samples() const {
        if (!samplesResident_) ReadSamples();
        return samples_;
    }
    bool samplesResident() const { return samplesResident_; }
    size_t FrameCount() const { return frames_; }
    double Length() const;

private:
    AudioClip(std::string name, std::string path, std::vector<int16_t> samples, int sampleRate, int channels);
    void ReadSamples() const;

    std::string name_;
    std::string path_;
    mutable std::vector<int16_t> samples_;
    mutable bool samplesResident_ = true;
    mutable size_t frames_ = 0;
    int sampleRate_ = 0;
    int channels_ = 0;
};

}  // namespace engine
