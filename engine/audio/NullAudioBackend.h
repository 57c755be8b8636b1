#pragma once
// Silent backend for headless runs and tests: keeps every request as an AudioEvent and runs clips on
// simulated time (Update), so a clip that is not looping stops playing after its length. It also
// feeds the mixer a device would play, so tests can listen to the mix (RenderMix).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

namespace detail {
class VoiceMixer;
}

class NullAudioBackend final : public AudioBackend {
public:
    NullAudioBackend();
    ~NullAudioBackend() override;
    NullAudioBackend(const NullAudioBackend&) = delete;
    NullAudioBackend& operator=(const NullAudioBackend&) = delete;

    const char* Name() const override { return "null"; }

    AudioSourceId AddSource(const std::string& name) override;
    void RemoveSource(AudioSourceId source) override;
    void Play(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, bool loop) override;
    void PlayOneShot(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, float volumeScale) override;
    void Stop(AudioSourceId source) override;
    void Pause(AudioSourceId source) override;
    void Resume(AudioSourceId source) override;
    void SetVolume(AudioSourceId source, float volume, bool muted) override;
    bool IsPlaying(AudioSourceId source) const override;
    void Update(double dt) override;

    const std::vector<AudioEvent>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // One-shots of the source still sounding (paused ones included).
    int ActiveOneShots(AudioSourceId source) const;
    // Seconds into the source's own clip.
    double Position(AudioSourceId source) const;
    float Volume(AudioSourceId source) const;
    bool Muted(AudioSourceId source) const;
    // The next `frames` frames of the device mix (44.1 kHz stereo) of what sounds now; the mixer's
    // voices move on only as they are rendered.
    std::vector<int16_t> RenderMix(int frames);

private:
    struct Source {
        bool used = false;
        std::string name;
        std::shared_ptr<AudioClip> clip;
        bool loop = false;
        bool playing = false;
        bool paused = false;
        double position = 0;
        float volume = 1.0f;
        bool muted = false;
        std::vector<double> oneShotsLeft;  // seconds left of each one-shot
    };
    // The source, or null (asserted) for an id AddSource did not return or RemoveSource took back.
    Source* At(AudioSourceId source);
    const Source* At(AudioSourceId source) const;
    void Record(const Source& s, const std::shared_ptr<AudioClip>& clip, AudioEventKind kind, float volume);

    std::vector<Source> sources_;
    std::vector<AudioEvent> events_;
    std::unique_ptr<detail::VoiceMixer> mixer_;
};

}  // namespace engine
