#pragma once
// SDL_mixer backend. Every source gets a channel of its own for its clip and a small group of channels
// for one-shots, so music and effects mute, pause and stop independently.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend final : public AudioBackend {
public:
    static constexpr int kOneShotChannels = 8;  // per source; the oldest one-shot gives way beyond this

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
    SdlMixerBackend() = default;
    struct Source {
        bool used = false;
        std::string name;
        float volume = 1.0f;
        bool muted = false;
        float oneShotScale[kOneShotChannels] = {};
    };
    static constexpr int kChannelsPerSource = 1 + kOneShotChannels;
    static int MainChannel(AudioSourceId source) { return source * kChannelsPerSource; }
    static int Tag(AudioSourceId source) { return source + 1; }
    Source& At(AudioSourceId source);
    const Source& At(AudioSourceId source) const;
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    void ApplyVolume(AudioSourceId source);

    std::vector<Source> sources_;
    // Chunks stay until the backend closes: a channel may still be mixing one. Clips are few.
    std::map<const AudioClip*, std::pair<std::shared_ptr<AudioClip>, Mix_Chunk*>> chunks_;
};

}  // namespace engine
