#pragma once
// The mix every backend plays: each source's clip and its one-shots summed in floating point with a
// fixed headroom per voice, then through a peak limiter whose ceiling sits under full scale, so no
// pile-up of effects on the music ever clips. Thread-safe: a device's audio thread renders while the
// main thread starts and stops voices.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::detail {

class VoiceMixer {
public:
    static constexpr int kOneShotsPerSource = 8;  // the oldest one-shot gives way beyond this
    static constexpr float kVoiceGain = 0.5f;     // -6 dB: music plus one full-scale effect stays in range
    static constexpr float kCeiling = 0.89f;      // -1 dBFS: the limiter never lets a sample past it
    static constexpr float kReleaseSeconds = 0.08f;

    VoiceMixer(int outputRate, int outputChannels);

    void Play(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, bool loop);
    void PlayOneShot(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, float volumeScale);
    void Stop(AudioSourceId source);
    void SetPaused(AudioSourceId source, bool paused);
    void SetVolume(AudioSourceId source, float volume, bool muted);
    // The source's own clip sounds (not paused, not finished).
    bool IsPlaying(AudioSourceId source) const;
    void RemoveSource(AudioSourceId source);

    // Writes `frames` frames of interleaved 16-bit output and moves every voice on by them.
    void Render(int16_t* out, int frames);

    int outputRate() const { return rate_; }
    int outputChannels() const { return channels_; }

private:
    struct SourceState {
        float volume = 1;
        bool muted = false;
        bool paused = false;
    };
    struct Voice {
        AudioSourceId source = 0;
        bool main = false;
        std::shared_ptr<AudioClip> clip;
        double position = 0;  // in clip frames
        bool loop = false;
        float scale = 1;
    };
    SourceState& StateOf(AudioSourceId source);

    const int rate_;
    const int channels_;
    mutable std::mutex mutex_;
    std::vector<SourceState> sources_;
    std::vector<Voice> voices_;  // oldest first
    float limiterGain_ = 1;
    std::vector<float> scratch_;
};

}  // namespace engine::detail
