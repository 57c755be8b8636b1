#pragma once
// SDL_mixer backend: the device plays the VoiceMixer's output (hooked in as SDL_mixer's music
// stream), so music and effects mute, pause and stop independently and their sum never clips.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

namespace detail {
class VoiceMixer;
}

class SdlMixerBackend final : public AudioBackend {
public:
    static constexpr int kOneShotChannels = 8;  // one-shots per source; the oldest gives way beyond

    // Opens the audio device (SDL's audio subsystem and Mix_OpenAudio); nullptr with *error on failure.
    static std::unique_ptr<SdlMixerBackend> Open(std::string* error);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    const char* Name() const override { return "sdl_mixer"; }

    AudioSourceId AddSource(const std::string& name) override;
    void RemoveSource(AudioSourceId source) override;
    void Play(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, bool loop) override;
    void PlayOneShot(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, float volumeScale) override;
    void Stop(AudioSourceId source) override;
    void Pause(AudioSourceId source) override;
    void Resume(AudioSourceId source) override;
    void SetVolume(AudioSourceId source, float volume, bool muted) override;
    bool IsPlaying(AudioSourceId source) const override;
    void Update(double) override {}

private:
    SdlMixerBackend(int rate, int channels);
    static void Fill(void* self, unsigned char* stream, int bytes);
    struct Source {
        bool used = false;
        std::string name;
    };
    // False (asserted) for an id AddSource did not return or RemoveSource took back.
    bool Check(AudioSourceId source) const;

    std::vector<Source> sources_;
    std::unique_ptr<detail::VoiceMixer> mixer_;
};

}  // namespace engine
